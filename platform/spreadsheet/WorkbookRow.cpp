#include "platform/spreadsheet/WorkbookRow.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/SpreadsheetCell.h"
#include "platform/spreadsheet/XlsxCellText.h"

#include <algorithm>

namespace formsift {

namespace {

// Whether the text passes the limit for a cell as it is or as it is written. An escape counts
// seven characters, so only a text longer than a seventh of the limit can pass it written.
bool tooLong(const QString &text)
{
    constexpr int limit = WorkbookRow::maximumTextLength;
    return text.size() > limit || (text.size() > limit / 7 && xlsxWrittenLength(text) > limit);
}

} // namespace

void WorkbookRow::setText(int column, const QString &text)
{
    set(column, text);
}

void WorkbookRow::setNumber(int column, double number)
{
    set(column, number);
}

void WorkbookRow::set(int column, Value value)
{
    if (number_ < 1 || number_ > maximumRow || column < 1 || column > maximumColumn)
        throw FormsiftError(QString(), QStringLiteral("单元格(第%1行, 第%2列)超出工作表范围").arg(number_).arg(column));
    if (const QString *text = std::get_if<QString>(&value)) {
        const std::optional<SpreadsheetCell> cell = typedCell(*text);
        if (cell && tooLong(cell->text))
            throw FormsiftError(QString(), QStringLiteral("第%1行第%2列的文字超过单元格的上限 %3 个字符")
                                               .arg(number_).arg(column).arg(maximumTextLength));
    }
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), column,
                                     [](const auto &entry, int c) { return entry.first < c; });
    if (at != cells_.end() && at->first == column)
        at->second = std::move(value);
    else
        cells_.emplace(at, column, std::move(value));
}

} // namespace formsift
