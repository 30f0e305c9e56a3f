#pragma once

#include "document/TableRow.h"
#include "summary/TemplateMap.h"

#include <QString>
#include <optional>
#include <vector>

namespace formsift {

// A template's layout as far as its marked cells go, worked out once for every filled copy:
// each row's table signature (the classification's), up to and including the last row that
// holds a marked cell. What lies after that row may differ freely: cells are taken by
// position, so only a difference before it can move a value into another column.
class TemplateLayout {
public:
    TemplateLayout() = default;
    TemplateLayout(const TableRows &model, const TemplateMap &map);

    // The 0-based position of the first row where the document's layout leaves the
    // template's (a row the document lacks differs); nullopt when they agree.
    std::optional<int> firstDifferingRow(const TableRows &document) const;

private:
    std::vector<QString> rows_;
};

} // namespace formsift
