/*
 * Decides whether a workbook may be overwritten, asking about the file itself first and the lock
 * files beside it last. checkWorkbookReplaceable passes each path that lockFilesBeside finds to
 * lockHolds, and the first obstacle ends the check by a throw. Nothing is kept between calls, so
 * an answer describes only the moment it was asked for.
 */
#include "platform/spreadsheet/XlsxLockCheck.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/FileStatus.h"
#include "core/files/RegularFileRead.h"
#include "core/FormsiftError.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "platform/spreadsheet/FileInUse.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace formsift {

namespace {

const QString officeLockPrefix = QStringLiteral("~$");
// A lock file's one line is far shorter.
constexpr qint64 maximumLockBytes = 4096;

} // namespace

QStringList lockFilesBeside(const QString &path)
{
    const QFileInfo info(path);
    QStringList found;
    for (const QString &name : {QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'),
                                officeLockPrefix + info.fileName()}) {
        const QString lock = info.absolutePath() + QLatin1Char('/') + name;
        // exists() follows links and is false for one whose target is gone, so isSymLink() is what
        // finds such a lock.
        if (QFileInfo::exists(lock) || QFileInfo(lock).isSymLink())
            found << lock;
    }
    return found;
}

bool lockHolds(const QString &lockFile)
{
    if (QFileInfo(lockFile).fileName().startsWith(officeLockPrefix))
        return officeOwnerFileHeld(lockFile);
    const std::optional<QByteArray> content = readRegularFile(lockFile, maximumLockBytes);
    if (!content)
        return true;
    const QString line = QString::fromUtf8(content->split('\n').constFirst()).trimmed();
    // An empty file gives one empty line, which lacks the semicolon and so counts as held.
    if (!line.endsWith(QLatin1Char(';')))
        return true;
    // "A,ann,pc1,T,P;" loses its semicolon and splits into five fields, with user "ann" at 1 and
    // host "pc1" at 2.
    const QStringList fields = line.chopped(1).split(QLatin1Char(','));
    if (fields.size() < 5)
        return true;
    const QString user = fields[1];
    const QString host = fields[2];
    if (host != QSysInfo::machineHostName())
        return true;
    try {
        return libreOfficeRunsFor(user);
    } catch (const FormsiftError &) {
        // When the processes cannot be queried, the lock counts as held.
        return true;
    }
}

void checkWorkbookReplaceable(const QString &path)
{
    const FileStatus status = fileStatus(path);
    // Returning here also means that a lock file left beside a missing workbook blocks nothing.
    if (status.kind == FileStatus::Kind::Missing)
        return;
    if (const std::optional<QString> reason = whyNoFileCanReplace(path))
        throw FormsiftError(path, *reason);
    if (status.kind == FileStatus::Kind::File && !status.writable)
        throw FormsiftError(path, QStringLiteral("只读，不能替换它"));
    if (status.kind == FileStatus::Kind::File && heldAgainstReplacing(path))
        throw FormsiftError(path, QStringLiteral("被其他程序占用，请先关闭它"));
    for (const QString &lock : lockFilesBeside(path)) {
        if (lockHolds(lock))
            throw FormsiftError(path, QStringLiteral("正在被其他程序打开，请先关闭（锁文件 %1）")
                                          .arg(QDir::toNativeSeparators(lock)));
    }
}

} // namespace formsift
