#pragma once

#include "platform/spreadsheet/SpreadsheetCell.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace formsift {

// One worksheet kept in memory: its cells by 1-based row and column, in order.
class XlsxSheet {
public:
    static constexpr int maximumRow = 1048576;
    static constexpr int maximumColumn = 16384;
    static constexpr int maximumTextLength = 32767;

    // A row's cells by column, in ascending order.
    using Row = std::vector<std::pair<int, SpreadsheetCell>>;

    // Puts the cell in place of what the position held; nullopt empties it. Throws
    // FormsiftError, leaving the sheet unchanged, for a position outside the sheet or
    // a text too long for a cell, as it is or as it is written (xlsxWrittenLength).
    void set(int row, int column, std::optional<SpreadsheetCell> cell);

    const std::map<int, Row> &rows() const { return rows_; }

private:
    // Gives the row filled last its exact size once another row is touched: a sheet is
    // filled row by row, and the room a vector grows by would otherwise stay with every row.
    void settle(int row);

    std::map<int, Row> rows_;
    int lastRow_ = 0;
};

} // namespace formsift
