#pragma once

#include <QString>

namespace formsift {

// Creates the folder together with any missing parent, unless it is there already.
// Throws FormsiftError naming the folder when it cannot be made.
void makeFolderPath(const QString &folder);

// Copies the content of source to target, replacing a file of that name.
// Throws FormsiftError naming the target when the copy fails.
void copyFileReplacing(const QString &source, const QString &target);

} // namespace formsift
