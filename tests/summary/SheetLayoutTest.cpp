/*
 * Checks how a template's marks and labels decide the columns of the summary sheet: the header
 * titles, the column of the file names and the row each document goes to. formOf turns a small
 * grid of texts into a template form, withSerial sets the options, and sheetLayout derives the
 * layout from both or throws when the file names have no column left.
 */
#include "core/FormsiftError.h"
#include "summary/template/ColumnNumber.h"
#include "summary/sheet/SheetLayout.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

using Grid = std::vector<std::vector<QString>>;
using Titles = std::map<int, QString>;

// A template form of these cell texts: a column number is a mark, any other text a label.
TemplateForm formOf(const Grid &grid)
{
    TemplateForm form;
    for (int r = 0; r < int(grid.size()); ++r) {
        TableRow row;
        for (int u = 0; u < int(grid[size_t(r)].size()); ++u) {
            const QString &text = grid[size_t(r)][size_t(u)];
            row.cells.push_back(TableCell{text, text});
            // An empty text becomes neither mark nor label, so a row {"", "2"} gives one mark and
            // leaves the form without labels.
            const ColumnNumber number = readColumnNumber(text);
            if (number.reading == ColumnNumber::Reading::Column)
                form.marks.push_back({r, u, number.column, text});
            else if (!text.isEmpty())
                form.labels.push_back({r, u, text});
        }
        form.rows.push_back(row);
    }
    return form;
}

SummaryOptions withSerial(bool serial, bool fileColumn = false)
{
    SummaryOptions options;
    options.addSerial = serial;
    options.addFileColumn = fileColumn;
    return options;
}

TEST(SheetLayout, ALabelledTemplateTitlesEveryColumnItUsesAndAddsTheFileNames)
{
    struct Case {
        const char *what;
        Grid grid;
        bool serial;
        Titles header;
    };
    // In the third case 姓名 stands above the 6, but its row holds a mark too, unlike the grid's
    // header row, and the expected title is the plain 第6列. Of two marks for column 2, the first
    // one's label is the title.
    const Case cases[] = {
        {"labels to the left", {{"姓名", "2", "电话", "5"}}, false, {{2, "姓名"}, {5, "电话"}, {6, "文件名"}}},
        {"a grid's header row above its marked rows",
         {{"姓名", "关系", "工作单位"}, {"3", "4", "7"}, {"8", "9", "10"}},
         false,
         {{3, "姓名"}, {4, "关系"}, {7, "工作单位"}, {8, "姓名"}, {9, "关系"}, {10, "工作单位"}, {11, "文件名"}}},
        {"no label beside or above", {{"姓名", "2"}, {"6"}}, false, {{2, "姓名"}, {6, "第6列"}, {7, "文件名"}}},
        {"the serial number", {{"姓名", "3"}}, true, {{1, "序号"}, {3, "姓名"}, {4, "文件名"}}},
        {"a mark in the serial column", {{"姓名", "1"}}, true, {{1, "姓名"}, {2, "文件名"}}},
        {"two marks of one column", {{"姓名", "2", "别名", "2"}}, false, {{2, "姓名"}, {3, "文件名"}}},
        {"marks out of order", {{"电话", "5", "姓名", "2"}}, false, {{2, "姓名"}, {5, "电话"}, {6, "文件名"}}},
    };
    for (const Case &c : cases) {
        // The options do not ask for file names here, so their column comes from the labels alone.
        const SheetLayout layout = sheetLayout("模板.docx", formOf(c.grid), withSerial(c.serial));
        EXPECT_EQ(layout.header, c.header) << c.what;
        EXPECT_EQ(layout.fileNameColumn, c.header.rbegin()->first) << c.what;
        // The header takes row 1, so document 0 goes to row 2 and document 4 to row 6.
        EXPECT_EQ(layout.documentRow(0), 2) << c.what;
        EXPECT_EQ(layout.documentRow(4), 6) << c.what;
    }
}

TEST(SheetLayout, ALabelLessTemplateHasNoHeaderAndTheFileNamesOnlyWhenAsked)
{
    const TemplateForm form = formOf({{"", "2"}, {"", "7"}});
    for (const bool serial : {false, true}) {
        const SheetLayout plain = sheetLayout("模板.docx", form, withSerial(serial));
        EXPECT_TRUE(plain.header.empty());
        EXPECT_EQ(plain.fileNameColumn, 0);
        EXPECT_EQ(plain.documentRow(0), 1);

        const SheetLayout named = sheetLayout("模板.docx", form, withSerial(serial, true));
        EXPECT_TRUE(named.header.empty());
        // One past the highest mark, 7 + 1 = 8, with or without the serial number.
        EXPECT_EQ(named.fileNameColumn, 8);
        EXPECT_EQ(named.documentRow(0), 1);
    }
    // With no mark at all the serial number still holds column 1, so the file names go to column
    // 2.
    EXPECT_EQ(sheetLayout("模板.docx", formOf({{""}}), withSerial(true, true)).fileNameColumn, 2);
}

TEST(SheetLayout, AFileNameColumnBeyondTheSheetRefusesTheTemplate)
{
    const QString message = "/t/模板.docx: 模板用到了工作表的最后一列 (第16384列), 文件名列没有位置";
    const auto refusal = [](const Grid &grid, const SummaryOptions &options) {
        try {
            sheetLayout("/t/模板.docx", formOf(grid), options);
        } catch (const FormsiftError &error) {
            return error.message();
        }
        return QString("(none)");
    };
    EXPECT_EQ(refusal({{"备注", "16384"}}, withSerial(false)), message);
    EXPECT_EQ(refusal({{"", "16384"}}, withSerial(false, true)), message);
    // The last column may be marked as long as no file names follow it; with labels they always
    // do, so 16383 is the highest mark that fits.
    EXPECT_EQ(refusal({{"", "16384"}}, withSerial(false)), "(none)");
    EXPECT_EQ(refusal({{"备注", "16383"}}, withSerial(false)), "(none)");
}

} // namespace
