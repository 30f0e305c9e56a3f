/*
 * Opens a package from a path on POSIX systems, doing the final checks and the reading on one
 * descriptor so that they concern the same file. The path must lead to a regular file and its
 * entry count must be accepted before libzip takes the descriptor over. Failures become a
 * DocumentError; when libzip cannot open the archive, the file's contents are read again to word
 * the reason.
 */
#include "document/Package.h"

#include "document/DocumentError.h"
#include "document/package/PackageOpenFailure.h"
#include "document/package/ZipEntryCount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace formsift {

namespace {

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw DocumentError(fileName, reason);
}

// Null when the descriptor cannot be rewound or opened, which in openFailureReason stands for an
// unreadable file. QFile does not own a descriptor it is given, so the caller still has to close
// it.
QByteArray contentsOf(int descriptor)
{
    QFile file;
    if (::lseek(descriptor, 0, SEEK_SET) != 0 || !file.open(descriptor, QIODevice::ReadOnly))
        return QByteArray();
    return contentsToExamine(file);
}

QString openErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return openFailureReason(SystemOpenFailure::Missing);
    case ENOTDIR:
        return openFailureReason(SystemOpenFailure::PathThroughAFile);
    case ELOOP:
        return openFailureReason(SystemOpenFailure::LinkLoop);
    case ENAMETOOLONG:
        return openFailureReason(SystemOpenFailure::NameTooLong);
    case EMFILE:
    case ENFILE:
        return openFailureReason(SystemOpenFailure::TooManyOpenFiles);
    case ENOMEM:
        return openFailureReason(SystemOpenFailure::OutOfMemory);
    case EACCES:
    case EPERM:
        // An open error with a null array selects the message about missing permission or a file
        // in use.
        return openFailureReason(ZIP_ER_OPEN, QByteArray());
    default:
        return QStringLiteral("无法打开文件（系统错误: %1）").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Why the zip open on descriptor is refused for the files its directory lists, asked
// before libzip loads that directory; nullopt when it is not. Leaves the descriptor at
// the start of the file.
std::optional<QString> entryCountRefusalOf(int descriptor)
{
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    std::optional<QString> refusal = entryCountRefusal(file);
    // Closes only the QFile; the descriptor stays open for libzip.
    file.close();
    ::lseek(descriptor, 0, SEEK_SET);
    return refusal;
}

QString notRegularFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("这是文件夹，不是 .docx 文档");
    if (S_ISFIFO(mode))
        return QStringLiteral("这是命名管道（FIFO），不是 .docx 文档");
    if (S_ISSOCK(mode))
        return QStringLiteral("这是套接字，不是 .docx 文档");
    if (S_ISCHR(mode))
        return QStringLiteral("这是字符设备，不是 .docx 文档");
    if (S_ISBLK(mode))
        return QStringLiteral("这是块设备，不是 .docx 文档");
    return QStringLiteral("这不是普通文件，不是 .docx 文档");
}

} // namespace

Package Package::openFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // A failed stat is left to the open below, whose errno then gives the reason.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        fail(path, notRegularFileReason(status.st_mode));
    // Without blocking, so that a pipe put in the file's place meanwhile cannot hold the
    // reader up; the descriptor is checked again before anything is read from it.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        fail(path, openErrorReason(errno));
    const bool examined = ::fstat(descriptor, &status) == 0;
    // status can be relied on only when fstat succeeded, so the mode is looked at only then.
    if (!examined || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        fail(path, examined ? notRegularFileReason(status.st_mode) : openFailureReason(ZIP_ER_OPEN, QByteArray()));
    }
    // fail throws and nothing else owns the descriptor yet, so it is closed before each throw from
    // here on.
    if (const std::optional<QString> refusal = entryCountRefusalOf(descriptor)) {
        ::close(descriptor);
        fail(path, *refusal);
    }
    int error = 0;
    // On success libzip owns the descriptor and the Package needs no bytes of its own; on failure
    // it is still open here, to be read for the message and then closed.
    if (zip_t *archive = zip_fdopen(descriptor, ZIP_RDONLY, &error))
        return Package(path, QByteArray(), archive);
    const QByteArray contents = contentsOf(descriptor);
    ::close(descriptor);
    fail(path, openFailureReason(error, contents));
}

} // namespace formsift
