// A list of columns as the window (one a line) and the command line (commas) take it: one
// rule whatever the separator.
#include "core/FormsiftError.h"
#include "summary/ColumnNumber.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

struct ColumnListCase {
    QStringList pieces;
    std::optional<QList<int>> columns; // nullopt: not a list of columns
    QString outOfRange;                // the piece named when the list names a column beyond the sheet
};

// The columns the pieces give when joined by the separator, or "refused: reason".
std::optional<QList<int>> read(const ColumnListCase &c, QChar separator, QString &refusal)
{
    try {
        return readColumnList(c.pieces.join(separator), separator);
    } catch (const FormsiftError &error) {
        refusal = error.reason();
        return std::nullopt;
    }
}

TEST(ColumnList, OneRuleForEitherSeparator)
{
    const ColumnListCase cases[] = {
        {{"3", "5"}, QList<int>{3, 5}, {}},
        {{" 7 ", "\u3000+8", "３", "1_2\r"}, QList<int>{7, 8, 3, 12}, {}},
        {{"3", ""}, std::nullopt, {}},
        {{""}, std::nullopt, {}},
        {{"  "}, std::nullopt, {}},
        {{"3-5"}, std::nullopt, {}},
        {{"3列", "16385"}, std::nullopt, {}},
        {{"4", " 16385 ", "x"}, std::nullopt, "16385"},
        {{"0"}, std::nullopt, "0"},
    };
    for (const ColumnListCase &c : cases) {
        for (const QChar separator : {QChar('\n'), QChar(',')}) {
            SCOPED_TRACE(c.pieces.join(separator).toStdString());
            QString refusal;
            EXPECT_EQ(read(c, separator, refusal), c.columns);
            EXPECT_EQ(refusal, c.outOfRange.isEmpty() ? QString() : outOfRangeReason(c.outOfRange));
        }
    }
}

} // namespace
