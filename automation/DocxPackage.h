#pragma once

#include <QString>

namespace formsift {

// Whether the file reads as a .docx: an intact zip package whose package relationships
// name a main document part that is there and is a WordprocessingML document.
bool readsAsDocx(const QString &path);

} // namespace formsift
