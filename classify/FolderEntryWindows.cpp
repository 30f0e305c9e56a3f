/*
 * Looks at and makes single folders through the Windows API, with the same results as the POSIX
 * functions of these names.
 */
#include "classify/FolderEntry.h"

#include <QDir>

#include <windows.h>

namespace formsift {

namespace {

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

FolderEntry folderEntryAt(const QString &path)
{
    // For a symbolic link this gives the attributes of the link, not of its target.
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FolderEntry::Missing;
    // A symbolic link or junction is a reparse point.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return FolderEntry::Link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FolderEntry::Folder : FolderEntry::Other;
}

int makeOneFolder(const QString &path)
{
    if (CreateDirectoryW(native(path).c_str(), nullptr))
        return 0;
    // Read directly after the failed call, since a later API call could overwrite the code.
    const DWORD code = GetLastError();
    return code == ERROR_ALREADY_EXISTS ? 0 : int(code);
}

} // namespace formsift
