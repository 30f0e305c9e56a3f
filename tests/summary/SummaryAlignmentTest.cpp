// The summary run with a template that holds labels: each document's rows matched to the
// template's by their labels before its values are taken, the documents that needed it
// named, or failed when the options are strict.
#include "RecordingSpreadsheet.h"

#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace formsift;
using namespace formsift::test;

namespace {

// A personal form: name and sex beside their labels, a family block of a header row and
// member rows, and the date the form was filled in.
QByteArray personalForm(const QStringList &person, const QList<QStringList> &members, const QString &date,
                        const QString &nameLabel = "姓名：")
{
    QByteArray rows = row({nameLabel, person.value(0), "性别：", person.value(1)}) + row({"姓名", "关系", "工作单位"});
    for (const QStringList &member : members)
        rows += row({member.value(0), member.value(1), member.value(2)});
    return table({rows + row({"填表日期：", date})});
}

// The template marks columns 2 to 13, column 1 being the serial number.
const QByteArray labelledModel =
    personalForm({"2", "3"}, {{"4", "5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}, "13");
// The same form without its labels.
const QByteArray labelLessModel = table({row({"", "2", "", "3"}), row({"", "", ""}), row({"4", "5", "6"}),
                                         row({"7", "8", "9"}), row({"10", "11", "12"}), row({"", "13"})});

const QStringList father = {"张强", "父亲", "北京"};
const QStringList mother = {"李梅", "母亲", "上海"};
const QStringList sister = {"张丽", "妹妹", "天津"};
const QStringList uncle = {"李四", "舅舅", "南京"};

// The cells of each row taken, by row number and column.
std::map<int, std::map<int, QString>> sheetOf(const RecordingSpreadsheet &spreadsheet)
{
    const QRegularExpression rowLine(QStringLiteral("^Row\\((\\d+)\\)\\[(.*)\\]$"),
                                     QRegularExpression::DotMatchesEverythingOption);
    std::map<int, std::map<int, QString>> sheet;
    for (const QString &line : spreadsheet.rows()) {
        const QRegularExpressionMatch match = rowLine.match(line);
        std::map<int, QString> &cells = sheet[match.captured(1).toInt()];
        const QString listed = match.captured(2);
        if (listed.isEmpty())
            continue;
        for (const QString &cell : listed.split(", "))
            cells[cell.section('=', 0, 0).toInt()] = cell.section('=', 1);
    }
    return sheet;
}

// Columns 2 to 13 of the row of each serial number, "|"-joined, by serial number; cells
// written empty or not at all read alike.
std::map<int, QString> documentRows(const RecordingSpreadsheet &spreadsheet)
{
    std::map<int, QString> rows;
    for (auto &[r, cells] : sheetOf(spreadsheet)) {
        if (!cells[1].startsWith('#'))
            continue;
        QStringList values;
        for (int column = 2; column <= 13; ++column)
            values << cells[column];
        rows[cells[1].mid(1).toInt()] = values.join('|');
    }
    return rows;
}

QStringList alignedNames(const SummaryOutcome &outcome)
{
    QStringList names;
    for (const AlignedDocument &aligned : outcome.alignedDocuments)
        names << QStringLiteral("%1: +%2 -%3")
                     .arg(QFileInfo(aligned.document).fileName(), aligned.extraRows.join(','),
                          aligned.missingRows.join(','));
    return names;
}

// a.docx as the template has it, b.docx with a family member more, c.docx with one less,
// d.docx another form, e.docx with a half-width colon in a label.
class LabelledRun : public testing::Test {
protected:
    LabelledRun()
    {
        writeDocx(folder.file("a.docx"), personalForm({"张伟", "男"}, {father, mother, sister}, "2024.3.1"));
        writeDocx(folder.file("b.docx"), personalForm({"王芳", "女"}, {father, mother, sister, uncle}, "2024.3.2"));
        writeDocx(folder.file("c.docx"), personalForm({"陈静", "女"}, {father, mother}, "2024.3.3"));
        writeDocx(folder.file("d.docx"), table({row({"单位名称：", "星河科技", "法人：", "张伟"}), row({"地址", "电话", "邮编"})}));
        writeDocx(folder.file("e.docx"), personalForm({"刘洋", "男"}, {father, mother, sister}, "2024.3.4", "姓名:"));
        options.addSerial = true;
    }

    SummaryOutcome run(const QByteArray &model, LayoutCheck check)
    {
        options.layoutCheck = check;
        const QString path = writeDocx(elsewhere.file("模板.docx"), model);
        return runSummary(folder.path(), readSummaryTemplate(path), options, spreadsheet, observer, readTableRows, 2);
    }

    QByteArray errorText() const { return test::contentOrNone(folder.file("error.txt")); }

    TempFolder folder;
    TempFolder elsewhere;
    SummaryOptions options;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;
};

const QString aRow = "张伟|男|张强|父亲|北京|李梅|母亲|上海|张丽|妹妹|天津|2024.3.1";
const QString eRow = "刘洋|男|张强|父亲|北京|李梅|母亲|上海|张丽|妹妹|天津|2024.3.4";

// Whether layouts are compared or not, a document goes in through its labels and is named
// with the rows that did not match; another form fails.
TEST_F(LabelledRun, TakesValuesThroughTheLabelsAndNamesTheDocumentsThatNeededIt)
{
    for (const LayoutCheck check : {LayoutCheck::Off, LayoutCheck::Report}) {
        SCOPED_TRACE(int(check));
        spreadsheet.log.clear();

        const SummaryOutcome outcome = run(labelledModel, check);

        EXPECT_TRUE(outcome.labelled);
        const std::map<int, QString> expected = {
            {1, aRow},
            {2, "王芳|女|张强|父亲|北京|李梅|母亲|上海|张丽|妹妹|天津|2024.3.2"},
            {3, "陈静|女|张强|父亲|北京|李梅|母亲|上海||||2024.3.3"},
            {4, "|||||||||||"},
            {5, eRow},
        };
        EXPECT_EQ(documentRows(spreadsheet), expected);
        EXPECT_EQ(alignedNames(outcome),
                  QStringList({"b.docx: +第6个表格行“李四” -", "c.docx: + -第5个表格行“10”"}));
        ASSERT_EQ(outcome.alignedDocuments.size(), 2u);
        EXPECT_EQ(outcome.alignedDocuments.front().document, folder.file("b.docx"));
        EXPECT_EQ(outcome.failed, QStringList({"d.docx"}));
        EXPECT_EQ(outcome.reasons, QStringList({"与模板不是同一种表格"}));
        EXPECT_TRUE(outcome.differingLayouts.isEmpty());
    }
}

// Strict: a document whose rows needed aligning fails with the rows that did not match.
TEST_F(LabelledRun, StrictFailsTheDocumentsThatNeededAligning)
{
    const SummaryOutcome outcome = run(labelledModel, LayoutCheck::Fail);

    EXPECT_TRUE(outcome.alignedDocuments.empty());
    EXPECT_EQ(outcome.failed, QStringList({"b.docx", "c.docx", "d.docx"}));
    EXPECT_EQ(outcome.reasons, QStringList({"版式与模板不同: 多出第6个表格行“李四”", "版式与模板不同: 缺少第5个表格行“10”",
                                            "与模板不是同一种表格"}));
    EXPECT_EQ(errorText(), "b.docx\r\nc.docx\r\nd.docx\r\n");
    const std::map<int, QString> expected = {
        {1, aRow}, {2, "|||||||||||"}, {3, "|||||||||||"}, {4, "|||||||||||"}, {5, eRow}};
    EXPECT_EQ(documentRows(spreadsheet), expected);
}

// Without labels the cells are taken by position, as they always were: the added member
// moves the date out of its column, and the document is named for its layout.
TEST_F(LabelledRun, ALabelLessTemplateReadsByPosition)
{
    const SummaryOutcome outcome = run(labelLessModel, LayoutCheck::Report);

    EXPECT_FALSE(outcome.labelled);
    EXPECT_TRUE(outcome.alignedDocuments.empty());
    ASSERT_EQ(outcome.differingLayouts.size(), 1);
    EXPECT_EQ(QFileInfo(outcome.differingLayouts[0].document).fileName(), "b.docx");
    EXPECT_EQ(outcome.differingLayouts[0].row, 6);
    EXPECT_EQ(documentRows(spreadsheet).at(2), "王芳|女|张强|父亲|北京|李梅|母亲|上海|张丽|妹妹|天津|舅舅");
}

// A family block nested in a cell beside its label: a member more in the nested table is
// that member's row more, not a holding row that no longer matches its own.
TEST_F(LabelledRun, AMemberMoreInANestedBlockIsOnlyThatRowMore)
{
    const auto form = [](const QString &name, const QList<QByteArray> &members, const QString &date) {
        QByteArray block;
        for (const QByteArray &member : members)
            block += member;
        return table({row({"姓名：", name}),
                      "<w:tr>" + cell("家庭成员") + "<w:tc>" + table({block}) + "</w:tc></w:tr>",
                      row({"填表日期：", date})});
    };
    for (const char *other : {"a.docx", "b.docx", "c.docx", "d.docx", "e.docx"})
        QFile::remove(folder.file(other));
    writeDocx(folder.file("f.docx"), form("赵磊", {row({"赵强", "父亲"}), row({"钱梅", "母亲"}), row({"赵丽", "妹妹"})}, "2024.3.5"));
    const QByteArray model = form("2", {row({"3", "4"}), row({"5", "6"})}, "7");

    const SummaryOutcome outcome = run(model, LayoutCheck::Report);

    EXPECT_EQ(alignedNames(outcome), QStringList({"f.docx: +第5个表格行“赵丽” -"}));
    const std::map<int, QString> expected = {{5, "钱梅"}, {6, "母亲"}, {7, "2024.3.5"}};
    std::map<int, QString> cells = sheetOf(spreadsheet)[2];
    for (const auto &[column, value] : expected)
        EXPECT_EQ(cells[column], value) << column << '\n' << spreadsheet.rows().join('\n').toStdString();
}

} // namespace
