#pragma once

#include "document/TableRow.h"

#include <QString>
#include <vector>

namespace formsift::test {

// A template's rows written as a grid of cell texts, one vector a row.
using TemplateGrid = std::vector<std::vector<QString>>;

inline TableRows rowsOfGrid(const TemplateGrid &grid)
{
    TableRows rows;
    for (const auto &texts : grid) {
        TableRow row;
        for (const QString &text : texts) {
            row.cells.push_back(TableCell{text, text});
            row.text += text;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace formsift::test
