/*
 * Checks which title a template's marks get from the labels around them. Each case's grid becomes
 * table rows, the rows are checked as a template, and the resulting form goes to columnTitles. The
 * titles come back one for each mark, so marks that share a header repeat its text.
 */
#include "TemplateGrid.h"

#include "summary/template/ColumnTitles.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::rowsOfGrid;
using formsift::test::TemplateGrid;

namespace {

struct TitlesCase {
    const char *name;
    TemplateGrid grid;
    QStringList titles; // one for each mark, in template order
};

void PrintTo(const TitlesCase &c, std::ostream *out)
{
    *out << c.name;
}

class ColumnTitles : public ::testing::TestWithParam<TitlesCase> {};

TEST_P(ColumnTitles, TakeTheLabelLeftOfAMarkElseAboveItInItsGridElseTheColumnNumber)
{
    const TemplateCheck check = checkTemplate(rowsOfGrid(GetParam().grid));
    ASSERT_TRUE(check.problems.isEmpty()) << check.problems.join('\n').toStdString();
    const std::vector<QString> titles = columnTitles(check.form);
    EXPECT_EQ(QStringList(titles.begin(), titles.end()), GetParam().titles);
}

// Going left stops at another mark, so 6 beside 5 falls back to 第6列. Marks above do not hide a
// label: 10 to 12 stand under 7 to 9 and still get the header's titles. A row with another number
// of cells, like the lone 备注, cuts the marks off from the labels over it.
INSTANTIATE_TEST_SUITE_P(
    Templates, ColumnTitles,
    ::testing::Values(
        TitlesCase{"LabelToTheLeft", {{"姓名：", "3", "性别", "", "4"}}, {"姓名：", "性别"}},
        TitlesCase{"TheNearestLabelToTheLeftOnly", {{"基本情况", "姓名", "3"}}, {"姓名"}},
        TitlesCase{"AMarkBetweenHidesTheLabel", {{"电话", "5", "6"}}, {"电话", "第6列"}},
        TitlesCase{"HeaderRowOfAGrid",
                   {{"家庭成员"}, {"称谓", "姓名", "工作单位"}, {"7", "8", "9"}, {"10", "11", "12"}},
                   {"称谓", "姓名", "工作单位", "称谓", "姓名", "工作单位"}},
        TitlesCase{"LeftLabelBeforeTheLabelAbove", {{"", "姓名", "电话"}, {"本人", "3", "4"}}, {"本人", "电话"}},
        TitlesCase{"EmptyCellsAboveArePassed", {{"姓名", "电话"}, {"", ""}, {"3", "4"}}, {"姓名", "电话"}},
        TitlesCase{"ARowOfOtherCellsEndsTheGrid", {{"姓名", "电话"}, {"备注"}, {"3", "4"}}, {"第3列", "第4列"}},
        TitlesCase{"NoLabelsAtAll", {{"1", "2"}, {"16384"}}, {"第1列", "第2列", "第16384列"}}));

} // namespace
