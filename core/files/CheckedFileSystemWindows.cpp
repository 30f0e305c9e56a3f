/*
 * Carries out the checked write, copy and append with Win32 calls. A PartFile collects bytes under
 * a fresh name until placeAt renames it over the target, a SourceFile is read in pieces until it
 * gives 0, and an AppendFile remembers its opening size so that cutBack can return to it. Their
 * failures travel as SystemFailure with the system's code, as SourceFailure with finished text, or
 * as NotRegularFile; failWrite turns a code into the FormsiftError the user reads.
 */
#include "core/files/CheckedFileSystem.h"

#include "core/files/OwnPartFiles.h"
#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "core/names/WindowsWidePath.h"
#include "core/WindowsErrorText.h"

#include <QFileInfo>

#include <algorithm>
#include <windows.h>

namespace formsift {

namespace checked {

namespace {

// The most that one WriteFile or ReadFile call is asked for, as these take a DWORD length and
// callers pass size_t. A write of 150000 bytes goes out as 65536, 65536 and 18928.
constexpr DWORD chunkSize = 1 << 16;

QString messageFor(DWORD code)
{
    const QString message = windowsErrorText(code);
    return message.isEmpty() ? QStringLiteral("错误代码 %1").arg(code) : message;
}

void writeAll(HANDLE file, const char *data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = DWORD(std::min<size_t>(size, chunkSize));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr))
            throw SystemFailure{int(GetLastError())};
        // A call that succeeds without writing a byte would keep this loop running forever, so it
        // is reported as a full disk.
        if (written == 0)
            throw SystemFailure{int(ERROR_DISK_FULL)};
        // Advances by what was written, not by what was asked, so a short write goes on where it
        // stopped.
        data += written;
        size -= written;
    }
}

} // namespace

struct PartFile::System {
    QString path;
    std::wstring name;
    // INVALID_HANDLE_VALUE means not open: the destructor closes anything else.
    HANDLE file = INVALID_HANDLE_VALUE;
    // Set only once the rename has succeeded; until then the destructor deletes the file at name.
    bool placed = false;
};

PartFile::PartFile(const QString &target) : system_(std::make_unique<System>())
{
    const QString folder = QFileInfo(target).absolutePath() + QLatin1Char('/');
    for (int attempt = 1;; ++attempt) {
        system_->path = folder + newPartFileName();
        system_->name = widePath(system_->path);
        DWORD error = 0;
        const bool made = makeNotedPartFile(system_->path, [&] {
            // CREATE_NEW fails on a name that already exists, so nothing standing there is opened
            // or overwritten. The share mode 0 keeps others from opening the file while this
            // handle is open.
            system_->file = CreateFileW(system_->name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            // Read at once inside the callback, before later system calls can replace the thread's
            // last error.
            error = GetLastError();
            return system_->file != INVALID_HANDLE_VALUE;
        });
        if (made)
            return;
        // Only a name already taken is worth another try with a new one; any other error, or the
        // hundredth taken name, ends the attempts.
        if (error != ERROR_FILE_EXISTS || attempt == 100)
            throw SystemFailure{int(error)};
    }
}

PartFile::~PartFile()
{
    // Closed before the deletion, because a file opened without sharing cannot be deleted while
    // its handle is open.
    if (system_->file != INVALID_HANDLE_VALUE)
        CloseHandle(system_->file);
    if (!system_->placed)
        DeleteFileW(system_->name.c_str());
    // Comes last, so the file stays noted as this process's own for as long as it may stand.
    forgetPartFile(system_->path);
}

void PartFile::write(const char *data, std::size_t size)
{
    writeAll(system_->file, data, size);
}

void PartFile::placeAt(const QString &target, Durability durability)
{
    if (durability == Durability::Synced && !FlushFileBuffers(system_->file))
        throw SystemFailure{int(GetLastError())};
    // The member is cleared before the close, so that the destructor does not close the same
    // handle again if CloseHandle fails. The close itself must come before the rename, which the
    // unshared handle would block.
    const HANDLE file = system_->file;
    system_->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file))
        throw SystemFailure{int(GetLastError())};
    // The move replaces a link at the target itself instead of writing through it.
    if (!MoveFileExW(system_->name.c_str(), widePath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw SystemFailure{int(GetLastError())};
    system_->placed = true;
}

struct SourceFile::System {
    HANDLE file;
};

SourceFile::SourceFile(const QString &path)
    : system_(std::make_unique<System>(System{CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)}))
{
    if (system_->file == INVALID_HANDLE_VALUE)
        throw SourceFailure{messageFor(GetLastError())};
    // Pipes and devices can be opened by path too. The handle is closed by hand here because a
    // constructor that throws never gets its destructor run.
    if (GetFileType(system_->file) != FILE_TYPE_DISK) {
        CloseHandle(system_->file);
        throw SourceFailure{QStringLiteral("不是普通文件")};
    }
}

