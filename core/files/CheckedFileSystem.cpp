/*
 * Carries out the checked file work with POSIX calls; a failing errno is thrown, turned into a
 * reason or returned. A new file is created under a part name in the target's folder, written
 * through its descriptor, given its mode, synced if asked, closed and renamed over the target.
 * Reading and appending open first and then check the type on the descriptor, so the check and the
 * later calls concern the same file.
 */
#include "core/files/CheckedFileSystem.h"

#include "core/files/OwnPartFiles.h"
#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

namespace checked {

namespace {

SourceFailure sourceFailure(int error)
{
    return {QString::fromLocal8Bit(std::strerror(error))};
}

mode_t newFileMode()
{
    // umask() tells the old mask only in exchange for a new one, so it is set to 0 and put back at
    // once. A mask of 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeAll(int fd, const char *data, size_t size)
{
    // write() may take less than it was given: when 4 of 10 bytes are written, the next round
    // offers the other 6.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw SystemFailure{errno};
        }
        // Without progress the loop would never end, so this counts as a full disk.
        if (written == 0)
            throw SystemFailure{ENOSPC};
        data += written;
        size -= size_t(written);
    }
}

} // namespace

// path is the key for the part file notes; name is the same path encoded for the system calls. An
// fd of -1 means there is nothing to close.
struct PartFile::System {
    QString path;
    QByteArray name;
    int fd = -1;
    bool placed = false;
};

PartFile::PartFile(const QString &target) : system_(std::make_unique<System>())
{
    const QString folder = QFileInfo(target).absolutePath() + QLatin1Char('/');
    // A name already taken leads to another try, up to 100 in all; any other error ends the loop
    // at once.
    for (int attempt = 1;; ++attempt) {
        system_->path = folder + newPartFileName();
        system_->name = QFile::encodeName(system_->path);
        int error = 0;
        const bool made = makeNotedPartFile(system_->path, [&] {
            // O_EXCL refuses a name that exists, even as a link. Mode 0600 keeps the file to its
            // owner until placeAt() sets the final mode.
            system_->fd = ::open(system_->name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // Saved here, before later calls can change errno.
            error = errno;
            return system_->fd >= 0;
        });
        if (made)
            return;
        if (error != EEXIST || attempt == 100)
            throw SystemFailure{error};
    }
}

PartFile::~PartFile()
{
    if (system_->fd >= 0)
        ::close(system_->fd);
    // Once placed, the file no longer stands under this name.
    if (!system_->placed)
        ::unlink(system_->name.constData());
    forgetPartFile(system_->path);
}

void PartFile::write(const char *data, size_t size)
{
    writeAll(system_->fd, data, size);
}

void PartFile::placeAt(const QString &target, Durability durability)
{
    // The sync comes before the rename, so that the target's name does not reach the disk ahead of
    // the contents.
    if (::fchmod(system_->fd, newFileMode()) != 0 || (durability == Durability::Synced && ::fsync(system_->fd) != 0))
        throw SystemFailure{errno};
    const int fd = system_->fd;
    // Cleared before the close, so that the destructor does not close the same number again when
    // close() reports a failure.
    system_->fd = -1;
    if (::close(fd) != 0)
        throw SystemFailure{errno};
    // rename() replaces a link at the target itself instead of writing through it.
    if (std::rename(system_->name.constData(), QFile::encodeName(target).constData()) != 0)
        throw SystemFailure{errno};
    system_->placed = true;
}

struct SourceFile::System {
    int fd;
};

// O_NONBLOCK keeps the open from waiting at a pipe without a writer; the type check then refuses
// the pipe.
SourceFile::SourceFile(const QString &path)
    : system_(std::make_unique<System>(System{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)}))
{
    if (system_->fd < 0)
        throw sourceFailure(errno);
    struct stat status {};
    // A constructor that throws gets no destructor call, so the descriptor is closed by hand.
    if (::fstat(system_->fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(system_->fd);
        throw SourceFailure{QStringLiteral("不是普通文件")};
    }
}

SourceFile::~SourceFile()
{
    ::close(system_->fd);
}

size_t SourceFile::read(char *buffer, size_t size)
{
    for (;;) {
        const ssize_t got = ::read(system_->fd, buffer, size);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            throw sourceFailure(errno);
    }
}

struct AppendFile::System {
    int fd;
    off_t size = 0;
};

// With O_NOFOLLOW a link as the last part of the path fails with ELOOP; O_APPEND puts each write
// at the end of the file.
AppendFile::AppendFile(const QString &path)
    : system_(std::make_unique<System>(
        System{::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)}))
{
    if (system_->fd < 0) {
        if (errno == ELOOP)
            throw NotRegularFile{};
        throw SystemFailure{errno};
    }
    struct stat status {};
    if (::fstat(system_->fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(system_->fd);
        throw NotRegularFile{};
    }
    // The length cutBack() returns to: a file of 100 bytes that grew to 130 is cut to 100 again.
    system_->size = status.st_size;
}

AppendFile::~AppendFile()
{
    if (system_->fd >= 0)
        ::close(system_->fd);
}

void AppendFile::write(const char *data, std::size_t size)
{
    writeAll(system_->fd, data, size);
}

bool AppendFile::cutBack()
{
    // Needs the open descriptor, so it must come before close().
    return ::ftruncate(system_->fd, system_->size) == 0;
}

void AppendFile::close()
{
    const int fd = system_->fd;
    system_->fd = -1;
    if (::close(fd) != 0)
        throw SystemFailure{errno};
}

void failWrite(const QString &target, const QString &failure, int error)
{
    // rename() gives EISDIR when a folder stands at the target.
    const QString reason = error == EISDIR ? QStringLiteral("已有同名的文件夹") : systemReason(error);
    throw FormsiftError(target, failure + QStringLiteral(": ") + reason);
}

Entry entryAt(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Entry::Missing;
    if (S_ISREG(status.st_mode))
        return Entry::File;
    if (S_ISLNK(status.st_mode))
        return Entry::Link;
    if (S_ISDIR(status.st_mode))
        return Entry::Folder;
    return Entry::Other;
}

int removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

int moveFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

} // namespace checked

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota and a file size limit get the same text as a full disk.
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("没有写入权限");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    default:
        return QStringLiteral("系统错误: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace formsift
