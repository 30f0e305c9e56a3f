/*
 * Writes, copies and appends to files, reporting a failure as a FormsiftError that names the
 * target. Whole writes and copies fill a temporary file in the target's folder, which is renamed
 * over the target only once its bytes, mode and close have succeeded, so a failure leaves the old
 * target in place. Appending works on the file itself and tries to cut it back to its former size
 * when a write fails. Inside, errors travel as SystemFailure or SourceFailure, which the write,
 * copy and append functions turn into the user's message.
 */
#include "core/CheckedFileWrite.h"

#include "core/FormsiftError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace formsift {

namespace {

constexpr size_t chunkSize = 1 << 16;

// A call on the new file failed with this error number.
struct SystemFailure {
    int error;
};

// The file copied from cannot be read, for this reason.
struct SourceFailure {
    QString reason;
};

SourceFailure sourceFailure(int error)
{
    return {QString::fromLocal8Bit(std::strerror(error))};
}

// mkstemp creates the file for its owner alone; this is the mode an ordinary new file would get.
// With a umask of 022 it is 0666 & ~022 = 0644. The umask can be read only by setting it, so the
// second call puts it back.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // write() may take less than it was given: of 65536 bytes it may take 40000, and the next
        // round offers the remaining 25536.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw SystemFailure{errno};
        }
        // Zero bytes written sets no errno and could repeat forever, so it ends the loop as a full
        // disk.
        if (written == 0)
            throw SystemFailure{ENOSPC};
        data += written;
        size -= size_t(written);
    }
}

// A fresh file beside the target, removed unless it has been put in the target's place.
class PartFile {
public:
    explicit PartFile(const QString &target)
    {
        const QFileInfo info(target);
        // The name lies in the target's own folder because rename() cannot cross file systems.
        // mkstemp replaces the X's in name_ itself, so name_ is the real name afterwards.
        name_ = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0)
            throw SystemFailure{errno};
    }

    ~PartFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!placed_)
            ::unlink(name_.constData());
    }

    void write(const char *data, size_t size) { writeAll(fd_, data, size); }

    void placeAt(const QString &target, Durability durability = Durability::Synced)
    {
        // Mode and sync need the open descriptor, so they come before the close. Syncing before
        // the rename keeps a crash from leaving the target's name on contents that never reached
        // the disk.
        if (::fchmod(fd_, newFileMode()) != 0 || (durability == Durability::Synced && ::fsync(fd_) != 0))
            throw SystemFailure{errno};
        const int fd = fd_;
        // Given up before close(), so that the destructor does not close the same number again
        // when close() reports an error.
        fd_ = -1;
        if (::close(fd) != 0)
            throw SystemFailure{errno};
        // rename() replaces a link at the target itself instead of writing through it.
        if (std::rename(name_.constData(), QFile::encodeName(target).constData()) != 0)
            throw SystemFailure{errno};
        placed_ = true;
    }

private:
    QByteArray name_;
    int fd_ = -1;
    bool placed_ = false;
};

class SourceFile {
public:
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the check
    // below then refuses it.
    explicit SourceFile(const QString &path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw sourceFailure(errno);
        struct stat status {};
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd_);
            throw SourceFailure{QStringLiteral("不是普通文件")};
        }
    }
    ~SourceFile() { ::close(fd_); }

    // Fills buffer; 0 at the end.
    size_t read(char *buffer, size_t size)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0)
                return size_t(got);
            if (errno != EINTR)
                throw sourceFailure(errno);
        }
    }

private:
    int fd_;
};

// A rename onto a folder fails with EISDIR, which is told as a folder of the same name instead of
// a system error.
[[noreturn]] void fail(const QString &target, const QString &failure, int error)
{
    const QString reason = error == EISDIR ? QStringLiteral("已有同名的文件夹") : systemReason(error);
    throw FormsiftError(target, failure + QStringLiteral(": ") + reason);
}

} // namespace

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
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

void writeFileChecked(const QString &path, const QByteArray &contents, const QString &failure)
{
    // The PartFile is destroyed while the exception leaves this block, so the temporary file is
    // removed before fail() builds the message. Empty contents skip the write loop and give an
    // empty file.
    try {
        PartFile part(path);
        part.write(contents.constData(), size_t(contents.size()));
        part.placeAt(path);
    } catch (const SystemFailure &f) {
        fail(path, failure, f.error);
    }
}

void appendFileChecked(const QString &path, const QByteArray &bytes, const QString &failure)
{
    const QString notOurs = failure + QStringLiteral(": 这里已不是本程序写入的普通文件（可能是符号链接），不会写入它");
    // Without O_CREAT a missing file is an error and is not created. O_NOFOLLOW makes a link at
    // the path fail with ELOOP, and O_NONBLOCK keeps a named pipe from holding up the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            throw FormsiftError(path, notOurs);
        fail(path, failure, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FormsiftError(path, notOurs);
    }
    try {
        writeAll(fd, bytes.constData(), size_t(bytes.size()));
    } catch (const SystemFailure &f) {
        // status still holds the size from before the append: if 300 of 500 bytes reached a
        // 1000-byte file, it is cut back to 1000. The write's error number was saved in f, so
        // these calls cannot overwrite it.
        const bool cutBack = ::ftruncate(fd, status.st_size) == 0;
        ::close(fd);
        if (!cutBack)
            throw FormsiftError(path, failure + QStringLiteral(": %1，文件末尾可能留有不完整的内容").arg(systemReason(f.error)));
        fail(path, failure, f.error);
    }
    if (::close(fd) != 0)
        fail(path, failure, errno);
}

void copyFileChecked(const QString &source, const QString &target, const QString &failure, Durability durability)
{
    try {
        // The source is opened first, so one that cannot be read leaves no temporary file and does
        // not touch the target.
        SourceFile from(source);
        PartFile part(target);
        std::vector<char> buffer(chunkSize);
        for (;;) {
            const size_t got = from.read(buffer.data(), buffer.size());
            if (got == 0)
                break;
            part.write(buffer.data(), got);
        }
        part.placeAt(target, durability);
    } catch (const SourceFailure &f) {
        throw FormsiftError(target, failure + QStringLiteral(": 无法读取原文件 %1(%2)")
                                        .arg(source, f.reason));
    } catch (const SystemFailure &f) {
        fail(target, failure, f.error);
    }
}

} // namespace formsift
