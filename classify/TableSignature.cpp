#include "classify/TableSignature.h"

#include <QRegularExpression>

namespace formsift {

namespace {

// "." stops at a line break, "+?" takes the shortest run, and the scan goes on after
// each removed run.
const QRegularExpression &cellContent()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression compiled(QStringLiteral("(?<=<td).+?(?=</td>)"));
        compiled.optimize();
        return compiled;
    }();
    return pattern;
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
    return joined.remove(cellContent());
}

} // namespace formsift
