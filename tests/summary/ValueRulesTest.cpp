/*
 * Checks the rules that change a value before it goes into the sheet: formatDate for dates,
 * isWholeNumber for deciding what a number is, and normaliseValue, which applies them by column
 * and options. The tables feed one input and its expected text to a parameterised test at a time.
 */
#include "summary/sheet/NormaliseValue.h"
#include "summary/sheet/ValueRules.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

struct Case {
    const char *input;
    const char *expected;
};

// googletest finds this by argument-dependent lookup and names a case by its input instead of
// dumping the struct's bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.input;
}

class DateRule : public testing::TestWithParam<Case> {};

TEST_P(DateRule, BringsTheFirstDateToYearMonthDay)
{
    EXPECT_EQ(formatDate(QString::fromUtf8(GetParam().input), datePattern()).toStdString(), GetParam().expected);
}

// The first date found replaces the whole text, so "第3批2021年5月" becomes "2021.05". One-digit
// months and days are padded with an ASCII zero, even before a full-width digit, and a bare "2021"
// gets month 00. Text without a date is returned unchanged.
INSTANTIATE_TEST_SUITE_P(Table, DateRule, testing::Values(
    Case{"2021年1月5日", "2021.01.05"},
    Case{"2021/12/31", "2021.12.31"},
    Case{"2021-3", "2021.03"},
    Case{"2021年3月", "2021.03"},
    Case{"2021", "2021.00"},
    Case{"20210105", "2021.01.05"},
    Case{"2021.01.01", "2021.01.01"},
    Case{"21.3.5", "21.03.05"},
    Case{"第3批2021年5月", "2021.05"},
    Case{"１２年３月", "１２.0３"},
    Case{"5", "5"},
    Case{"无", "无"},
    Case{"", ""},
    Case{"生于1990年\n3月", "1990.03"},
    Case{"2021年12月31日至2022年1月1日", "2021.12.31"}));

class QuoteRule : public testing::TestWithParam<Case> {};

TEST_P(QuoteRule, LeadsWholeNumbersWithAnApostrophe)
{
    SummaryOptions options;
    options.addQuotaMark = true;
    // Column 2 is not among the date columns, so only the apostrophe rule can act.
    EXPECT_EQ(normaliseValue(QString::fromUtf8(GetParam().input), 2, options).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, QuoteRule, testing::Values(
    Case{"123", "'123"},
    Case{"13812345678", "'13812345678"},
    Case{"110101199003071234", "'110101199003071234"},
    Case{"-5", "'-5"},
    Case{"+5", "'+5"},
    Case{"1_000", "'1_000"},
    Case{"007", "'007"},
    Case{"１２３", "'１２３"},
    Case{"3.5", "3.5"},
    Case{"2021.01.05", "2021.01.05"},
    Case{"1__000", "1__000"},
    Case{"11010119900307123X", "11010119900307123X"},
    Case{"", ""}));

TEST(ValueRules, WholeNumbersAreReadByTheOneRule)
{
    EXPECT_TRUE(isWholeNumber(" 42 "));
    EXPECT_TRUE(isWholeNumber("+3"));
    EXPECT_FALSE(isWholeNumber("3列"));
    EXPECT_FALSE(isWholeNumber(""));
    EXPECT_FALSE(isWholeNumber("_1"));
}

TEST(Normalisation, DatesOnlyInTheDateColumnsAndOnlyWhenAskedFor)
{
    SummaryOptions options;
    options.dateLine = {3, 5};
    EXPECT_EQ(normaliseValue("2021年1月5日", 3, options), "2021年1月5日");
    // Naming date columns has no effect until this is switched on.
    options.regularDate = true;
    EXPECT_EQ(normaliseValue("2021年1月5日", 3, options), "2021.01.05");
    EXPECT_EQ(normaliseValue("2021年1月5日", 5, options), "2021.01.05");
    EXPECT_EQ(normaliseValue("2021年1月5日", 4, options), "2021年1月5日");
}

TEST(Normalisation, TheDateComesFirstAndADateIsNeverQuoted)
{
    SummaryOptions options;
    options.regularDate = true;
    options.addQuotaMark = true;
    options.dateLine = {3};
    // The order matters: once "20210105" is a date it is no longer a whole number and stays
    // unquoted. In column 4 no date rule applies, so the same text gets the apostrophe.
    EXPECT_EQ(normaliseValue("20210105", 3, options), "2021.01.05");
    EXPECT_EQ(normaliseValue("20210105", 4, options), "'20210105");
    // A date column value the pattern leaves alone is quoted like any other.
    EXPECT_EQ(normaliseValue("5", 3, options), "'5");
    EXPECT_EQ(normaliseValue("无", 3, options), "无");
}

} // namespace
