/*
 * Reads column numbers from text, singly or as a separated list, and tells text that is no whole
 * number from a number outside 1 to lastColumn.
 */
#include "summary/ColumnNumber.h"

#include "core/FormsiftError.h"
#include "core/names/WholeNumber.h"

namespace formsift {

ColumnNumber readColumnNumber(const QString &text)
{
    const std::optional<WholeNumber> number = readWholeNumber(text);
    if (!number)
        return {ColumnNumber::Reading::NotAWholeNumber};
    const std::optional<int> value = number->toInt();
    // A number too large for int has no value here and counts as out of range, as 0 does.
    if (!value || *value < 1 || *value > lastColumn)
        return {ColumnNumber::Reading::OutOfRange};
    return {ColumnNumber::Reading::Column, *value};
}

QString outOfRangeReason(const QString &text)
{
    return QStringLiteral("“%1”超出列号范围 1–%2").arg(text).arg(lastColumn);
}

std::optional<QList<int>> readColumnList(const QString &text, QChar separator)
{
    QList<int> columns;
    for (const QString &piece : text.split(separator)) {
        const ColumnNumber number = readColumnNumber(piece);
        // Pieces are judged from left to right, so the first bad one decides: "x,0" split at the
        // comma gives nullopt, while "0,x" throws for the 0.
        if (number.reading == ColumnNumber::Reading::NotAWholeNumber)
            return std::nullopt;
        if (number.reading == ColumnNumber::Reading::OutOfRange)
            throw FormsiftError(QString(), outOfRangeReason(piece.trimmed()));
        columns << number.column;
    }
    return columns;
}

} // namespace formsift
