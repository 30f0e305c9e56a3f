/*
 * Refuses to replace a workbook that is read-only or that another program holds open.
 * checkWorkbookReplaceable looks at the file itself, then finds the lock files beside it and asks
 * lockHolds about each. A lock counts as held in every doubtful case; it is disregarded only when
 * it names this host and a user for whom no LibreOffice process runs.
 */
#include "automation/XlsxLockCheck.h"

#include "automation/ProcessTable.h"
#include "core/FormsiftError.h"
#include "core/RegularFileRead.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

namespace {

const QString officeLockPrefix = QStringLiteral("~$");
// A lock file's one line is far shorter.
constexpr qint64 maximumLockBytes = 4096;
const QStringList libreOfficeProcessNames = {QStringLiteral("soffice.bin"), QStringLiteral("soffice"),
                                             QStringLiteral("oosplash")};

QString userName(uid_t uid)
{
    const passwd *entry = ::getpwuid(uid);
    // A user id without an entry becomes its number as text.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

bool libreOfficeRunsFor(const QString &user)
{
    for (const RunningProcess &process : runningProcesses()) {
        if (!libreOfficeProcessNames.contains(process.name))
            continue;
        struct stat status {};
        const QByteArray folder = "/proc/" + QByteArray::number(process.id);
        // The owner of a process's folder in /proc is taken as its user; a process that has ended
        // meanwhile fails the stat and is passed over.
        if (::stat(folder.constData(), &status) == 0 && userName(status.st_uid) == user)
            return true;
    }
    return false;
}

} // namespace

QStringList lockFilesBeside(const QString &path)
{
    const QFileInfo info(path);
    QStringList found;
    // For "a.xlsx" these are ".~lock.a.xlsx#" and "~$a.xlsx".
    for (const QString &name : {QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'),
                                officeLockPrefix + info.fileName()}) {
        const QString lock = info.absolutePath() + QLatin1Char('/') + name;
        // exists() follows links, so a link whose target is missing has to be asked for
        // separately.
        if (QFileInfo::exists(lock) || QFileInfo(lock).isSymLink())
            found << lock;
    }
    return found;
}

bool lockHolds(const QString &lockFile)
{
    // A lock with the Office prefix holds by its presence alone; its content is not read.
    if (QFileInfo(lockFile).fileName().startsWith(officeLockPrefix))
        return true;
    const std::optional<QByteArray> content = readRegularFile(lockFile, maximumLockBytes);
    if (!content)
        return true;
    const QString line = QString::fromUtf8(content->split('\n').constFirst()).trimmed();
    if (!line.endsWith(QLatin1Char(';')))
        return true;
    // The line ",u,h,t,p;" loses its semicolon and splits into five fields, the first empty, with
    // the user at 1 and the host at 2.
    const QStringList fields = line.chopped(1).split(QLatin1Char(','));
    if (fields.size() < 5)
        return true;
    const QString user = fields[1];
    const QString host = fields[2];
    // Processes on another machine cannot be seen from here, so its lock stands.
    if (host != QSysInfo::machineHostName())
        return true;
    try {
        return libreOfficeRunsFor(user);
    } catch (const FormsiftError &) {
        // Without a process list the lock cannot be shown to be left over.
        return true;
    }
}

void checkWorkbookReplaceable(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    // Usually there is no such file yet; the lock files are then not looked at either.
    if (::lstat(native.constData(), &status) != 0)
        return;
    // The owner's write bit, as a Windows read-only flag; access() adds what the mode
    // denies a user who is not the owner.
    if (S_ISREG(status.st_mode) && ((status.st_mode & S_IWUSR) == 0 || ::access(native.constData(), W_OK) != 0))
        throw FormsiftError(path, QStringLiteral("只读，不能替换它"));
    for (const QString &lock : lockFilesBeside(path)) {
        if (lockHolds(lock))
            throw FormsiftError(path, QStringLiteral("正在被其他程序打开，请先关闭（锁文件 %1）").arg(lock));
    }
}

} // namespace formsift
