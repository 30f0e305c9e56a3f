// The .docx reader: turns a Word document into the rows of its tables, as Word shows them.
// It uses only core/, Qt's core classes and the libraries pugixml (XML) and libzip (the zip
// package). Its entry point is readTableRows below. The headers beside this one are what
// the layers above use; the subfolders hold the reader's workings:
//   package/  the zip package and its parts, the read budget, why a file does not open
//   wordml/   the WordprocessingML vocabulary: namespaces, what elements mean, attributes,
//             the branch of alternate content that is read
//   body/     the walk of the main document part, with its helpers
//   text/     what characters show: symbol fonts, checkboxes, field prompts, outer space
//   styles/   styles (hidden text, placeholders) and the numbers of notes
//   rows/     the rows the walk builds, their markup, and their table signature

#pragma once

#include "document/TableRow.h"

namespace formsift {

// Every table row of a .docx file's body in document order, the rows of a nested table
// right after the row that holds it. Throws DocumentError when the file is missing,
// unreadable or not a valid .docx; a document without tables gives no rows.
TableRows readTableRows(const QString &path);

} // namespace formsift
