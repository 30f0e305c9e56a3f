/*
 * Reads the start of a disk file through one handle, so the type, size and owner checks concern
 * the very file that is read. A failed open, check or read gives nullopt, while an empty file
 * gives an empty array.
 */
#include "core/files/RegularFileRead.h"

#include "core/files/WindowsFileOwner.h"
#include "core/names/WindowsWidePath.h"

#include <windows.h>

namespace formsift {

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool ownedByUs)
{
    // READ_CONTROL lets openFileOwnedByThisUser query the owner through this handle.
    const HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ | READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size {};
    // Only a file on a disk: a pipe or a device never blocks the read.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || (ownedByUs && !openFileOwnedByThisUser(file))) {
        CloseHandle(file);
        return std::nullopt;
    }
    // The smaller limit wins: with maxBytes 100, a 40-byte file gets a 40-byte buffer.
    QByteArray bytes(int(std::min<qint64>(maxBytes, size.QuadPart)), '\0');
    qint64 filled = 0;
    while (filled < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + filled, DWORD(bytes.size() - filled), &got, nullptr)) {
            CloseHandle(file);
            return std::nullopt;
        }
        // The file ended before the size read earlier, so truncate below drops the unfilled zeros.
        if (got == 0)
            break;
        filled += got;
    }
    CloseHandle(file);
    bytes.truncate(int(filled));
    return bytes;
}

} // namespace formsift
