#include "document/TableSignature.h"

#include <QStringView>

#include <algorithm>

namespace formsift {

namespace {

// The first place at or after from where the Latin-1 needle starts, or end.
const QChar *findLatin1(const QChar *from, const QChar *end, QLatin1String needle)
{
    const int length = needle.size();
    for (; end - from >= length; ++from) {
        int i = 0;
        while (i < length && from[i] == QLatin1Char(needle[i]))
            ++i;
        if (i == length)
            return from;
    }
    return end;
}

// Hands the parts of text that stay once the cell contents are removed to keep, in order.
// Removed, scanning from the left, is at each place directly after
// "<td" the shortest run of one or more characters that holds no line feed and is directly
// followed by "</td>"; the scan goes on at the end of each removed run, and where no such run
// ends before the next line feed nothing is removed at that place. This is what removing every
// match of "(?<=<td).+?(?=</td>)" does, in one pass and without a regular expression.
template <typename Keep>
void forEachKeptPart(QStringView text, Keep keep)
{
    static const QLatin1String cellStart("<td");
    static const QLatin1String cellEnd("</td>");
    const QChar *const begin = text.data();
    const QChar *const end = begin + text.size();
    const QChar *copied = begin;
    const QChar *from = begin;
    const QChar *lineEnd = std::find(begin, end, QLatin1Char('\n'));
    for (const QChar *at; (at = findLatin1(from, end, cellStart)) != end;) {
        const QChar *const start = at + cellStart.size();
        const QChar *const close = start == end ? end : findLatin1(start + 1, end, cellEnd);
        if (close == end)
            break;
        if (lineEnd < start)
            lineEnd = std::find(start, end, QLatin1Char('\n'));
        if (lineEnd < close) {
            from = start;
            continue;
        }
        keep(QStringView(copied, start));
        copied = close;
        from = close;
    }
    keep(QStringView(copied, end));
}

QString withoutCellContents(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    forEachKeptPart(text, [&](QStringView part) { kept += part; });
    return kept;
}

} // namespace

QString tableSignature(const TableRows &rows)
{
    QString joined = QStringLiteral("[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral(", ");
        joined += rows[i].markup;
    }
    joined += QLatin1Char(']');
    return withoutCellContents(joined);
}

} // namespace formsift
