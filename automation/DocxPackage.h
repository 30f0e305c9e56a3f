#pragma once

#include <QString>

namespace formsift {

// Whether the file reads as a .docx: the document reader takes it whole.
bool readsAsDocx(const QString &path);

} // namespace formsift
