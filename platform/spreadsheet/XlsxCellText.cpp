#include "platform/spreadsheet/XlsxCellText.h"

namespace formsift {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Whether the text at i is "_x" + four hex digits + "_".
bool escapeFormAt(const QString &text, int i)
{
    if (i + 7 > text.size() || text[i] != QLatin1Char('_') || text[i + 1] != QLatin1Char('x')
        || text[i + 6] != QLatin1Char('_'))
        return false;
    for (int d = i + 2; d < i + 6; ++d) {
        if (!isHexDigit(text[d]))
            return false;
    }
    return true;
}

// Whether the code unit at i must be escaped here: XML 1.0 does not allow it and the writer
// does not escape it.
bool needsEscapeAt(const QString &text, int i)
{
    const char16_t c = text[i].unicode();
    if (c == 0 || c == 0xFFFE || c == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(c))
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

bool isPlain(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (needsEscapeAt(text, i) || escapeFormAt(text, i))
            return false;
    }
    return true;
}

// "_x" + the unit's four upper-case hex digits + "_".
void appendEscape(QString &out, char16_t unit)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1String("_x");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(digits[(unit >> shift) & 0xF]);
    out += QLatin1Char('_');
}

} // namespace

QByteArray xlsxCellText(const QString &text)
{
    if (isPlain(text))
        return text.toUtf8();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        if (escapeFormAt(text, i))
            escaped += QLatin1String("_x005F_");
        else if (needsEscapeAt(text, i))
            appendEscape(escaped, text[i].unicode());
        else
            escaped += text[i];
    }
    return escaped.toUtf8();
}

int xlsxWrittenLength(const QString &text)
{
    constexpr int escapeLength = 7;
    int length = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (escapeFormAt(text, i) || needsEscapeAt(text, i)) {
            length += escapeLength;
            continue;
        }
        // A high surrogate that is not escaped begins a pair.
        if (text[i].isHighSurrogate())
            ++i;
        ++length;
    }
    return length;
}

} // namespace formsift
