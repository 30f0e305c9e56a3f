#pragma once

#include <QString>

namespace formsift {

// Whether the file holds a document that Word opens as a Word document, judged by its
// content, never by its name: a Word binary document (a compound file with a
// "WordDocument" stream at its root), an RTF document, or a Word XML document (a Word
// 2003 XML document, or a flat package that holds a Word document part).
// A file that cannot be read is no Word document.
bool isWordDocumentFile(const QString &path);

} // namespace formsift
