/*
 * Tells a temporary folder that is full or not writable from a document at fault by reserving
 * space in a probe file; a refusal at either step, opening or reserving, leaves through
 * failTemporaryWrite.
 */
#include "platform/libreoffice/TemporaryFolderRoom.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace formsift {

qint64 roomFor(qint64 inputSize)
{
    // Twice the input, but at least 1 MiB: 300 KiB asks for 1 MiB, 5 MiB for 10 MiB.
    return std::max<qint64>(qint64(1) << 20, 2 * inputSize);
}

void checkTemporaryFolderTakes(const QString &folder, qint64 bytes)
{
    const QByteArray probe = QFile::encodeName(
        QDir(folder).filePath(QStringLiteral(".formsift-probe-%1").arg(QCoreApplication::applicationPid())));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        failTemporaryWrite(systemReason(errno));
    ::unlink(probe.constData());
    // The room is taken without writing it; where the file system cannot do that, the
    // library writes it.
    const int error = ::posix_fallocate(fd, 0, bytes);
    ::close(fd);
    // posix_fallocate returns its error number and does not set errno, so the result itself is
    // passed on.
    if (error != 0)
        failTemporaryWrite(systemReason(error));
}

void failTemporaryWrite(const QString &reason)
{
    throw FormsiftError(QDir::tempPath(), QStringLiteral("无法写入临时文件夹: ") + reason);
}

} // namespace formsift
