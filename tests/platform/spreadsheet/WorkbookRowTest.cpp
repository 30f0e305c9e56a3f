#include "core/FormsiftError.h"
#include "platform/spreadsheet/WorkbookRow.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace formsift;

namespace {

QString refusal(const std::function<void()> &set)
{
    try {
        set();
    } catch (const FormsiftError &error) {
        return error.message();
    }
    return "(none)";
}

// A cell outside the sheet, or a text longer than a cell holds once its leading "'" is gone,
// is refused with its place, and the row stays as it was.
TEST(WorkbookRow, RefusesCellsOutsideTheSheetAndOverlongTexts)
{
    const QString outside = "单元格(第%1行, 第%2列)超出工作表范围";
    const QString tooLong = "第1行第1列的文字超过单元格的上限 32767 个字符";
    const struct {
        int row;
        int column;
        QString text;
        QString refused;
    } cases[] = {
        {0, 1, "x", outside.arg(0).arg(1)},
        {1, 0, "x", outside.arg(1).arg(0)},
        {1, -3, "x", outside.arg(1).arg(-3)},
        {1, 16385, "x", outside.arg(1).arg(16385)},
        {1048577, 1, "x", outside.arg(1048577).arg(1)},
        {1, 1, QString(32768, 'x'), tooLong},
        {1, 1, "'" + QString(32768, 'x'), tooLong},
        {1048576, 16384, "x", "(none)"},
        {1, 1, "'" + QString(32767, 'x'), "(none)"},
    };
    for (const auto &c : cases) {
        WorkbookRow row(c.row);
        EXPECT_EQ(refusal([&] { row.setText(c.column, c.text); }), c.refused) << c.row << "," << c.column;
        EXPECT_EQ(row.cells().size(), c.refused == "(none)" ? 1u : 0u);
    }
    WorkbookRow row(1);
    EXPECT_EQ(refusal([&] { row.setNumber(0, 1.0); }), outside.arg(1).arg(0));
}

} // namespace
