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

// The columns a list of them names, such as the date columns a user gives: the text is
// split at every separator and each piece read by the whole-number rule (white space at
// both ends left out), in order. Nullopt when a piece is not a whole number, an empty
// piece and an empty text included. Throws FormsiftError, naming no file, with
// outOfRangeReason of the piece, trimmed, when a piece is a whole number outside the
// columns. The first piece that names no column decides which.
std::optional<QList<int>> readColumnList(const QString &text, QChar separator);

} // namespace formsift
