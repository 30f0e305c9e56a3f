// Which rows and cells a document has, in which order, and how their markup is written.
#include "ReadBody.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace formsift::test {
namespace {

// The cells are a flat list: those of a nested table come right after the cell that holds it, so
// there can be more entries than the row has columns.
QStringList cellTexts(const TableRow &row)
{
    QStringList texts;
    for (const TableCell &cell : row.cells)
        texts << cell.text;
    return texts;
}

QStringList rowTexts(const TableRows &rows)
{
    QStringList texts;
    for (const TableRow &row : rows)
        texts << row.text;
    return texts;
}

TEST(TableStructure, DocumentWithoutTablesHasNoRows)
{
    EXPECT_TRUE(readBody(para("just a letter") + "<w:sectPr/>").empty());
    EXPECT_TRUE(readBody("").empty());
}

// A row's text is its cells' texts run together with no separator, "a" and "b" giving "ab"; the
// paragraph between the tables yields no row.
TEST(TableStructure, TablesRowsAndCellsInDocumentOrder)
{
    const TableRows rows = readBody(table({row({"a", "b"}), row({"c"})}) + para("between") + table({row({"d", "e", "f"})}));
    EXPECT_EQ(rowTexts(rows), QStringList({"ab", "c", "def"}));
    EXPECT_EQ(cellTexts(rows[2]), QStringList({"d", "e", "f"}));
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td>a</td><td>b</td></tr>"));
}

// Dropping the empty row would shift the index of the rows after it.
TEST(TableStructure, EmptyRowStillCounts)
{
    const TableRows rows = readBody(table({row({"x"}), row({"", ""}), row({"y"})}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].text, QString());
    EXPECT_EQ(cellTexts(rows[1]), QStringList({"", ""}));
    EXPECT_EQ(rows[1].markup, QStringLiteral("<tr><td></td><td></td></tr>"));
}

TEST(TableStructure, NestedTableRowsFollowTheRowThatHoldsThem)
{
    const QByteArray nested = table({row({"n1", "n2"}), row({"n3", "n4"})});
    // The middle row is written out by hand because its second cell mixes paragraphs with a table.
    const TableRows rows = readBody(table({
        row({"head"}),
        "<w:tr>" + cell("outer") + "<w:tc>" + para("before") + nested + para("after") + "</w:tc>" + cell("last") + "</w:tr>",
        row({"tail"}),
    }));
    // The nested text is read twice: once inside the outer row, a line per cell, and again as rows
    // of its own, placed before "tail".
    EXPECT_EQ(rowTexts(rows), QStringList({"head", "outerbefore\nn1\nn2\nn3\nn4\nafterlast", "n1n2", "n3n4", "tail"}));
    const TableRow &outer = rows[1];
    EXPECT_EQ(cellTexts(outer), QStringList({"outer", "before\nn1\nn2\nn3\nn4\nafter", "n1", "n2", "n3", "n4", "last"}));
    // ownText leaves out the nested table, whereas text includes it; for a cell without one the
    // two are equal.
    EXPECT_EQ(outer.cells[1].ownText, QStringLiteral("before\nafter"));
    EXPECT_EQ(outer.cells[0].ownText, QStringLiteral("outer"));
    // The break between paragraphs is written as &#10;, and here one stands before "after" but
    // none before the nested table.
    EXPECT_EQ(outer.markup, QStringLiteral("<tr><td>outer</td><td>before<table><tr><td>n1</td><td>n2</td></tr>"
                                           "<tr><td>n3</td><td>n4</td></tr></table>&#10;after</td><td>last</td></tr>"));
    EXPECT_EQ(rows[2].markup, QStringLiteral("<tr><td>n1</td><td>n2</td></tr>"));
}

// Empty paragraphs add no line breaks, so the text stays empty and the markup has no &#10; around
// the nested table.
TEST(TableStructure, CellOfANestedTableWithOnlyEmptyParagraphsAroundIt)
{
    const TableRows rows = readBody(table({"<w:tr><w:tc><w:p/>" + table({row({"", ""})}) + "<w:p/></w:tc></w:tr>"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, QString());
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td><table><tr><td></td><td></td></tr></table></td></tr>"));
}

// A vertically merged cell keeps a td in each row it covers, empty in the continuing row, and no
// rowspan is written; the width is repeated from each cell's own gridSpan.
TEST(TableStructure, MergedCellsAreOneTdEachWithColspanFromGridSpan)
{
    const TableRows rows = readBody(table({
        "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/><w:vMerge w:val=\"restart\"/></w:tcPr>" + para("wide")
            + "</w:tc>" + cell("x") + "</w:tr>",
        "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/><w:vMerge/></w:tcPr><w:p/></w:tc>" + cell("y") + "</w:tr>",
    }));
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td colspan=\"2\">wide</td><td>x</td></tr>"));
    EXPECT_EQ(rows[1].markup, QStringLiteral("<tr><td colspan=\"2\"></td><td>y</td></tr>"));
    EXPECT_EQ(cellTexts(rows[1]), QStringList({"", "y"}));
}

// The wrappers stand around the table, around single rows and around single cells; at each level
// they are read through and add no row or cell of their own.
TEST(TableStructure, ContentControlsAndCustomXmlAroundTablesRowsAndCells)
{
    const TableRows rows = readBody(
        "<w:sdt><w:sdtPr><w:alias w:val=\"t\"/></w:sdtPr><w:sdtContent><w:tbl>"
        "<w:sdt><w:sdtContent>" + row({"r1"}) + "</w:sdtContent></w:sdt>"
        "<w:customXml w:element=\"rowWrap\">" + row({"r2"}) + "</w:customXml>"
        "<w:tr><w:sdt><w:sdtPr><w:id w:val=\"3\"/></w:sdtPr><w:sdtContent>" + cell("c1") + "</w:sdtContent></w:sdt>"
        "<w:customXml w:element=\"cellWrap\">" + cell("c2") + "</w:customXml></w:tr>"
        "</w:tbl></w:sdtContent></w:sdt>");
    EXPECT_EQ(rowTexts(rows), QStringList({"r1", "r2", "c1c2"}));
    EXPECT_EQ(rows[2].markup, QStringLiteral("<tr><td>c1</td><td>c2</td></tr>"));
}

// Deleted rows and cells vanish and inserted ones read like ordinary ones: four rows are written
// and three come back, the last with two of its three cells.
TEST(TableStructure, TrackedRowAndCellChangesReadAsAccepted)
{
    const TableRows rows = readBody(table({
        row({"kept"}),
        "<w:tr><w:trPr><w:del w:id=\"1\" w:author=\"a\"/></w:trPr>" + cell("deleted row") + "</w:tr>",
        "<w:tr><w:trPr><w:ins w:id=\"2\" w:author=\"a\"/></w:trPr>" + cell("inserted row") + "</w:tr>",
        "<w:tr>" + cell("a") + "<w:tc><w:tcPr><w:cellDel w:id=\"3\" w:author=\"a\"/></w:tcPr>" + para("deleted cell")
            + "</w:tc><w:tc><w:tcPr><w:cellIns w:id=\"4\" w:author=\"a\"/></w:tcPr>" + para("inserted cell") + "</w:tc></w:tr>",
    }));
    EXPECT_EQ(rowTexts(rows), QStringList({"kept", "inserted row", "ainserted cell"}));
    EXPECT_EQ(rows[2].cells.size(), 2u);
}

TEST(TableStructure, LegacyHorizontalMergesReadAsOneCell)
{
    // A span of 1 writes no gridSpan at all, so the reader has to count such a cell as one column.
    const auto mergedCell = [](const char *merge, int span, const QString &text) {
        return "<w:tc><w:tcPr>" + (span > 1 ? "<w:gridSpan w:val=\"" + QByteArray::number(span) + "\"/>" : QByteArray())
               + QByteArray(merge) + "</w:tcPr>" + para(text) + "</w:tc>";
    };
    const TableRows rows = readBody(table({
        "<w:tr>" + mergedCell("<w:hMerge w:val=\"restart\"/>", 2, "a") + mergedCell("<w:hMerge w:val=\"continue\"/>", 1, "b")
            + mergedCell("<w:hMerge/>", 1, "") + mergedCell("<w:hMerge w:val=\"continue\"/>", 1, "c") + cell("d")
            + mergedCell("<w:hMerge w:val=\"restart\"/>", 1, "e") + "</w:tr>",
        // A continuation with no merge to continue stands alone; a nested merge leaves the outer row alone.
        "<w:tr>" + mergedCell("<w:hMerge w:val=\"continue\"/>", 1, "f") + cell("f2") + mergedCell("<w:hMerge/>", 1, "f3")
            + "<w:tc><w:tcPr><w:hMerge w:val=\"restart\"/></w:tcPr>"
            + table({"<w:tr>" + mergedCell("<w:hMerge w:val=\"restart\"/>", 1, "g") + mergedCell("<w:hMerge/>", 1, "h") + "</w:tr>"})
            + "<w:p/></w:tc>" + mergedCell("<w:hMerge w:val=\"continue\"/>", 1, "i") + "</w:tr>",
    }));
    ASSERT_EQ(rows.size(), 3u);
    // The spans add up, 2 + 1 + 1 + 1 = 5, and the empty third cell adds no line to the text. The
    // plain cell "d" ends the merge, and the second restart opens a new one for "e".
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td colspan=\"5\">a&#10;b&#10;c</td><td>d</td><td>e</td></tr>"));
    EXPECT_EQ(cellTexts(rows[0]), QStringList({"a\nb\nc", "d", "e"}));
    // "f" follows nothing and "f3" follows a plain cell, so both stay separate. The outer restart
    // cell takes in "i" after its nested "g" and "h", and the merged nested cell is then listed
    // once.
    EXPECT_EQ(cellTexts(rows[1]), QStringList({"f", "f2", "f3", "g\nh\ni", "g\nh"}));
    // The paragraph of the holding cell itself is empty, so its own text comes from the continuing
    // cell alone.
    EXPECT_EQ(rows[1].cells[3].ownText, QStringLiteral("i"));
    EXPECT_EQ(rows[2].markup, QStringLiteral("<tr><td colspan=\"2\">g&#10;h</td></tr>"));
}

