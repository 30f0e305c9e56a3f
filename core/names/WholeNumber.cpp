/*
 * Parses whole numbers in two steps: readWholeNumber() checks the text and keeps its sign and
 * digits, and toInt() makes an int of them. A number too long for an int is therefore still
 * recognised as a number.
 */
#include "core/names/WholeNumber.h"

#include <QChar>
#include <QVector>
#include <climits>

namespace formsift {

std::optional<int> WholeNumber::toInt() const
{
    int first = 0;
    // Stops before the last digit, so "000" still leaves one zero to read.
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    // INT_MAX has ten digits, so a longer number cannot fit, and ten digits cannot overflow a long
    // long.
    if (digits.size() - first > 10)
        return std::nullopt;
    long long value = 0;
    for (int i = first; i < digits.size(); ++i)
        value = value * 10 + (digits[i].unicode() - '0');
    // The sign goes in before the range check, because -2147483648 fits and 2147483648 does not.
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

std::optional<WholeNumber> readWholeNumber(const QString &text)
{
    // Whole code points, so that a digit stored as a surrogate pair counts as one character.
    const QVector<uint> points = text.toUcs4();
    int begin = 0;
    int end = points.size();
    while (begin < end && QChar::isSpace(points[begin]))
        ++begin;
    while (end > begin && QChar::isSpace(points[end - 1]))
        --end;

    WholeNumber number;
    if (begin < end && (points[begin] == '+' || points[begin] == '-')) {
        number.negative = points[begin] == '-';
        ++begin;
    }
    if (begin == end)
        return std::nullopt;

    bool previousWasDigit = false;
    for (int i = begin; i < end; ++i) {
        const uint c = points[i];
        if (c == '_') {
            // A single underscore stands only between two digits.
            if (!previousWasDigit || i + 1 >= end || !QChar::isDigit(points[i + 1]))
                return std::nullopt;
            previousWasDigit = false;
            continue;
        }
        if (!QChar::isDigit(c))
            return std::nullopt;
        number.digits += QChar('0' + QChar::digitValue(c));
        previousWasDigit = true;
    }
    return number;
}

} // namespace formsift
