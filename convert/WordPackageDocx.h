#pragma once

#include <QString>
#include <optional>

namespace formsift {

// A .docx package under a .doc name (a .docx renamed .doc) needs no word processor: once the
// document reader takes it, it is written at docx as it is, whole and flushed to the disk, the
// same on every system. Why not, when the reader does not take it ("是 .docx 文档但无法读取，不能转换"),
// a file at docx then left as it was. Throws FormsiftError naming docx when it cannot be written.
std::optional<QString> writeWordPackageAsDocx(const QString &doc, const QString &docx);

} // namespace formsift