// A text box holding a table, anchored in a paragraph, written with both branches.
QByteArray anchoredTextBox(const QByteArray &content)
{
    // The content is put in twice, once for Choice and once for Fallback, as alternatives for the
    // same box. The tests expect it once, so a reader that took both branches would show every
    // boxed text and row double.
    return "<w:p><w:r><w:t>anchor</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>"
           "<wp:anchor><wps:wsp><wps:txbx><w:txbxContent>" + content + "</w:txbxContent></wps:txbx></wps:wsp></wp:anchor>"
           "</w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>" + content
           + "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>";
}

TEST(TableStructure, TextBoxInACellBelongsToThatCellAndItsTableRowsFollowTheCellsRow)
{
    const QByteArray box = para("boxed") + table({row({"b1", "b2"})});
    const TableRows rows = readBody(table({"<w:tr><w:tc>" + anchoredTextBox(box) + "</w:tc>" + cell("next") + "</w:tr>",
                                           row({"after"})}));
    // The box counts as part of the cell its paragraph is in: its text follows "anchor" there, and
    // its table is treated like a nested one, with its row ahead of "after".
    EXPECT_EQ(rowTexts(rows), QStringList({"anchor\nboxed\nb1\nb2next", "b1b2", "after"}));
    EXPECT_EQ(cellTexts(rows[0]), QStringList({"anchor\nboxed\nb1\nb2", "b1", "b2", "next"}));
    EXPECT_EQ(rows[0].cells[0].ownText, QStringLiteral("anchor\nboxed"));
}

