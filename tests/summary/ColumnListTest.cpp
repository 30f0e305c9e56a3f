// A list of columns as the window's date dialog and the command line's --dates take it: one
// rule for both.
#include "summary/template/ColumnNumber.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

struct ColumnListCase {
    QString text;
    // Stays empty for a refused list, good pieces included: "4, 16385 ,x" is expected to give no
    // columns, not {4}.
    QList<int> columns;
    QString refusal; // why the list was refused; empty when it was read
};

TEST(ColumnList, CommasOfEitherWidthWhiteSpaceAndLineBreaksSeparateAndEmptyPiecesAreLeftOut)
{
    const QString notAColumn = QStringLiteral("“%1”不是列号");
    // The fifth text mixes accepted forms: a plus sign, a full-width 3, an underscore between
    // digits (1_2 is 12) and an Arabic-Indic 5. 4294967299 is 2^32 + 3, which would pass as column
    // 3 if it were cut to 32 bits.
    const ColumnListCase cases[] = {
        {"3,5", {3, 5}, {}},
        {"3\n5", {3, 5}, {}},
        {"3，5", {3, 5}, {}},
        {"3 5", {3, 5}, {}},
        {" 7 \u3000+8\r\n３,1_2\t٥", {7, 8, 3, 12, 5}, {}},
        {"3,\n\n,5,,\n", {3, 5}, {}},
        {"", {}, {}},
        {" \n，\u3000", {}, {}},
        {"3-5", {}, notAColumn.arg("3-5")},
        {"4;5", {}, notAColumn.arg("4;5")},
        {"3列,16385", {}, notAColumn.arg("3列")},
        {"4, 16385 ,x", {}, outOfRangeReason("16385")},
        {"0", {}, outOfRangeReason("0")},
        {"4294967299", {}, outOfRangeReason("4294967299")},
    };
    for (const ColumnListCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ColumnList list = readColumnList(c.text);
        EXPECT_EQ(list.columns, c.columns);
        // Separators alone make an empty list, not a refused one, so having no columns does not
        // tell the two apart.
        EXPECT_EQ(list.refused.has_value(), !c.refusal.isEmpty());
        if (list.refused) {
            EXPECT_EQ(list.refused->reason(), c.refusal);
        }
    }
}

TEST(ColumnList, TellsAPieceOutsideTheSheetFromOneThatIsNoNumber)
{
    // The first bad piece decides: here 16385 stands before x; below, x comes first.
    EXPECT_EQ(readColumnList("4 16385 x").refused->reading, ColumnNumber::Reading::OutOfRange);
    EXPECT_EQ(readColumnList("4 x 16385").refused->reading, ColumnNumber::Reading::NotAWholeNumber);
    EXPECT_EQ(readColumnList("4 x 16385").refused->piece, "x");
}

} // namespace
