#include "platform/spreadsheet/XlsxSheet.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxCellText.h"

#include <algorithm>

namespace formsift {

namespace {

// Whether the text passes the limit for a cell as it is or as it is written. An escape counts
// seven characters, so only a text longer than a seventh of the limit can pass it written.
bool tooLong(const QString &text)
{
    constexpr int limit = XlsxSheet::maximumTextLength;
    return text.size() > limit || (text.size() > limit / 7 && xlsxWrittenLength(text) > limit);
}

} // namespace

void XlsxSheet::set(int row, int column, std::optional<SpreadsheetCell> cell)
{
    if (row < 1 || row > maximumRow || column < 1 || column > maximumColumn)
        throw FormsiftError(QString(), QStringLiteral("单元格(第%1行, 第%2列)超出工作表范围").arg(row).arg(column));
    if (cell && tooLong(cell->text))
        throw FormsiftError(QString(), QStringLiteral("第%1行第%2列的文字超过单元格的上限 %3 个字符")
                                           .arg(row).arg(column).arg(maximumTextLength));
    settle(row);
    // A text read from a document may hold room for more characters than it has (decoding
    // reserves a character per byte); the sheet keeps every text of the run, so at its size.
    if (cell && cell->text.capacity() > cell->text.size())
        cell->text.squeeze();
    const auto found = rows_.find(row);
    if (!cell && found == rows_.end())
        return;
    Row &cells = found != rows_.end() ? found->second : rows_[row];
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const auto &entry, int c) { return entry.first < c; });
    const bool present = at != cells.end() && at->first == column;
    if (cell) {
        if (present)
            at->second = std::move(*cell);
        else
            cells.emplace(at, column, std::move(*cell));
        return;
    }
    if (present)
        cells.erase(at);
    if (cells.empty())
        rows_.erase(row);
}

void XlsxSheet::settle(int row)
{
    if (row == lastRow_)
        return;
    const auto last = rows_.find(lastRow_);
    if (last != rows_.end())
        last->second.shrink_to_fit();
    lastRow_ = row;
}

} // namespace formsift
