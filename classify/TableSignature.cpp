#include "classify/TableSignature.h"

#include <QStringView>

namespace formsift {

namespace {

const QString cellStart = QStringLiteral("<td");
const QString cellEnd = QStringLiteral("</td>");

// Removes, scanning from the left, at each place directly after "<td" the shortest run of
// one or more characters that holds no line feed and is directly followed by "</td>"; the
// scan goes on at the end of each removed run, and where no such run ends before the next
// line feed nothing is removed at that place. This is what removing every match of
// "(?<=<td).+?(?=</td>)" does, in one pass and without a regular expression.
QString withoutCellContents(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    int copied = 0;
    int from = 0;
    int lineEnd = text.indexOf(QLatin1Char('\n'));
    for (int at; (at = text.indexOf(cellStart, from)) >= 0;) {
        const int start = at + int(cellStart.size());
        const int end = text.indexOf(cellEnd, start + 1);
        if (end < 0)
            break;
        if (lineEnd >= 0 && lineEnd < start)
            lineEnd = text.indexOf(QLatin1Char('\n'), start);
        if (lineEnd >= 0 && lineEnd < end) {
            from = start;
            continue;
        }
        kept += QStringView(text).mid(copied, start - copied);
        copied = end;
        from = end;
    }
    kept += QStringView(text).mid(copied);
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

QString rowSignature(const TableRow &row)
{
    return withoutCellContents(QLatin1Char('[') + row.markup + QLatin1Char(']'));
}

} // namespace formsift
