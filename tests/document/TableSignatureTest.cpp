#include "document/DocumentError.h"
#include "document/ReadTableRows.h"
#include "document/TableSignature.h"
#include "support/Files.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <vector>

namespace formsift {
namespace {

// Fills in the markup of each row and leaves the other two members empty, so these tests hold only
// for a signature that reads nothing but markup.
TableRows rowsOf(const std::vector<const char *> &markups)
{
    TableRows rows;
    for (const char *markup : markups)
        rows.push_back({QString::fromUtf8(markup), {}, {}});
    return rows;
}

// The signature as the regular expression it stands for gives it.
QString byRegularExpression(const TableRows &rows)
{
    QStringList markups;
    for (const TableRow &row : rows)
        markups << row.markup;
    // The rows are joined before anything is deleted, so a match may run across a row boundary:
    // "<td>a</td" and "<td>b</td>" together give "[<td</td>]".
    QString joined = QLatin1Char('[') + markups.join(QStringLiteral(", ")) + QLatin1Char(']');
    // Both tags are matched by lookaround and stay; the ">" of the opening tag goes with the
    // content, hence "<td</td>". The run needs at least one character, so a bare
    // "<td</td><td>x</td>" is matched up to the second "</td>" and shrinks to a single "<td</td>".
    return joined.remove(QRegularExpression(QStringLiteral("(?<=<td).+?(?=</td>)")));
}

struct SignatureCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char *name;
    std::vector<const char *> markups;
    const char *signature;
};

class TableSignatureCases : public testing::TestWithParam<SignatureCase> {};

// Holding the model to the same literal shows that it can be relied on as the expected value in
// the tests that have no literal.
TEST_P(TableSignatureCases, KeepsRowTagsAndCellCountsOnly)
{
    EXPECT_EQ(tableSignature(rowsOf(GetParam().markups)).toStdString(), GetParam().signature);
    EXPECT_EQ(byRegularExpression(rowsOf(GetParam().markups)).toStdString(), GetParam().signature);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, TableSignatureCases,
    testing::Values(
        SignatureCase{"NoRows", {}, "[]"},
        SignatureCase{"CellTextsAndSpansRemoved",
                      {"<tr><td>姓名</td><td colspan=\"2\">张三</td></tr>"},
                      "[<tr><td</td><td</td></tr>]"},
        SignatureCase{"RowsJoinedByCommaAndSpace",
                      {"<tr><td>a</td></tr>", "<tr><td>b</td><td>c</td></tr>"},
                      "[<tr><td</td></tr>, <tr><td</td><td</td></tr>]"},
        SignatureCase{"EmptyCell", {"<tr><td></td></tr>"}, "[<tr><td</td></tr>]"},
        SignatureCase{"RowAttributesKept",
                      {"<tr style=\"height:20pt\"><td rowspan=\"2\">x</td></tr>"},
                      "[<tr style=\"height:20pt\"><td</td></tr>]"},
        SignatureCase{"EncodedLineFeedsAndMarkupInCellRemoved",
                      {"<tr><td>第一行&#10;第二行 &amp; <b>粗</b></td><td>&#10;</td></tr>"},
                      "[<tr><td</td><td</td></tr>]"},
        // The shortest run ends at the nested table's first "</td>"; the scan goes on after
        // it, so what follows the nested table inside the outer cell is kept.
        SignatureCase{"NestedTableKeepsWhatFollowsIt",
                      {"<tr><td>家庭<table><tr><td>父</td><td>母</td></tr></table>备注</td><td>x</td></tr>",
                       "<tr><td>父</td><td>母</td></tr>"},
                      "[<tr><td</td><td</td></tr></table>备注</td><td</td></tr>, <tr><td</td><td</td></tr>]"},
        // "." does not cross a raw line break: a run that would need to is not removed.
        SignatureCase{"RawLineBreakKeepsTheCell",
                      {"<tr><td>a\nb</td><td>c</td></tr>"},
                      "[<tr><td>a\nb</td><td</td></tr>]"},
        SignatureCase{"UnclosedCellKept", {"<tr><td>a</tr>"}, "[<tr><td>a</tr>]"}),
    [](const testing::TestParamInfo<SignatureCase> &test) { return std::string(test.param.name); });

TEST(TableSignature, RemovesWhatTheRegularExpressionRemoves)
{
    // Markups that tempt a handwritten scan to differ: cells already stripped, a tag that merely
    // begins with "<td", a "</td>" cut off at the end of a row, and several kinds of line break.
    // In "<td>a\\n<td>b</td>" the first cell fails at the line feed, yet the second is still found
    // and stripped.
    const std::vector<std::vector<const char *>> texts = {
        {"<tr><td</td><td>x</td></tr>"},   {"<tr><td<td>x</td></td></tr>"}, {"<tdd>a</td><td>"},
        {"<tr><td>a\r\nb</td><td>\rc</td></tr>"}, {"<td>a\u2028b</td>"},  {"<td>a</td", "<td>b</td>"},
        {"<td>\n</td><td>x</td>"},          {"<td></td></td></td>"},          {"<td>a\n<td>b</td>"},
    };
    for (const auto &markups : texts)
        EXPECT_EQ(tableSignature(rowsOf(markups)), byRegularExpression(rowsOf(markups))) << markups.front();
}

TEST(TableSignature, CorpusDocumentsGiveWhatTheRegularExpressionGives)
{
    FORMSIFT_NEEDS_CORPUS();
    QDirIterator it(QStringLiteral(FORMSIFT_CORPUS_DIR "/docx"), {QStringLiteral("*.docx")}, QDir::Files);
    int compared = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        TableRows rows;
        // A document the reader refuses has no rows to compare and is left out; an exception of
        // another type still fails the test.
        try {
            rows = readTableRows(path);
        } catch (const DocumentError &) {
            continue;
        }
        EXPECT_EQ(tableSignature(rows), byRegularExpression(rows)) << path.toStdString();
        ++compared;
    }
    // Without this the test would pass on an empty folder, or if every document were refused.
    EXPECT_GT(compared, 0);
}

TEST(TableSignature, SameCellCountsWithOtherTextsAndSpansAreEqual)
{
    const TableRows filled = rowsOf({"<tr><td>姓名</td><td>张三</td><td>性别</td></tr>",
                                     "<tr><td colspan=\"3\">备注&#10;第二段</td></tr>"});
    const TableRows blank = rowsOf({"<tr><td></td><td colspan=\"2\"></td><td>男</td></tr>",
                                    "<tr><td>无</td></tr>"});
    EXPECT_EQ(tableSignature(filled), tableSignature(blank));
}

TEST(TableSignature, OneRowWithAnotherCellCountDiffers)
{
    const TableRows three = rowsOf({"<tr><td>a</td><td>b</td><td>c</td></tr>", "<tr><td>d</td></tr>"});
    const TableRows two = rowsOf({"<tr><td>a</td><td>b</td></tr>", "<tr><td>d</td></tr>"});
    EXPECT_NE(tableSignature(three), tableSignature(two));
}

TEST(TableSignature, TextAfterANestedTableInTheSameCellDiffers)
{
    // The first match ends at the inner "</td>", which leaves "</table>甲</td>" in the signature,
    // so a text there counts as a difference.
    const TableRows first = rowsOf({"<tr><td><table><tr><td>x</td></tr></table>甲</td></tr>"});
    const TableRows second = rowsOf({"<tr><td><table><tr><td>x</td></tr></table>乙</td></tr>"});
    EXPECT_NE(tableSignature(first), tableSignature(second));
}

} // namespace
} // namespace formsift
