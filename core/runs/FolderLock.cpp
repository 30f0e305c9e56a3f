#include "core/runs/FolderLock.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

namespace {

// This user's folder of lock files, made when missing with the folders above it, for this
// user alone, and opened without following a link: one that another user owns or may write
// (where a lock could be taken from under a run or planted to refuse it) is refused.
int openLockFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // A folder above it that cannot be made shows as the lock folder's own failure below.
    for (int at = native.indexOf('/', 1); at > 0; at = native.indexOf('/', at + 1))
        ::mkdir(native.left(at).constData(), 0700);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw FormsiftError(path, QStringLiteral("无法创建锁文件夹: %1").arg(systemReason(errno)));
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 && errno != ELOOP && errno != ENOTDIR)
        throw FormsiftError(path, QStringLiteral("无法打开锁文件夹: %1").arg(systemReason(errno)));
    struct stat status {};
    if (folder < 0 || ::fstat(folder, &status) != 0 || status.st_uid != ::geteuid()
        || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (folder >= 0)
            ::close(folder);
        throw FormsiftError(path, QStringLiteral("这里不是只有本用户能写入的文件夹，不能在其中加锁"));
    }
    return folder;
}

} // namespace

QString userLockFolder()
{
    const struct passwd *user = ::getpwuid(::geteuid());
    if (!user || !user->pw_dir || user->pw_dir[0] != '/')
        throw FormsiftError(QString(), QStringLiteral("用户数据库中没有本用户的主文件夹，无法放置锁文件"));
    return QFile::decodeName(user->pw_dir) + QStringLiteral("/.cache/formsift/locks");
}

struct FolderLock::Held {
    explicit Held(int descriptor) : fd(descriptor) {}
    ~Held() { ::close(fd); }
    int fd;
};

FolderLock::FolderLock(const QString &folder, const QString &lockFolder)
{
    // The key is the canonical path's own bytes, whatever they are.
    useByteExactFileNames();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        throw FormsiftError(folder, QStringLiteral("文件夹不存在"));
    const QByteArray name =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex() + ".lock";
    const QString lockFile = lockFolder + QLatin1Char('/') + QString::fromLatin1(name);

    const int parent = openLockFolder(lockFolder);
    // Closed on exec, so that a converter the run starts, which may outlive it, never holds it.
    const int fd = ::openat(parent, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    const int openError = errno;
    ::close(parent);
    if (fd < 0)
        throw FormsiftError(lockFile, QStringLiteral("无法打开锁文件: %1").arg(systemReason(openError)));
    held_ = std::make_unique<Held>(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        if (lockError == EWOULDBLOCK)
            throw FormsiftError(folder, QStringLiteral("另一个 Formsift 正在处理这个文件夹"));
        throw FormsiftError(lockFile, QStringLiteral("无法锁定锁文件: %1").arg(systemReason(lockError)));
    }
}

FolderLock::~FolderLock() = default;

} // namespace formsift
