#pragma once

#include <QString>

namespace formsift {

// Whether two absolute paths, as the run was given them, are taken for the same file: on
// Linux only when they are the same bytes; on Windows, as the file system compares names,
// without regard to letter case and through the file's canonical path where it stands.
bool samePath(const QString &a, const QString &b);

// The path of the entry name in folder, joined with one "/" also where folder ends with one
// (a drive root such as "E:/", or "/").
QString fileInFolder(const QString &folder, const QString &name);

} // namespace formsift
