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
    return file;
}

int makeOneFolder(const QString &path)
{
    if (CreateDirectoryW(widePath(path).c_str(), nullptr))
        return 0;
    const DWORD code = GetLastError();
    return code == ERROR_ALREADY_EXISTS ? 0 : int(code);
}

} // namespace formsift
