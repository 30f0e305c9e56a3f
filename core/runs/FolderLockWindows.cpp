#include "core/runs/FolderLock.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "core/names/WindowsWidePath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace formsift {

QString userLockFolder()
{
    return QDir::tempPath();
}

struct FolderLock::Held {
    explicit Held(HANDLE handle) : file(handle) {}
    ~Held() { CloseHandle(file); }
    HANDLE file;
};

// The lock is the system's lock on the first byte of the lock file, taken without waiting:
// a second one fails with a lock violation until the handle is closed, which the system
// does when the process ends. The file may be read and written by others, so that a virus
// scanner looking into it never passes for another run, but not deleted while it is held;
// the handle is not inheritable.
FolderLock::FolderLock(const QString &folder, const QString &lockFolder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        throw FormsiftError(folder, QStringLiteral("文件夹不存在"));
    // Names on NTFS are compared without regard to case, each UTF-16 unit folded to upper case.
    const QString key = canonical.toUpper();
    const QByteArray units(reinterpret_cast<const char *>(key.utf16()), key.size() * int(sizeof(char16_t)));
    const QString lockFile = QDir(lockFolder).filePath(
        QStringLiteral("formsift-lock-%1.lock")
            .arg(QString::fromLatin1(QCryptographicHash::hash(units, QCryptographicHash::Sha256).toHex())));

    const HANDLE file = CreateFileW(widePath(lockFile).c_str(),
                                    GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw FormsiftError(lockFile, QStringLiteral("无法打开锁文件: %1").arg(systemReason(int(GetLastError()))));
    held_ = std::make_unique<Held>(file);
    OVERLAPPED first {};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
        const DWORD error = GetLastError();
        if (error == ERROR_LOCK_VIOLATION)
            throw FormsiftError(folder, QStringLiteral("另一个 Formsift 正在处理这个文件夹"));
        throw FormsiftError(lockFile, QStringLiteral("无法锁定锁文件: %1").arg(systemReason(int(error))));
    }
}

FolderLock::~FolderLock() = default;

} // namespace formsift
