#include "platform/spreadsheet/FileInUse.h"

#include "core/names/WindowsWidePath.h"

#include <windows.h>

namespace formsift {

namespace {

// Opens the file with the access and sharing given; ERROR_SUCCESS when it opened, else why not.
DWORD openError(const QString &path, DWORD access, DWORD sharing)
{
    const std::wstring name = widePath(path);
    const HANDLE file = CreateFileW(name.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(file);
    return ERROR_SUCCESS;
}

} // namespace

bool heldAgainstReplacing(const QString &path)
{
    // The sharing a spreadsheet that keeps its workbook open leaves to others; a handle that
    // refuses it also refuses the replacement.
    const DWORD error = openError(path, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool officeOwnerFileHeld(const QString &ownerFile)
{
    return openError(ownerFile, GENERIC_READ, 0) != ERROR_SUCCESS;
}

} // namespace formsift
