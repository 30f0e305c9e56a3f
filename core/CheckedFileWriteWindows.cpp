/*
 * Writes, copies and appends to files through Win32 calls, reporting a failure as a FormsiftError
 * that names the target. Whole writes and copies fill a temporary file beside the target, which is
 * moved over it only after the bytes are written and the handle closed. Appending changes the file
 * in place and tries to restore its old length when a write fails. System error codes are captured
 * where a call fails and carried up by exception, to be put into words by the write, copy and
 * append functions.
 */
#include "core/CheckedFileWrite.h"

#include "core/FormsiftError.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>
#include <windows.h>

namespace formsift {

namespace {

constexpr DWORD chunkSize = 1 << 16;

// A call on the new file failed with this system error code.
struct SystemFailure {
    DWORD error;
};

// The file copied from cannot be read, for this reason.
struct SourceFailure {
    QString reason;
};

// Win32 calls get an absolute path with backslashes, whichever separators the caller used.
std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

QString messageFor(DWORD code)
{
    wchar_t *text = nullptr;
    // The system allocates the buffer, which is why LocalFree follows. IGNORE_INSERTS leaves
    // placeholders in the message alone, as no arguments are passed for them. On failure the
    // length is 0, text stays null, which LocalFree accepts, and the bare code is shown.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                                   : QStringLiteral("错误代码 %1").arg(code);
    LocalFree(text);
    return message;
}

void writeAll(HANDLE file, const char *data, size_t size)
{
    while (size > 0) {
        // WriteFile counts in DWORD, so a size_t length is handed over in pieces: 150000 bytes go
        // as 65536, 65536 and 18928.
        const DWORD chunk = DWORD(std::min<size_t>(size, chunkSize));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr))
            throw SystemFailure{GetLastError()};
        // A successful call that wrote nothing would repeat forever; it is reported as a full
        // disk.
        if (written == 0)
            throw SystemFailure{ERROR_DISK_FULL};
        data += written;
        size -= written;
    }
}

// A fresh file beside the target, removed unless it has been put in the target's place.
class PartFile {
public:
    explicit PartFile(const QString &target)
    {
        const QFileInfo info(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
            name_ = wide(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + suffix);
            // CREATE_NEW fails when the name is taken, so a file already there is never
            // overwritten. Share mode 0 keeps others from opening the file while it is being
            // filled.
            file_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file_ != INVALID_HANDLE_VALUE)
                return;
            // Only a taken name is worth another random suffix; a different error, such as a
            // missing folder, would come back each time and ends the loop at once.
            if (GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        throw SystemFailure{GetLastError()};
    }

    ~PartFile()
    {
        if (file_ != INVALID_HANDLE_VALUE)
            CloseHandle(file_);
        // Deletion comes after the handle is closed, since the file was opened without shared
        // deletion.
        if (!placed_ && !name_.empty())
            DeleteFileW(name_.c_str());
    }

    void write(const char *data, size_t size) { writeAll(file_, data, size); }

    void placeAt(const QString &target, Durability durability = Durability::Synced)
    {
        // Flushing needs the open handle, so it comes before the close; a caller that does not ask
        // for Durability::Synced skips it.
        if (durability == Durability::Synced && !FlushFileBuffers(file_))
            throw SystemFailure{GetLastError()};
        // The handle must be closed before the move, because it was opened without sharing. The
        // member is cleared first so that the destructor does not close the handle a second time
        // if CloseHandle fails.
        const HANDLE file = file_;
        file_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file))
            throw SystemFailure{GetLastError()};
        // The move replaces a link at the target itself instead of writing through it.
        if (!MoveFileExW(name_.c_str(), wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw SystemFailure{GetLastError()};
        // The temporary name is gone after the move, so the destructor has nothing left to delete.
        placed_ = true;
    }

private:
    std::wstring name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool placed_ = false;
};

class SourceFile {
public:
    // Sharing both reading and writing lets a source be copied while another program has it open
    // for writing, provided that program shares reading.
    explicit SourceFile(const QString &path)
        : file_(CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        if (file_ == INVALID_HANDLE_VALUE)
            throw SourceFailure{messageFor(GetLastError())};
        // Pipes and devices are refused. The destructor does not run after a throw from the
        // constructor, so the handle is closed here.
        if (GetFileType(file_) != FILE_TYPE_DISK) {
            CloseHandle(file_);
            throw SourceFailure{QStringLiteral("不是普通文件")};
        }
    }
    ~SourceFile() { CloseHandle(file_); }

