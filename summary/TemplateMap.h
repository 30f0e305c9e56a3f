#pragma once

#include "document/TableRow.h"

#include <QString>
#include <map>

namespace formsift {

// The cells a template marks: row position -> cell position -> column text, both
// positions 0-based in the template's rows and each row's cells, in ascending order.
using TemplateMap = std::map<int, std::map<int, QString>>;

// Every row with text, and in it every cell whose own text (outside tables nested in it)
// is not empty, that text kept as it is, untrimmed. A row with text but no such cell
// keeps an empty entry. A cell that holds a nested table is marked only by what it holds
// itself, so the numbers of the nested cells mark those cells alone.
TemplateMap buildTemplateMap(const TableRows &rows);

} // namespace formsift
