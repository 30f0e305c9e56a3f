#pragma once

#include "document/TableRow.h"
#include "summary/template/TemplateMap.h"

#include <optional>
#include <string>
#include <vector>

namespace formsift {

// A row's structure: one letter for each table, row or cell tag of its markup, in order,
// start tags in capitals and end tags in lower case; no text and no cell attributes.
std::string rowStructure(const TableRow &row);

// A template's layout as far as its marked cells go, worked out once for every filled copy:
// each row's structure, up to and including the last row that holds a marked cell. What
// lies after that row may differ freely: cells are taken by position, so only a difference
// before it can move a value into another column.
//
// A row's structure is the order of its cells and of the tables and rows nested in them,
// nothing else: no text, wherever it stands in a cell (before, between or after nested
// tables), and no cell attributes. A form's fixed text, such as a statement under a
// nested table that the template has deleted, is thus no difference.
class TemplateLayout {
public:
    TemplateLayout() = default;
    TemplateLayout(const TableRows &model, const TemplateMap &map);

    // The 0-based position of the first row where the document's layout leaves the
    // template's (a row the document lacks differs); nullopt when they agree.
    std::optional<int> firstDifferingRow(const TableRows &document) const;

private:
    std::vector<std::string> rows_; // one letter a table, row or cell tag, in order
};

} // namespace formsift
