#pragma once

#include "document/TableRow.h"

namespace formsift {

// Every table row of a .docx file's body in document order, the rows of a nested table
// right after the row that holds it. Throws DocumentError when the file is missing,
// unreadable or not a valid .docx; a document without tables gives no rows.
TableRows readTableRows(const QString &path);

} // namespace formsift
