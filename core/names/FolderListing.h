#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// The entries of one folder whose names match a pattern of the form "*.ext": the
// extension compared without regard to case, names beginning with "." never matched,
// "*.doc" not matching ".docx". Folders named like a match are listed too. The names
// come in NTFS order (each UTF-16 unit folded to upper case, compared by code unit,
// ties broken by the exact name), so that rows come out in the same order as on
// Windows. Each path is the folder joined to the name with "/".
// Every name is listed whatever its bytes (see useByteExactFileNames, which listing installs).
// Throws FormsiftError when the folder cannot be read.
QStringList listFolder(const QString &folder, const QString &pattern);

} // namespace formsift