TEST(TableStructure, TableInATextBoxOutsideTablesIsATableOfItsOwn)
{
    // The box's row comes first because its anchor precedes the body table; the anchor's own text
    // is outside any table and gives no row.
    const TableRows rows = readBody(anchoredTextBox(table({row({"in box"})})) + table({row({"body"})}));
    EXPECT_EQ(rowTexts(rows), QStringList({"in box", "body"}));
}

TEST(TableStructure, FilledCopiesOfOneFormHaveOneMarkupOnceCellContentsAreRemoved)
{
    // The blank form and a filled copy, with Word's usual differences: other row heights,
    // runs split elsewhere, breaks and tabs in the answers.
    const TableRows blank = readBody(table({
        "<w:tr><w:trPr><w:trHeight w:val=\"400\"/></w:trPr>" + cell("Name") + "<w:tc><w:p/></w:tc></w:tr>",
        "<w:tr>" + cell("Notes") + "<w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p/></w:tc></w:tr>",
    }));
    // The row height differs on purpose: row tags survive the stripping below, so a height written
    // into them would set the two copies apart.
    const TableRows filled = readBody(table({
        "<w:tr><w:trPr><w:trHeight w:val=\"812\"/></w:trPr>" + cell("Name")
            + "<w:tc><w:p><w:r><w:t>Li</w:t></w:r><w:r><w:t xml:space=\"preserve\"> Lei &amp; co</w:t></w:r></w:p></w:tc></w:tr>",
        "<w:tr>" + cell("Notes") + "<w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
            "<w:p><w:r><w:t>one</w:t><w:br/><w:t>two</w:t><w:tab/><w:t>&lt;3</w:t></w:r></w:p><w:p><w:r><w:t>more</w:t></w:r></w:p></w:tc></w:tr>",
    }));
    const QRegularExpression cellContent(QStringLiteral("(?<=<td).+?(?=</td>)"));
    // Must stop the test on a mismatch, as the loop indexes both lists by the size of the blank
    // one.
    ASSERT_EQ(blank.size(), filled.size());
    for (std::size_t i = 0; i < blank.size(); ++i) {
        // A raw line feed would stop the "." of the expression and leave the answer in the markup,
        // so breaks have to arrive encoded.
        EXPECT_FALSE(filled[i].markup.contains(QLatin1Char('\n')));
        // remove changes the string in place, so it is given copies.
        EXPECT_EQ(QString(blank[i].markup).remove(cellContent), QString(filled[i].markup).remove(cellContent));
    }
}

// Builds from the inside out, wrapping the text in one more single-cell table per level. The empty
// paragraph closes each cell, since a cell's content must end with a paragraph.
QByteArray nestedTables(int depth)
{
    QByteArray xml = para("deepest");
    for (int level = 0; level < depth; ++level)
        xml = "<w:tbl><w:tr><w:tc>" + xml + "<w:p/></w:tc></w:tr></w:tbl>";
    return xml;
}

TEST(TableStructure, TablesNestUpToThirtyTwoDeep)
{
    const TableRows rows = readBody(nestedTables(32));
    ASSERT_EQ(rows.size(), 32u);
    // Each table has one row and one cell, so the outermost row lists its own cell and the 31
    // nested in it, and the innermost row comes last.
    EXPECT_EQ(rows[0].cells.size(), 32u);
    EXPECT_EQ(rows[31].text, QStringLiteral("deepest"));
}

} // namespace
} // namespace formsift::test
