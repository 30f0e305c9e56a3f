#pragma once

#include "document/TableRow.h"
#include "summary/TemplateMap.h"

#include <optional>

namespace formsift {

// Where a filled copy's layout leaves its template's, as far as the marked cells go: the
// rows are compared one by one by each row's table signature (the classification's), up to
// and including the last row that holds a marked cell. Returns the 0-based position of the
// first row that differs there (a row the document lacks differs), nullopt when they agree.
// What lies after that row may differ freely: cells are taken by position, so only a
// difference before it can move a value into another column.
std::optional<int> firstDifferingRow(const TableRows &model, const TemplateMap &map, const TableRows &document);

} // namespace formsift
