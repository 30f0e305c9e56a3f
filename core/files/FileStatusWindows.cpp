#include "core/files/FileStatus.h"

#include "core/names/WindowsWidePath.h"

#include <windows.h>

namespace formsift {

namespace {

// The file time's 100-nanosecond steps since 1601 as nanoseconds since 1970.
qint64 nanosecondsSince1970(const FILETIME &time)
{
    constexpr qint64 stepsFrom1601To1970 = 116444736000000000LL;
    const qint64 steps = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (steps - stepsFrom1601To1970) * 100;
}

FileStatus::Kind kindOf(DWORD attributes)
{
    // A symbolic link or junction is a reparse point.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return FileStatus::Kind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileStatus::Kind::Folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? FileStatus::Kind::Other : FileStatus::Kind::File;
}

// The volume's serial number and the file index of what the path leads to, read through a
// handle that asks for no access to the content, so that no program's sharing refuses it and
// none is refused by it; with openFlags FILE_FLAG_OPEN_REPARSE_POINT, of a link itself.
std::optional<FileIdentity> identityOf(const QString &path, DWORD openFlags)
{
    const HANDLE file = CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | openFlags, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information {};
    const bool read = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return FileIdentity{quint64(information.dwVolumeSerialNumber),
                        (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

} // namespace

FileStatus fileStatus(const QString &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    FileStatus file;
    // The attributes of a link are its own: it is not followed.
    if (!GetFileAttributesExW(widePath(path).c_str(), GetFileExInfoStandard, &data))
        return file;
    file.kind = kindOf(data.dwFileAttributes);
    file.writable = !(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    file.size = (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    file.modifiedNs = nanosecondsSince1970(data.ftLastWriteTime);
    file.identity = identityOf(path, FILE_FLAG_OPEN_REPARSE_POINT);
    return file;
}

std::optional<FileIdentity> fileIdentity(const QString &path)
{
    return identityOf(path, 0);
}

int makeOneFolder(const QString &path)
{
    if (CreateDirectoryW(widePath(path).c_str(), nullptr))
        return 0;
    const DWORD code = GetLastError();
    return code == ERROR_ALREADY_EXISTS ? 0 : int(code);
}

} // namespace formsift
