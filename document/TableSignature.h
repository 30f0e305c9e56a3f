#pragma once

#include "document/TableRow.h"

#include <QString>

namespace formsift {

// The layout of a document's tables as one text: the rows' markup joined by ", " inside
// "[" and "]", with everything between each "<td" and the nearest "</td>" on the same line
// removed. Each cell thus shrinks to "<td</td>", its attributes and content gone, while
// the row tags and the number of cells per row stay; what follows a nested table inside
// the same cell stays too. A document without rows gives "[]".
QString tableSignature(const TableRows &rows);

} // namespace formsift
