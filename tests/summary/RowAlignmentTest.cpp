// The matching of a document's rows to a labelled template's rows, on rows written as
// "text|text|…", one text a cell; in a template a whole number is a mark, other text a label.
#include "summary/rows/RowAlignment.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace formsift;

namespace {

constexpr int none = RowAlignment::noRow;

TableRows rowsOf(const std::vector<QString> &written)
{
    TableRows rows;
    for (const QString &line : written) {
        TableRow row;
        row.markup = QStringLiteral("<tr>");
        for (const QString &text : line.split(QLatin1Char('|'))) {
            row.markup += QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
            row.text += text;
            row.cells.push_back({text, text});
        }
        row.markup += QStringLiteral("</tr>");
        rows.push_back(row);
    }
    return rows;
}

TemplateForm formOf(const std::vector<QString> &written)
{
    TemplateForm form;
    form.rows = rowsOf(written);
    for (int r = 0; r < int(form.rows.size()); ++r) {
        for (int u = 0; u < int(form.rows[size_t(r)].cells.size()); ++u) {
            const QString text = form.rows[size_t(r)].cells[size_t(u)].ownText.trimmed();
            bool number = false;
            const int column = text.toInt(&number);
            if (number)
                form.marks.push_back({r, u, column, text});
            else if (!text.isEmpty())
                form.labels.push_back({r, u, text});
        }
    }
    return form;
}

// A personal form with a family block: the header row holds labels, its three member rows
// marks only, and a labelled row follows the block.
const std::vector<QString> familyForm = {
    "姓名：|1|性别：|2",
    "姓名|关系|工作单位",
    "3|4|5",
    "6|7|8",
    "||",
    "填表日期：|9",
};

struct AlignmentCase {
    const char *name;
    std::vector<QString> model;
    std::vector<QString> document;
    std::vector<int> documentRows;
    std::vector<int> extraRows;
    std::vector<int> missingRows;
    bool sameForm = true;
};

void PrintTo(const AlignmentCase &c, std::ostream *out)
{
    *out << c.name;
}

class AlignRows : public ::testing::TestWithParam<AlignmentCase> {};

} // namespace

TEST_P(AlignRows, MatchesTheDocumentRowsToTheTemplateRows)
{
    const AlignmentCase &c = GetParam();

    const RowAlignment alignment = RowAligner(formOf(c.model)).align(rowsOf(c.document));

    EXPECT_EQ(alignment.sameForm, c.sameForm);
    EXPECT_EQ(alignment.documentRows, c.documentRows);
    EXPECT_EQ(alignment.extraRows, c.extraRows);
    EXPECT_EQ(alignment.missingRows, c.missingRows);
    EXPECT_EQ(alignment.exact(), c.extraRows.empty() && c.missingRows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AlignRows,
    ::testing::Values(
        AlignmentCase{"SameRows",
                      familyForm,
                      {"姓名：|张伟|性别：|男", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "||", "填表日期：|2024.3.1"},
                      {0, 1, 2, 3, 4, 5}, {}, {}},
        AlignmentCase{"ColonsAndSpacesOfEitherWidthAndSpacesAround",
                      {"姓名：|1", "填表　日期:|2"},
                      {" 姓名: |张伟", "填表 日期：　|2024"},
                      {0, 1}, {}, {}},
        // A row added at the end of the repeated block is the extra one, whatever it holds.
        AlignmentCase{"RowAddedAtTheEndOfABlock",
                      familyForm,
                      {"姓名：|张伟|性别：|男", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "张丽|妹妹|天津",
                       "李四|舅舅|南京", "填表日期：|2024.3.1"},
                      {0, 1, 2, 3, 4, 6}, {5}, {}},
        AlignmentCase{"RowTakenOutOfABlock",
                      familyForm,
                      {"姓名：|张伟|性别：|男", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "填表日期：|2024.3.1"},
                      {0, 1, 2, 3, none, 4}, {}, {4}},
        AlignmentCase{"RowOfAnotherStructureInsertedBetweenAnchors",
                      familyForm,
                      {"姓名：|张伟|性别：|男", "曾用名：|张三", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "||",
                       "填表日期：|2024.3.1"},
                      {0, 2, 3, 4, 5, 6}, {1}, {}},
        // Rows without labels match only between their anchors, never across them.
        AlignmentCase{"BlockAfterItsAnchorInTheDocument",
                      familyForm,
                      {"张强|父亲|北京", "姓名：|张伟|性别：|男", "姓名|关系|工作单位", "李梅|母亲|上海", "填表日期：|2024.3.1"},
                      {1, 2, 3, none, none, 4}, {0}, {3, 4}},
        // One anchor counts for more than any number of rows without labels.
        AlignmentCase{"AnAnchorBeforeRowsWithoutLabels",
                      {"1|2", "3|4", "日期：|5"},
                      {"日期：|2024", "a|b", "c|d"},
                      {none, none, 0}, {1, 2}, {0, 1}},
        AlignmentCase{"LabelOfAnotherText",
                      familyForm,
                      {"姓名：|张伟|性别：|男", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "||", "出生日期：|1990"},
                      {0, 1, 2, 3, 4, none}, {5}, {5}},
        AlignmentCase{"CellAddedToALabelledRow",
                      familyForm,
                      {"姓名：|张伟|性别：|男|汉族", "姓名|关系|工作单位", "张强|父亲|北京", "李梅|母亲|上海", "||",
                       "填表日期：|2024.3.1"},
                      {none, 1, 2, 3, 4, 5}, {0}, {0}},
        // Rows without labels may match, but no row with labels does.
        AlignmentCase{"AnotherForm",
                      familyForm,
                      {"单位名称：|星河科技|法人：|张伟", "地址|电话|邮编", "北京|010|100000"},
                      {none, none, 1, 2, none, none}, {0}, {0, 1, 4, 5}, false},
        AlignmentCase{"NoRows", familyForm, {}, {none, none, none, none, none, none}, {}, {0, 1, 2, 3, 4, 5}, false}),
    [](const ::testing::TestParamInfo<AlignmentCase> &test) { return std::string(test.param.name); });
