/*
 * Checks the map that buildTemplateMap makes from a checked template: for each row with marks, the
 * cells that hold them and their texts. Rows and cells are keyed by their positions from 0, and
 * whatever marks nothing is left out without shifting the rest.
 */
#include "summary/template/TemplateMap.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

TableCell plain(const QString &text)
{
    // Without a nested table, a cell's whole text and its own text are the same.
    return TableCell{text, text};
}

TableRow rowOf(std::vector<TableCell> cells)
{
    TableRow row;
    for (const TableCell &cell : cells)
        row.text += cell.text;
    row.cells = std::move(cells);
    return row;
}

TemplateMap mapOf(const TableRows &rows)
{
    // Problems found by the check are dropped here, so even a template with no marks at all yields
    // a map, an empty one.
    return buildTemplateMap(checkTemplate(rows).form);
}

TEST(TemplateMap, ATemplateWithoutTablesMarksNothing)
{
    EXPECT_TRUE(mapOf({}).empty());
}

TEST(TemplateMap, EmptyRowsAreLeftOutButKeepTheirPositions)
{
    const TableRows rows = {
        rowOf({plain(""), plain("")}),
        rowOf({plain("1"), plain(""), plain("3")}),
        rowOf({plain(""), plain("")}),
        rowOf({plain(""), plain(""), plain(""), plain("7")}),
    };
    EXPECT_EQ(mapOf(rows), (TemplateMap{{1, {{0, "1"}, {2, "3"}}}, {3, {{3, "7"}}}}));
}

TEST(TemplateMap, LabelsAndCellsOfWhiteSpaceMarkNothing)
{
    const TableRows rows = {rowOf({plain("姓名"), plain(" "), plain("3")}), rowOf({plain("备注"), plain("\n")})};
    EXPECT_EQ(mapOf(rows), (TemplateMap{{0, {{2, "3"}}}}));
}

TEST(TemplateMap, ColumnTextsAreKeptAsTheyAre)
{
    const TableRows rows = {rowOf({plain(" 3 "), plain("+3"), plain("3\n")})};
    EXPECT_EQ(mapOf(rows), (TemplateMap{{0, {{0, " 3 "}, {1, "+3"}, {2, "3\n"}}}}));
}

TEST(TemplateMap, ACellHoldingANestedTableIsMarkedOnlyByItsOwnText)
{
    // Outer row: a label, a cell holding a 1x2 nested table marked 16 and 17, a cell
    // with its own mark 5 above a nested table marked 6. The nested rows follow.
    TableRow outer;
    // The row also lists the nested cells, each after the cell that holds them. Cell 1 has no text
    // of its own and is skipped although its whole text shows 16 and 17; cell 4 is marked "5", not
    // "5\n6".
    outer.cells = {plain(""), TableCell{"16\n17", ""}, plain("16"), plain("17"), TableCell{"5\n6", "5"}, plain("6")};
    outer.text = "161756";
    const TableRows rows = {outer, rowOf({plain("16"), plain("17")}), rowOf({plain("6")})};

    EXPECT_EQ(mapOf(rows), (TemplateMap{
                                          {0, {{2, "16"}, {3, "17"}, {4, "5"}, {5, "6"}}},
                                          {1, {{0, "16"}, {1, "17"}}},
                                          {2, {{0, "6"}}},
                                      }));
}

} // namespace
