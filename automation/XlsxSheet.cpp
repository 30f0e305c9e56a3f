/*
 * Stores or clears one cell in a sparse map of rows. Both checks come before the first change, so
 * a rejected call leaves the sheet as it was.
 */
#include "automation/XlsxSheet.h"

#include "core/FormsiftError.h"

namespace formsift {

void XlsxSheet::set(int row, int column, std::optional<SpreadsheetCell> cell)
{
    if (row < 1 || row > maximumRow || column < 1 || column > maximumColumn)
        throw FormsiftError(QString(), QStringLiteral("单元格(第%1行, 第%2列)超出工作表范围").arg(row).arg(column));
    if (cell && cell->text.size() > maximumTextLength)
        throw FormsiftError(QString(), QStringLiteral("第%1行第%2列的文字超过单元格的上限 %3 个字符")
                                           .arg(row).arg(column).arg(maximumTextLength));
    if (cell) {
        rows_[row][column] = std::move(*cell);
        return;
    }
    // Looked up with find, because the subscript would create the row just to clear a cell in it.
    const auto found = rows_.find(row);
    if (found == rows_.end())
        return;
    found->second.erase(column);
    if (found->second.empty())
        rows_.erase(found);
}

} // namespace formsift
