/*
 * Looks at and makes single folders through the POSIX calls.
 */
#include "classify/FolderEntry.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace formsift {

FolderEntry folderEntryAt(const QString &path)
{
    struct stat status {};
    // lstat does not follow a link in the last component, which stat would do, hiding the link.
    // Any failure of the call counts as missing.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return FolderEntry::Missing;
    if (S_ISLNK(status.st_mode))
        return FolderEntry::Link;
    return S_ISDIR(status.st_mode) ? FolderEntry::Folder : FolderEntry::Other;
}

int makeOneFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

} // namespace formsift
