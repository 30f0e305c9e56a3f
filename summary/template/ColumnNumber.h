#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace formsift {

// A worksheet's columns, A to XFD.
constexpr int lastColumn = 16384;

// A text read as a worksheet column by the whole-number rule.
struct ColumnNumber {
    enum class Reading {
        Column,          // a whole number from 1 to lastColumn
        OutOfRange,      // a whole number outside them, however large
        NotAWholeNumber, // no whole number at all
    };
    Reading reading = Reading::NotAWholeNumber;
    int column = 0; // the column when reading is Column
};

ColumnNumber readColumnNumber(const QString &text);

// Why a whole number outside the columns names none, the text quoted as given:
// "“0”超出列号范围 1–16384".
QString outOfRangeReason(const QString &text);

// A piece of a list of columns that names no column.
struct RefusedColumn {
    QString piece;
    ColumnNumber::Reading reading = ColumnNumber::Reading::NotAWholeNumber; // OutOfRange or NotAWholeNumber

    // Why the piece names no column: "“3列”不是列号", or outOfRangeReason of the piece.
    QString reason() const;
};

// The columns of a list of them, or the first piece that names none.
struct ColumnList {
    QList<int> columns; // in order; empty when a piece was refused
    std::optional<RefusedColumn> refused;
};

// The columns a list of them names, such as the date columns a user gives: commas of
// either width (",", "，"), white space and line breaks all separate the pieces, empty
// pieces (a blank line, a comma at the end) are left out, and each piece is read by the
// whole-number rule, in order. The first piece that names no column refuses the list. A
// text without any piece gives no columns and refuses nothing.
ColumnList readColumnList(const QString &text);

} // namespace formsift
