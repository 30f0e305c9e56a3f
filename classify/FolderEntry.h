#pragma once

#include <QString>

namespace formsift {

// What stands at a path, the link itself where there is one (a junction counts as a link).
enum class FolderEntry { Missing, Link, Folder, Other };
FolderEntry folderEntryAt(const QString &path);

// Makes the one folder at path. Returns 0 when it is made or something stood there already,
// otherwise the system's error code for systemReason.
int makeOneFolder(const QString &path);

} // namespace formsift
