/*
 * Tells whether a user has LibreOffice running by matching names in the process table, then the
 * owner of each match's /proc folder.
 */
#include "platform/processes/LibreOfficeProcesses.h"

#include "platform/processes/ProcessTable.h"

#include <pwd.h>
#include <sys/stat.h>

namespace formsift {

namespace {

QString userName(uid_t uid)
{
    const passwd *entry = ::getpwuid(uid);
    // A uid without an account entry is compared as its number.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

} // namespace

bool libreOfficeRunsFor(const QString &user)
{
    for (const RunningProcess &process : runningProcesses()) {
        if (!libreOfficeProcessNames.contains(process.name))
            continue;
        struct stat status {};
        const QByteArray folder = "/proc/" + QByteArray::number(process.id);
        // stat fails when the process has ended since the listing.
        if (::stat(folder.constData(), &status) == 0 && userName(status.st_uid) == user)
            return true;
    }
    return false;
}

} // namespace formsift
