/*
 * Recognises and rewrites the values that get special treatment in the sheet. The pattern's three
 * groups are the year, month and day that formatDate joins with dots.
 */
#include "summary/sheet/ValueRules.h"

#include "core/names/WholeNumber.h"

namespace formsift {

namespace {

// The group filled on the left with "0" to at least two characters.
QString twoDigits(const QString &group)
{
    // Counted in code points, since a digit outside the basic plane takes two QChars and would
    // pass for two digits.
    const int characters = group.toUcs4().size();
    return characters >= 2 ? group : QString(2 - characters, QLatin1Char('0')) + group;
}

} // namespace

QRegularExpression datePattern()
{
    return QRegularExpression(QStringLiteral("(\\d{2,4})\\D*(\\d{0,2})\\D*(\\d{0,2})"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

QString formatDate(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return text;
    const QString year = match.captured(1);
    const QString month = twoDigits(match.captured(2));
    const QString day = match.captured(3);
    // An empty third group means no day was found: "2023年5月" gives "2023.05", while "2023年5月1日"
    // gives "2023.05.01".
    if (day.isEmpty())
        return year + QLatin1Char('.') + month;
    return year + QLatin1Char('.') + month + QLatin1Char('.') + twoDigits(day);
}

bool isWholeNumber(const QString &text)
{
    return readWholeNumber(text).has_value();
}

} // namespace formsift