SourceFile::~SourceFile()
{
    CloseHandle(system_->file);
}

std::size_t SourceFile::read(char *buffer, std::size_t size)
{
    // At the end of the file ReadFile succeeds with 0 bytes, which is how the copy loop learns to
    // stop.
    DWORD got = 0;
    if (!ReadFile(system_->file, buffer, DWORD(std::min<std::size_t>(size, chunkSize)), &got, nullptr))
        throw SourceFailure{messageFor(GetLastError())};
    return got;
}

struct AppendFile::System {
    HANDLE file;
    // The length when opened: both where appending starts and where cutBack cuts.
    LARGE_INTEGER size{};
};

// The link itself is opened, never what it points to, and then refused.
AppendFile::AppendFile(const QString &path)
    : system_(std::make_unique<System>(System{CreateFileW(widePath(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)}))
{
    if (system_->file == INVALID_HANDLE_VALUE)
        throw SystemFailure{int(GetLastError())};
    // The tests ask the open handle, not the path, so what is judged is the very file that will be
    // written. The last one moves the position to the end, since a freshly opened handle starts at
    // 0 and would overwrite the beginning.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(system_->file) != FILE_TYPE_DISK || !GetFileInformationByHandle(system_->file, &information)
        || (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
        || !GetFileSizeEx(system_->file, &system_->size)
        || !SetFilePointerEx(system_->file, system_->size, nullptr, FILE_BEGIN)) {
        CloseHandle(system_->file);
        throw NotRegularFile{};
    }
}

AppendFile::~AppendFile()
{
    if (system_->file != INVALID_HANDLE_VALUE)
        CloseHandle(system_->file);
}

void AppendFile::write(const char *data, std::size_t size)
{
    writeAll(system_->file, data, size);
}

bool AppendFile::cutBack()
{
    // SetEndOfFile cuts at the current position, so the position is moved first: a file of 500
    // bytes that failed after 200 more is 500 bytes again.
    return SetFilePointerEx(system_->file, system_->size, nullptr, FILE_BEGIN) && SetEndOfFile(system_->file);
}

void AppendFile::close()
{
    const HANDLE file = system_->file;
    system_->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file))
        throw SystemFailure{int(GetLastError())};
}

void failWrite(const QString &target, const QString &failure, int error)
{
    // A folder at the target makes the rename fail with a code that would read as missing
    // permission, so it is looked for first. A link to a folder is left to the system's reason.
    const bool folder = QFileInfo(target).isDir() && !QFileInfo(target).isSymLink();
    const QString reason = folder ? QStringLiteral("已有同名的文件夹") : systemReason(error);
    throw FormsiftError(target, failure + QStringLiteral(": ") + reason);
}

Entry entryAt(const QString &path)
{
    // The attributes of a link itself, not of what it points to.
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Entry::Missing;
    const bool link = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    // A junction carries both the directory and the reparse bit. Testing the directory bit first
    // keeps it from passing as a Link, which whyNoFileCanReplace would let through.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return link ? Entry::FolderLink : Entry::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return Entry::Other;
    return link ? Entry::Link : Entry::File;
}

int removeFile(const QString &path)
{
    return DeleteFileW(widePath(path).c_str()) ? 0 : int(GetLastError());
}

int moveFile(const QString &from, const QString &to)
{
    return MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        ? 0
        : int(GetLastError());
}

} // namespace checked

QString systemReason(int error)
{
    // SystemFailure carries the code as int; the cast brings back the DWORD that the constants are
    // compared with.
    switch (DWORD(error)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return QStringLiteral("磁盘空间不足");
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("没有写入权限");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("文件被其他程序占用");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("文件或文件夹不存在");
    default:
        return QStringLiteral("系统错误: %1").arg(checked::messageFor(DWORD(error)));
    }
}

} // namespace formsift
