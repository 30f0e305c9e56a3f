#pragma once

#include <QString>

namespace formsift {

// Makes the folder, a path that begins with root, each missing folder below root in turn,
// unless it is there already. root itself is taken as it is; below it, a symbolic link
// where a folder is needed is never entered, so nothing lands outside root.
// Throws FormsiftError naming the folder (and in the reason the parent at fault) when it
// cannot be made or is a link.
void makeFolderInside(const QString &root, const QString &folder);

// Copies the content of source to target by the checked write, replacing a file (or a
// link) of that name. Throws FormsiftError naming the target when the copy fails.
void copyFileReplacing(const QString &source, const QString &target);

} // namespace formsift
