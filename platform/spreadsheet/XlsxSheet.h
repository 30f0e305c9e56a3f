#pragma once

#include "platform/spreadsheet/SpreadsheetCell.h"
#include "platform/spreadsheet/WorkbookRow.h"

#include <utility>
#include <vector>

namespace formsift {

// One worksheet kept in memory: its rows that hold cells, in ascending order, each with its
// cells by 1-based column, in ascending order.
class XlsxSheet {
public:
    using Row = std::vector<std::pair<int, SpreadsheetCell>>;

    // Takes the row's values as the cells they make when typed in (typedCell), leaving out
    // those that leave a cell empty. Throws FormsiftError, leaving the sheet unchanged, for a
    // row that does not come after the last one taken.
    void take(const WorkbookRow &row);

    // By row number.
    const std::vector<std::pair<int, Row>> &rows() const { return rows_; }

private:
    std::vector<std::pair<int, Row>> rows_;
    int lastRow_ = 0;
};

} // namespace formsift
