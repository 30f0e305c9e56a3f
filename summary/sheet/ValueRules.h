#pragma once

#include <QRegularExpression>
#include <QString>

namespace formsift {

// The date: a year of two to four digits, then a month and a day of up to two digits
// each, anything but digits between them; digits of any script.
QRegularExpression datePattern();

// The first date the pattern finds in the text, as "Y.MM.DD", or "Y.MM" when it has no
// day; month and day filled on the left with "0" to two digits. The text unchanged when
// the pattern finds nothing.
QString formatDate(const QString &text, const QRegularExpression &pattern);

// Whether the text reads as a whole number.
bool isWholeNumber(const QString &text);

} // namespace formsift
