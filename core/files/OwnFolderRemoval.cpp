#include "core/files/OwnFolderRemoval.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace formsift {

namespace {

// A folder itself, never a link to one.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A file descriptor closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The error, or 0 for one that says the entry is gone already: what was to go is gone.
int unlessGone(int error)
{
    return error == ENOENT ? 0 : error;
}

// The names in the open folder, read before any of them is removed. 0 or the error.
int namesIn(int folder, std::vector<QByteArray> &names)
{
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return errno;
    DIR *const entries = ::fdopendir(listed);
    if (!entries) {
        const int error = errno;
        ::close(listed);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *const entry = ::readdir(entries);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    return error;
}

int removeEntries(int folder);

// Removes the entry of the open folder: a folder with what it holds, anything else itself.
int removeEntry(int folder, const char *name)
{
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return unlessGone(errno);
    if (S_ISDIR(status.st_mode)) {
        const Descriptor inner(::openat(folder, name, folderFlags));
        if (inner.fd() >= 0) {
            if (const int error = removeEntries(inner.fd()))
                return error;
            return ::unlinkat(folder, name, AT_REMOVEDIR) == 0 ? 0 : unlessGone(errno);
        }
        // Anything but a link or a file put in the folder's place since is a failure.
        if (errno != ELOOP && errno != ENOTDIR)
            return unlessGone(errno);
    }
    return ::unlinkat(folder, name, 0) == 0 ? 0 : unlessGone(errno);
}

int removeEntries(int folder)
{
    std::vector<QByteArray> names;
    if (const int error = namesIn(folder, names))
        return error;
    for (const QByteArray &name : names) {
        if (const int error = removeEntry(folder, name.constData()))
            return error;
    }
    return 0;
}

FolderRemoval failed(int error)
{
    return {FolderRemoval::Outcome::Failed, error};
}

} // namespace

FolderRemoval removeOwnFolder(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // The folders above are taken as they are found, links among them followed.
    const Descriptor parent(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.fd() < 0)
        return errno == ENOENT ? FolderRemoval{} : failed(errno);
    // Only named, not opened for reading: a folder of another user that this user may not
    // read is left like any other of theirs.
    const Descriptor named(::openat(parent.fd(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (named.fd() < 0) {
        // Nothing there, a link (ELOOP) or no folder.
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
            return {};
        return failed(errno);
    }
    struct stat status {};
    if (::fstat(named.fd(), &status) != 0)
        return failed(errno);
    if (status.st_uid != ::geteuid())
        return {};
    const Descriptor top(::openat(named.fd(), ".", folderFlags));
    if (top.fd() < 0)
        return failed(errno);
    if (const int error = removeEntries(top.fd()))
        return failed(error);
    if (::unlinkat(parent.fd(), name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return failed(errno);
    return {FolderRemoval::Outcome::Removed, 0};
}

} // namespace formsift
