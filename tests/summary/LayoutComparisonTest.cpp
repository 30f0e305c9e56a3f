/*
 * Checks how far a filled-in form must keep the shape of its template. Each case writes a template
 * and a document as .docx files, reads both back into table rows, builds the map from the
 * template's rows and asks for the first row whose layout differs. Cells and nested tables make up
 * that layout; the text in them does not count, nor does what follows the last marked row. Rows
 * count from 0, and those of a nested table come after the row that holds it.
 */
#include "summary/rows/LayoutComparison.h"

#include "document/ReadTableRows.h"
#include "summary/template/TemplateMap.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The template marks rows 1 and 2; rows 0 and 3 hold no mark.
const QByteArray modelBody = table({row({""}), row({"", "2"}), row({"", "3"}), row({"", ""})});

// A cell of the given WordprocessingML, and a row of such cells.
QByteArray cellOf(const QByteArray &content)
{
    // The content goes in as it stands, so callers end it with a paragraph, which WordprocessingML
    // wants last in a cell.
    return "<w:tc>" + content + "</w:tc>";
}

QByteArray rowOf(const QByteArray &cells)
{
    return "<w:tr>" + cells + "</w:tr>";
}

// A form whose second cell of row 1 holds a nested table followed by a statement; the
// template below has the statement deleted and marks a nested cell and a cell after the
// nested row. Its rows: 0, 1 (the row holding the nested table), 2 (the nested row), 3.
QByteArray statementForm(const QByteArray &holder, const QByteArray &lastRow = row({"签名", ""}))
{
    // The holder becomes the whole second cell of row 1, so a case can change the nested table and
    // the text around it while the other rows stay alike.
    return table({row({"姓名", ""}), rowOf(cell("声明") + cellOf(holder)), lastRow});
}

// The marks are 3 in nested row 2 and 4 in row 3, so the comparison runs through row 3 here, one
// row further than with modelBody.
const QByteArray nestedModelBody = statementForm(para("") + table({row({"3", ""})}) + para(""), row({"", "4"}));

struct LayoutCase {
    const char *name;
    QByteArray body;
    // Counted from 0; nullopt when nothing differs up to the last marked row.
    std::optional<int> differing;
    // Comes last so that a case can leave it out and be compared with modelBody.
    QByteArray model = modelBody;
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

class FirstDifferingRow : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(FirstDifferingRow, ComparesRowsUpToTheLastMarkedOne)
{
    TempFolder folder;
    // Both sides go through the same writer and reader, so their rows are numbered alike.
    const TableRows model = readTableRows(writeDocx(folder.file("model.docx"), GetParam().model));
    const TableRows document = readTableRows(writeDocx(folder.file("copy.docx"), GetParam().body));

    const TemplateMap map = buildTemplateMap(checkTemplate(model).form);
    EXPECT_EQ(TemplateLayout(model, map).firstDifferingRow(document), GetParam().differing);
}

// A change inside a nested table is reported at the row holding it: an added nested cell or row
// gives 1, though the nested rows begin at 2. The nested rows still count in the numbering, which
// is why the date row added after one gives 3. A document that ends early differs at the first row
// it lacks: with rows 0 and 1 only, that is 2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstDifferingRow,
    ::testing::Values(
        LayoutCase{"SameLayoutOtherText", table({row({"表"}), row({"姓名", "张伟"}), row({"性别", "男"}), row({"备注", "无"})}),
                   std::nullopt},
        LayoutCase{"RowAddedBeforeAMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟"}), row({"曾用名", "张三", "李四"}), row({"性别", "男"}), row({"备注", ""})}),
                   2},
        LayoutCase{"CellAddedInAMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟", "x"}), row({"性别", "男"}), row({"备注", ""})}), 1},
        LayoutCase{"NestedTableInAMarkedCell",
                   table({row({"表"}), QByteArray("<w:tr>") + cell("姓名") + "<w:tc>" + table({row({"张", "伟"})}) + para("")
                              + "</w:tc></w:tr>",
                          row({"性别", "男"}), row({"备注", ""})}),
                   1},
        LayoutCase{"DiffersOnlyAfterTheLastMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟"}), row({"性别", "男"}), row({"备注", "a", "b"}), row({"附加"})}),
                   std::nullopt},
        LayoutCase{"EndsBeforeTheLastMarkedRow", table({row({"表"}), row({"姓名", "张伟"})}), 2},
        LayoutCase{"NoTables", para("只有文字"), 0},
        // Text in and around a nested table is content, whatever stands after it.
        LayoutCase{"TextAfterANestedTable",
                   statementForm(table({row({"3", ""})}) + para("以上情况属实")), std::nullopt, nestedModelBody},
        LayoutCase{"TextAroundAndInANestedTable",
                   statementForm(para("本人承诺：") + table({row({"张", "伟"})}) + para("以上情况属实") + para("签字：")),
                   std::nullopt, nestedModelBody},
        LayoutCase{"TextAfterATableNestedTwoDeep",
                   statementForm(table({rowOf(cellOf(table({row({"甲"})}) + para("乙")) + cell(""))}) + para("丙")),
                   std::nullopt,
                   statementForm(table({rowOf(cellOf(table({row({"3"})}) + para("")) + cell(""))}) + para(""),
                                 row({"", "4"}))},
        LayoutCase{"CellAddedInANestedRow", statementForm(table({row({"张", "伟", "x"})}) + para("以上情况属实")), 1,
                   nestedModelBody},
        LayoutCase{"RowAddedToANestedTable",
                   statementForm(table({row({"张", "伟"}), row({"", ""})}) + para("以上情况属实")), 1, nestedModelBody},
        LayoutCase{"NestedTableTakenOut", statementForm(para("以上情况属实")), 1, nestedModelBody},
        LayoutCase{"NestedTableAddedInAnotherCell",
                   table({rowOf(cell("姓名") + cellOf(table({row({"张"})}) + para(""))),
                          rowOf(cell("声明") + cellOf(table({row({"3", ""})}) + para("以上情况属实"))), row({"签名", ""})}),
                   0, nestedModelBody},
        LayoutCase{"RowAddedAfterTheNestedRow",
                   table({row({"姓名", ""}), rowOf(cell("声明") + cellOf(table({row({"3", ""})}) + para("以上情况属实"))),
                          row({"日期", "", ""}), row({"签名", ""})}),
                   3, nestedModelBody}),
    [](const ::testing::TestParamInfo<LayoutCase> &test) { return std::string(test.param.name); });
