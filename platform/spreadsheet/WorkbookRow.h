#pragma once

#include <QString>
#include <utility>
#include <variant>
#include <vector>

namespace formsift {

// One row of a worksheet as it is handed to a workbook: its 1-based number and the values
// of its cells by 1-based column, each a number or a text that goes in as if typed into
// the cell (see typedCell). A value put where the row has one takes its place.
class WorkbookRow {
public:
    static constexpr int maximumRow = 1048576;
    static constexpr int maximumColumn = 16384;
    static constexpr int maximumTextLength = 32767;

    using Value = std::variant<double, QString>;
    // By column, in ascending order.
    using Cells = std::vector<std::pair<int, Value>>;

    explicit WorkbookRow(int number) : number_(number) {}

    // Throw FormsiftError, leaving the row unchanged, for a cell outside the sheet or a text
    // too long for a cell, as the cell holds it or as it is written (xlsxWrittenLength).
    void setText(int column, const QString &text);
    void setNumber(int column, double number);

    int number() const { return number_; }
    const Cells &cells() const { return cells_; }

private:
    void set(int column, Value value);

    int number_;
    Cells cells_;
};

} // namespace formsift
