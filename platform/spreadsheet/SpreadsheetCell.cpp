#include "platform/spreadsheet/SpreadsheetCell.h"

#include <QVector>
#include <algorithm>
#include <iterator>

namespace formsift {

namespace {

// Digits after the point a number format can show.
constexpr int maximumDecimals = 30;
// Digits a number cell keeps exactly.
constexpr int maximumSignificantDigits = 15;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number cell for a plain decimal number of at most 15 significant digits, shown
// with as many decimals as typed; nullopt for any other text.
std::optional<SpreadsheetCell> plainDecimal(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int wholeBegin = negative ? 1 : 0;
    int point = wholeBegin;
    while (point < text.size() && isAsciiDigit(text[point]))
        ++point;
    const int wholeDigits = point - wholeBegin;
    if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeBegin] == QLatin1Char('0')))
        return std::nullopt;

    int decimals = 0;
    if (point < text.size()) {
        if (text[point] != QLatin1Char('.'))
            return std::nullopt;
        for (int i = point + 1; i < text.size(); ++i) {
            if (!isAsciiDigit(text[i]))
                return std::nullopt;
        }
        decimals = text.size() - point - 1;
        if (decimals == 0 || decimals > maximumDecimals)
            return std::nullopt;
    }

    // Significant digits run from the first non-zero digit to the last digit typed,
    // trailing zeros included, since the format shows them.
    int firstNonZero = wholeBegin;
    while (firstNonZero < text.size()
           && (text[firstNonZero] == QLatin1Char('0') || text[firstNonZero] == QLatin1Char('.')))
        ++firstNonZero;
    if (firstNonZero == text.size()) {
        if (negative)
            return std::nullopt;
    } else {
        const int significant = text.size() - firstNonZero - (firstNonZero < point && decimals > 0 ? 1 : 0);
        if (significant > maximumSignificantDigits)
            return std::nullopt;
    }

    SpreadsheetCell cell;
    cell.kind = SpreadsheetCell::Kind::Number;
    cell.number = text.toDouble();
    cell.decimals = decimals;
    return cell;
}

SpreadsheetCell textCell(const QString &text)
{
    SpreadsheetCell cell;
    cell.text = text;
    return cell;
}

struct Range {
    uint first;
    uint last;
};

// The East Asian wide and full-width blocks.
constexpr Range wideRanges[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

bool isWide(uint c)
{
    const auto range = std::upper_bound(std::begin(wideRanges), std::end(wideRanges), c,
                                        [](uint value, const Range &r) { return value < r.first; });
    return range != std::begin(wideRanges) && c <= std::prev(range)->last;
}

// Each character of the line counts once, or twice when it is wide; a surrogate pair is
// one character, a surrogate without its pair one narrow character.
int lineWidth(QStringView line)
{
    int width = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        uint c = line[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

} // namespace

bool SpreadsheetCell::wraps() const
{
    return kind == Kind::Text && text.contains(QLatin1Char('\n'));
}

int SpreadsheetCell::displayWidth() const
{
    if (kind == Kind::Number)
        return decimals < 0 ? QString::number(number, 'g', maximumSignificantDigits).size()
                            : QString::number(number, 'f', decimals).size();
    int widest = 0;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        widest = std::max(widest, lineWidth(QStringView(text).mid(start, end - start)));
        start = end + 1;
    }
    return widest;
}

std::optional<SpreadsheetCell> typedCell(const QString &text)
{
    if (text.startsWith(QLatin1Char('\''))) {
        if (text.size() == 1)
            return std::nullopt;
        return textCell(text.mid(1));
    }
    if (text.isEmpty())
        return std::nullopt;
    if (auto number = plainDecimal(text))
        return number;
    return textCell(text);
}

SpreadsheetCell numberCell(double number)
{
    SpreadsheetCell cell;
    cell.kind = SpreadsheetCell::Kind::Number;
    cell.number = number;
    return cell;
}

int displayWidth(const QString &line)
{
    return lineWidth(line);
}

} // namespace formsift
