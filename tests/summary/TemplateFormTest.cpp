/*
 * Checks how a template's cell texts are sorted into column marks, labels, blanks and problems.
 * Small grids of texts become table rows, checkTemplate turns these into a form and a list of
 * problems, and the tests compare both. readTemplateForm is tested on top of that with readers
 * that return rows or throw, to see that a problem or a failed reading surfaces as an error naming
 * the template.
 */
#include "TemplateGrid.h"

#include "core/FormsiftError.h"
#include "summary/template/TemplateForm.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::rowsOfGrid;

namespace {

// The outcome expected for a cell's text: ignored, taken as a column number, taken as a label, or
// reported as a problem.
enum class Reading { Nothing, Mark, Label, Refused };

struct TextCase {
    QString text;
    Reading reading;
    int column = 0; // for a mark
    QString reason = {}; // for a refusal: what follows "第2个表格行第3个单元格中的"
};

const QString notAColumn = QStringLiteral("“%1”不是列号：列号应是 1 到 16384 的整数");
const QString outOfRange = QStringLiteral("“%1”超出列号范围 1–16384");

// Each text stands in the 3rd cell of the 2nd row, beside a label and a mark.
TEST(TemplateForm, EachCellTextIsAMarkALabelNothingOrRefusesTheTemplate)
{
    // Surrounding blanks, a plus sign, full-width digits and underscores are accepted in a number.
    // The finest line is between a badly written column number and a label: "第3列" and "C3" are
    // refused, while "第三列", "第12345列" and "C" pass as labels.
    const TextCase cases[] = {
        {"", Reading::Nothing},
        {" \n ", Reading::Nothing},
        {"3", Reading::Mark, 3},
        {" +3\n", Reading::Mark, 3},
        {"０３", Reading::Mark, 3},
        {"1_6384", Reading::Mark, 16384},
        {"0", Reading::Refused, 0, outOfRange.arg("0")},
        {"-2", Reading::Refused, 0, outOfRange.arg("-2")},
        {" 16385 ", Reading::Refused, 0, outOfRange.arg("16385")},
        {"99999999999", Reading::Refused, 0, outOfRange.arg("99999999999")},
        {"3列", Reading::Refused, 0, notAColumn.arg("3列")},
        {"第3列", Reading::Refused, 0, notAColumn.arg("第3列")},
        {"3栏", Reading::Refused, 0, notAColumn.arg("3栏")},
        {"12号", Reading::Refused, 0, notAColumn.arg("12号")},
        {"C3", Reading::Refused, 0, notAColumn.arg("C3")},
        {"3、", Reading::Refused, 0, notAColumn.arg("3、")},
        {"(3)", Reading::Refused, 0, notAColumn.arg("(3)")},
        {"（３）", Reading::Refused, 0, notAColumn.arg("（３）")},
        {"3.5", Reading::Refused, 0, notAColumn.arg("3.5")},
        {" 3 4 ", Reading::Refused, 0, notAColumn.arg("3 4")},
        {"姓名", Reading::Label},
        {"电话1", Reading::Label},
        {"2023年", Reading::Label},
        {"填表日期：", Reading::Label},
        {"C", Reading::Label},
        {"第三列", Reading::Label},
        {"第12345列", Reading::Label},
    };
    for (const TextCase &c : cases) {
        // The "1" beside the tested text keeps the template from being without marks, which would
        // add a problem of its own to each case.
        const TemplateCheck check = checkTemplate(rowsOfGrid({{"表"}, {"姓名", "1", c.text}}));
        std::vector<int> columns;
        for (const TemplateMark &mark : check.form.marks)
            columns.push_back(mark.column);
        QStringList labels;
        for (const TemplateLabel &label : check.form.labels)
            labels << label.text;
        // The neighbours' results are expected in every case, so a refused text must not cost the
        // form its other mark and labels.
        std::vector<int> expectedColumns = {1};
        QStringList expectedLabels = {"表", "姓名"};
        QStringList expectedProblems;
        if (c.reading == Reading::Mark)
            expectedColumns.push_back(c.column);
        if (c.reading == Reading::Label)
            expectedLabels << c.text.trimmed();
        if (c.reading == Reading::Refused)
            expectedProblems << "第2个表格行第3个单元格中的" + c.reason;
        EXPECT_EQ(columns, expectedColumns) << c.text.toStdString();
        EXPECT_EQ(labels, expectedLabels) << c.text.toStdString();
        EXPECT_EQ(check.problems, expectedProblems) << c.text.toStdString();
    }
}

TEST(TemplateForm, MarksAndLabelsKeepTheirPlacesAndTextsInTemplateOrder)
{
    // Places count from 0 and include blank rows and cells, so the first mark, in the second row,
    // is at row 1, cell 1. The problem messages count from 1 instead. A mark keeps its text with
    // the blanks, " 3 ", while a label is trimmed but keeps its colon.
    const TemplateCheck check = checkTemplate(rowsOfGrid({{"", ""}, {" 姓名：", " 3 ", "性别", "4"}, {"5"}}));
    ASSERT_TRUE(check.problems.isEmpty());
    ASSERT_EQ(check.form.marks.size(), 3u);
    const TemplateMark &first = check.form.marks[0];
    EXPECT_EQ(std::tuple(first.row, first.cell, first.column, first.text), std::tuple(1, 1, 3, QString(" 3 ")));
    EXPECT_EQ(std::tuple(check.form.marks[1].row, check.form.marks[1].cell), std::tuple(1, 3));
    EXPECT_EQ(std::tuple(check.form.marks[2].row, check.form.marks[2].cell), std::tuple(2, 0));
    ASSERT_EQ(check.form.labels.size(), 2u);
    EXPECT_EQ(std::tuple(check.form.labels[0].row, check.form.labels[0].cell, check.form.labels[0].text),
              std::tuple(1, 0, QString("姓名：")));
    EXPECT_TRUE(check.form.labelled());
    EXPECT_EQ(check.form.rows.size(), 3u);
}

TEST(TemplateForm, EveryProblemIsListedAndATemplateWithoutMarksIsRefused)
{
    EXPECT_EQ(checkTemplate({}).problems, QStringList{"模板中没有列号"});
    EXPECT_EQ(checkTemplate(rowsOfGrid({{"姓名", ""}, {"电话", " "}})).problems, QStringList{"模板中没有列号"});
    // Neither "3列" nor "0" yields a mark, so the complaint about missing marks follows the two
    // cell problems.
    EXPECT_EQ(checkTemplate(rowsOfGrid({{"姓名", "3列"}, {"0", "电话"}})).problems,
              QStringList({"第1个表格行第2个单元格中的" + notAColumn.arg("3列"),
                           "第2个表格行第1个单元格中的" + outOfRange.arg("0"), "模板中没有列号"}));
    const TemplateCheck usable = checkTemplate(rowsOfGrid({{"1", "2"}}));
    EXPECT_TRUE(usable.problems.isEmpty());
    // A form with marks alone is usable, but does not count as labelled.
    EXPECT_FALSE(usable.form.labelled());
}

TEST(TemplateForm, ReadingARefusedOrUnreadableTemplateThrowsNamingIt)
{
    // Gives the error's message, or "(usable)" when the template is accepted, so that both
    // outcomes compare as text. The path need not exist, since the reader passed in supplies the
    // rows.
    const auto message = [](const RowReader &read) {
        try {
            readTemplateForm("/表/模板.docx", read);
        } catch (const FormsiftError &error) {
            return error.message();
        }
        return QString("(usable)");
    };
    EXPECT_EQ(message([](const QString &) { return rowsOfGrid({{"姓名", "2"}}); }), "(usable)");
    // The second row's "4列" is wrong too, but the error carries only the first problem.
    EXPECT_EQ(message([](const QString &) { return rowsOfGrid({{"姓名", "第3列"}, {"4列"}}); }),
              "/表/模板.docx: 第1个表格行第2个单元格中的" + notAColumn.arg("第3列"));
    EXPECT_EQ(message([](const QString &) { return TableRows(); }), "/表/模板.docx: 模板中没有列号");
    // The reader's own error comes through with the path named once. The return type is spelled
    // out because a lambda that only throws would be deduced to return void.
    EXPECT_EQ(message([](const QString &path) -> TableRows { throw FormsiftError(path, "不是有效的文档"); }),
              "/表/模板.docx: 不是有效的文档");
}

} // namespace
