/*
 * Pins down how typed text becomes a cell: when it turns into a number, when it stays text, when
 * the cell is empty, and how wide it is shown. A table of inputs runs through typed(), which packs
 * the whole result into one string, so that kind, value and decimals are compared together.
 * Wrapping and width have tests of their own.
 */
#include "platform/spreadsheet/SpreadsheetCell.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

// What a typed text leaves in the cell: "" for nothing, "n:VALUE/DECIMALS" for a
// number, "t:TEXT" for a text.
std::string typed(const char *text)
{
    const std::optional<SpreadsheetCell> cell = typedCell(QString::fromUtf8(text));
    if (!cell)
        return "";
    // The number is printed to 15 significant digits without trailing zeros, so the decimals are
    // needed beside it: "2021.10" gives "n:2021.1/2".
    if (cell->kind == SpreadsheetCell::Kind::Number)
        return "n:" + QString::number(cell->number, 'g', 15).toStdString() + "/" + std::to_string(cell->decimals);
    return "t:" + cell->text.toStdString();
}

struct Case {
    const char *input;
    const char *expected;
};

// GoogleTest finds this by the type of its argument and prints the input in place of the struct's
// bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.input;
}

class TypedText : public testing::TestWithParam<Case> {};

TEST_P(TypedText, ShowsWhatWasTyped)
{
    EXPECT_EQ(typed(GetParam().input), GetParam().expected);
}

// The limits stand in pairs: 15 digits make a number and 16 a text, with or without a decimal
// point; 30 decimals make a number and 31 a text. A leading apostrophe is dropped and forces text,
// so "''" leaves one apostrophe and "'" alone leaves nothing.
INSTANTIATE_TEST_SUITE_P(Table, TypedText, testing::Values(
    Case{"", ""},
    Case{"'", ""},
    Case{"'123", "t:123"},
    Case{"''", "t:'"},
    Case{"'2021.01.05", "t:2021.01.05"},
    Case{"0", "n:0/0"},
    Case{"42", "n:42/0"},
    Case{"-5", "n:-5/0"},
    Case{"3.5", "n:3.5/1"},
    Case{"2021.10", "n:2021.1/2"},
    Case{"0.05", "n:0.05/2"},
    Case{"13812345678", "n:13812345678/0"},
    Case{"123456789012345", "n:123456789012345/0"},
    Case{"1234567890.12345", "n:1234567890.12345/5"},
    Case{"0.000000000000000000000000000001", "n:1e-30/30"},
    Case{"1234567890123456", "t:1234567890123456"},
    Case{"1234567890.123456", "t:1234567890.123456"},
    Case{"110101199003071234", "t:110101199003071234"},
    Case{"0.0000000000000000000000000000001", "t:0.0000000000000000000000000000001"},
    Case{"007", "t:007"},
    Case{"-0", "t:-0"},
    Case{"-0.0", "t:-0.0"},
    Case{"+5", "t:+5"},
    Case{"1_000", "t:1_000"},
    Case{"1,000", "t:1,000"},
    Case{"1.", "t:1."},
    Case{".5", "t:.5"},
    Case{"1e5", "t:1e5"},
    Case{" 5", "t: 5"},
    Case{"１２３", "t:１２３"},
    Case{"2021.01.05", "t:2021.01.05"},
    Case{"=1+1", "t:=1+1"},
    Case{"张三", "t:张三"},
    Case{"第一行\n第二行", "t:第一行\n第二行"}));

TEST(SpreadsheetCell, LineFeedsWrap)
{
    EXPECT_TRUE(typedCell("a\nb")->wraps());
    EXPECT_FALSE(typedCell("a b")->wraps());
    EXPECT_FALSE(typedCell("5")->wraps());
}

TEST(SpreadsheetCell, WidthCountsEastAsianCharactersDoubleAndTakesTheLongestLine)
{
    EXPECT_EQ(displayWidth("abc"), 3);
    EXPECT_EQ(displayWidth("张三"), 4);
    EXPECT_EQ(displayWidth("１２年３月"), 10);
    EXPECT_EQ(displayWidth(QString::fromUcs4(U"𠀋a")), 3);
    // The second line has seven characters of width 2, so 14, against 4 for the first.
    EXPECT_EQ(typedCell("备注\n第二行更长一些")->displayWidth(), 14);
    EXPECT_EQ(typedCell("2021.10")->displayWidth(), 7);
    EXPECT_EQ(typedCell("13812345678")->displayWidth(), 11);
    EXPECT_EQ(numberCell(12).displayWidth(), 2);
    // The empty line after the last line feed adds nothing: the largest of 2, 3 and 0.
    EXPECT_EQ(typedCell("张\nabc\n")->displayWidth(), 3);
    // Half a surrogate pair counts 1 and must not swallow its neighbour: 1 + 2 = 3, in either
    // order.
    EXPECT_EQ(displayWidth(QString(QChar(0xD840)) + QStringLiteral("张")), 3);
    EXPECT_EQ(displayWidth(QStringLiteral("张") + QChar(0xDC0B)), 3);
}

} // namespace
