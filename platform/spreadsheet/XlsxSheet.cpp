#include "platform/spreadsheet/XlsxSheet.h"

#include "core/FormsiftError.h"

namespace formsift {

namespace {

std::optional<SpreadsheetCell> cellOf(const WorkbookRow::Value &value)
{
    if (const double *number = std::get_if<double>(&value))
        return numberCell(*number);
    std::optional<SpreadsheetCell> cell = typedCell(std::get<QString>(value));
    // A text read from a document may hold room for more characters than it has (decoding
    // reserves a character per byte); the sheet keeps every text of the run, so at its size.
    if (cell && cell->text.capacity() > cell->text.size())
        cell->text.squeeze();
    return cell;
}

} // namespace

void XlsxSheet::take(const WorkbookRow &row)
{
    if (row.number() <= lastRow_)
        throw FormsiftError(QString(), QStringLiteral("第%1行不在已有的第%2行之后").arg(row.number()).arg(lastRow_));
    Row cells;
    cells.reserve(row.cells().size());
    for (const auto &[column, value] : row.cells()) {
        if (std::optional<SpreadsheetCell> cell = cellOf(value))
            cells.emplace_back(column, std::move(*cell));
    }
    lastRow_ = row.number();
    if (!cells.empty())
        rows_.emplace_back(row.number(), std::move(cells));
}

} // namespace formsift
