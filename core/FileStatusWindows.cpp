#include "core/FileStatus.h"

#include <QDir>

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

} // namespace

std::optional<FileStatus> fileStatus(const QString &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    // The attributes of a link are its own: it is not followed.
    if (!GetFileAttributesExW(QDir::toNativeSeparators(path).toStdWString().c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    FileStatus file;
    file.regular = !(data.dwFileAttributes
                     & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
    file.writable = !(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    file.size = (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    file.modifiedNs = nanosecondsSince1970(data.ftLastWriteTime);
    return file;
}

} // namespace formsift
