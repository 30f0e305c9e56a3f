#pragma once

#include <QString>

namespace formsift {

// A .docx package under a .doc name (a .docx renamed .doc) needs no word processor: once the
// document reader takes it, it is written at docx as it is, whole and flushed to the disk, the
// same on every system. Throws UnconvertibleDocument naming doc when the reader does not take
// it, leaving a file at docx as it was, and FormsiftError naming docx when it cannot be written.
void writeWordPackageAsDocx(const QString &doc, const QString &docx);

} // namespace formsift