    // Fills buffer; 0 at the end.
    size_t read(char *buffer, size_t size)
    {
        DWORD got = 0;
        if (!ReadFile(file_, buffer, DWORD(std::min<size_t>(size, chunkSize)), &got, nullptr))
            throw SourceFailure{messageFor(GetLastError())};
        return got;
    }

private:
    HANDLE file_;
};

[[noreturn]] void fail(const QString &target, const QString &failure, DWORD error)
{
    // The folder is looked up instead of being deduced from the error code. isDir() follows links,
    // so a link to a folder is excluded: the move would replace the link itself. The code arrives
    // as an argument, so these lookups cannot change it.
    const bool folder = QFileInfo(target).isDir() && !QFileInfo(target).isSymLink();
    const QString reason = folder ? QStringLiteral("已有同名的文件夹") : systemReason(int(error));
    throw FormsiftError(target, failure + QStringLiteral(": ") + reason);
}

} // namespace

QString systemReason(int error)
{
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
        return QStringLiteral("系统错误: %1").arg(messageFor(DWORD(error)));
    }
}

void writeFileChecked(const QString &path, const QByteArray &contents, const QString &failure)
{
    // Leaving this block by exception destroys the PartFile, so the temporary file is already
    // removed when fail() runs.
    try {
        PartFile part(path);
        part.write(contents.constData(), size_t(contents.size()));
        part.placeAt(path);
    } catch (const SystemFailure &f) {
        fail(path, failure, f.error);
    }
}

// Adds to a file that must already exist, since OPEN_EXISTING creates nothing. Only reading is
// shared, so no other program can write to the file between measuring its size and closing it.
void appendFileChecked(const QString &path, const QByteArray &bytes, const QString &failure)
{
    const QString notOurs = failure + QStringLiteral(": 这里已不是本程序写入的普通文件（可能是符号链接），不会写入它");
    // The link itself is opened, never what it points to, and then refused.
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail(path, failure, GetLastError());
    BY_HANDLE_FILE_INFORMATION information {};
    LARGE_INTEGER size {};
    // The checks ask the open handle, not the path, so they concern the very file that will be
    // written. The handle starts at offset 0; moving it to size puts new bytes after the old ones
    // instead of over them.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)
        || (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
        || !GetFileSizeEx(file, &size) || !SetFilePointerEx(file, size, nullptr, FILE_BEGIN)) {
        CloseHandle(file);
        throw FormsiftError(path, notOurs);
    }
    try {
        writeAll(file, bytes.constData(), size_t(bytes.size()));
    } catch (const SystemFailure &f) {
        // SetEndOfFile cuts at the current position, so the pointer goes back first: a 1000-byte
        // file that took 300 more bytes returns to 1000.
        const bool cutBack = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        if (!cutBack)
            throw FormsiftError(path, failure + QStringLiteral(": %1，文件末尾可能留有不完整的内容").arg(systemReason(int(f.error))));
        fail(path, failure, f.error);
    }
    if (!CloseHandle(file))
        fail(path, failure, GetLastError());
}

void copyFileChecked(const QString &source, const QString &target, const QString &failure, Durability durability)
{
    try {
        // Opening the source before creating the temporary file means an unreadable source leaves
        // nothing beside the target.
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
        // The error names the target, the file the caller wanted, and carries the source's path
        // and reason in its text.
        throw FormsiftError(target, failure + QStringLiteral(": 无法读取原文件 %1(%2)").arg(source, f.reason));
    } catch (const SystemFailure &f) {
        fail(target, failure, f.error);
    }
}

} // namespace formsift
