#pragma once

#include "platform/wordfile/WordFileFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace formsift {

// What LibreOffice is given to convert for a document: the document's own bytes, or the web
// page a single-file web page holds, and the import filter to read it with.
struct OfficeInput {
    // The page to convert in place of the document's bytes; nullopt for those bytes.
    std::optional<QByteArray> page;
    // LibreOffice's import filter when its own detection would take the file for another
    // kind; empty to let LibreOffice detect it.
    QString importFilter;
};

// What LibreOffice converts for a document of a kind it converts (neither None nor
// WordPackage): a web page is read with the filter that imports it as Word does, whatever
// the file's name; a single-file web page gives the page it holds (LibreOffice does not
// decode a MIME message), read the same way; any other kind is left to LibreOffice's
// detection. Throws FormsiftError naming file when the page cannot be taken out.
OfficeInput officeInputOf(const QString &file, WordFileKind kind);

// Writes what LibreOffice converts for file into folder under a plain name, which a file URL
// carries whatever the document's own name (bytes that are not UTF-8 among them): name +
// ".doc" for the document's bytes, name + ".htm" for a page. Returns its path; LibreOffice
// writes the .docx beside it as name + ".docx". Throws UnconvertibleDocument naming file when
// the document cannot be read, and FormsiftError naming the temporary folder, with the cause,
// when the folder does not take the copy (no space, no right).
QString placeOfficeInput(const QString &file, const OfficeInput &input, const QString &folder, const QString &name);

} // namespace formsift
