/*
 * Reads what stands at a path through POSIX calls, and makes single folders. fileStatus uses lstat
 * and describes a link itself, whereas fileIdentity uses stat and follows it, so the two give
 * different identities for a link. When lstat fails, for whatever reason, the default FileStatus
 * comes back, with kind Missing.
 */
#include "core/files/FileStatus.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

namespace {

FileStatus::Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return FileStatus::Kind::Link;
    if (S_ISDIR(mode))
        return FileStatus::Kind::Folder;
    return S_ISREG(mode) ? FileStatus::Kind::File : FileStatus::Kind::Other;
}

} // namespace

FileStatus fileStatus(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    FileStatus file;
    if (::lstat(native.constData(), &status) != 0)
        return file;
    file.kind = kindOf(status.st_mode);
    // The owner's write bit, as a Windows read-only flag; access() adds what the mode
    // denies a user who is not the owner.
    file.writable = (status.st_mode & S_IWUSR) != 0 && ::access(native.constData(), W_OK) == 0;
    file.size = qint64(status.st_size);
    // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
    file.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    file.identity = FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
    return file;
}

std::optional<FileIdentity> fileIdentity(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

int makeOneFolder(const QString &path)
{
    // EEXIST counts as success even when a plain file stands there; a missing parent is an error.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

} // namespace formsift
