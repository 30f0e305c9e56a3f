/*
 * Reads column numbers singly or as a list and words the reason when a text names none. The list
 * reader hands each piece to readColumnNumber and stops at the first refusal, keeping the piece
 * and its reading for the message.
 */
#include "summary/template/ColumnNumber.h"

#include "core/names/WholeNumber.h"

#include <QRegularExpression>

namespace formsift {

ColumnNumber readColumnNumber(const QString &text)
{
    const std::optional<WholeNumber> number = readWholeNumber(text);
    if (!number)
        return {ColumnNumber::Reading::NotAWholeNumber};
    // A whole number too large for int has no value here and counts as out of range, just as 0 and
    // 16385 do.
    const std::optional<int> value = number->toInt();
    if (!value || *value < 1 || *value > lastColumn)
        return {ColumnNumber::Reading::OutOfRange};
    return {ColumnNumber::Reading::Column, *value};
}

QString outOfRangeReason(const QString &text)
{
    return QStringLiteral("“%1”超出列号范围 1–%2").arg(text).arg(lastColumn);
}

QString RefusedColumn::reason() const
{
    if (reading == ColumnNumber::Reading::OutOfRange)
        return outOfRangeReason(piece);
    return QStringLiteral("“%1”不是列号").arg(piece);
}

ColumnList readColumnList(const QString &text)
{
    // With Unicode properties, \s also matches the full-width space; "3，5," gives 3 and 5.
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    ColumnList list;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        const ColumnNumber number = readColumnNumber(piece);
        if (number.reading != ColumnNumber::Reading::Column) {
            // Columns read before the refused piece are dropped, so no caller gets half a list.
            list.columns.clear();
            list.refused = RefusedColumn{piece, number.reading};
            return list;
        }
        list.columns << number.column;
    }
    return list;
}

} // namespace formsift
