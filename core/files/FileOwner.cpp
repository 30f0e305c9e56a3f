/*
 * Compares the owner lstat reports with the process's effective user id; a failed lstat gives
 * false.
 */
#include "core/files/FileOwner.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

bool ownedByThisUser(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == ::geteuid();
}

} // namespace formsift
