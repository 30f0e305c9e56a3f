// The summary run's layout check: each document's table layout compared with the
// template's, a difference reported or made a failure as the options say.
#include "RecordingSpreadsheet.h"

#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The template marks rows 1 and 2 and has a third row left free.
const QByteArray modelBody = table({row({"", "1"}), row({"", "2"}), row({"", ""})});
// The same layout up to the last marked row; its third row has a cell more.
const QByteArray sameBody = table({row({"姓名", "张三"}), row({"性别", "男"}), row({"备注", "x", "y"})});
// A cell added to the second row.
const QByteArray addedCellBody = table({row({"姓名", "李四"}), row({"曾用名", "李三", "x"}), row({"性别", "女"})});
// A cell added to the first row, and no second row: the second marked cell is missing.
const QByteArray shortBody = table({row({"姓名", "王五", "x"})});

// "name:row" for each layout difference, in order.
QStringList findings(const SummaryOutcome &outcome)
{
    QStringList found;
    for (const LayoutDifference &difference : outcome.differingLayouts)
        found << QStringLiteral("%1:%2").arg(QFileInfo(difference.document).fileName()).arg(difference.row);
    return found;
}

// a.docx as the template, b.docx with a cell added, c.docx short, d.docx no document.
class LayoutCheckRun : public testing::Test {
protected:
    LayoutCheckRun()
    {
        writeDocx(folder.file("a.docx"), sameBody);
        writeDocx(folder.file("b.docx"), addedCellBody);
        writeDocx(folder.file("c.docx"), shortBody);
        folder.write("d.docx", "no zip");
    }

    SummaryOutcome run(LayoutCheck check, int jobs = 1)
    {
        options.layoutCheck = check;
        return runSummary(folder.path(), readSummaryTemplate(model), options, spreadsheet, observer, readTableRows,
                          jobs);
    }

    QByteArray errorText() const { return test::contentOrNone(folder.file("error.txt")); }

    TempFolder folder;
    TempFolder elsewhere;
    const QString model = writeDocx(elsewhere.file("模板.docx"), modelBody);
    SummaryOptions options;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;
};

TEST_F(LayoutCheckRun, OffComparesNothing)
{
    const SummaryOutcome outcome = run(LayoutCheck::Off);

    EXPECT_TRUE(outcome.differingLayouts.isEmpty());
    EXPECT_EQ(outcome.failed, QStringList({"c.docx", "d.docx"}));
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=张三, 2=男]", "Row(2)[1=李四, 2=李三]", "Row(3)[1=王五]", "Row(4)[]"}));
}

// A document that went in is named with its first differing row; one that failed for
// another reason is not, however its layout differs.
TEST_F(LayoutCheckRun, ReportNamesTheDocumentsThatWentInWithTheirFirstDifferingRow)
{
    const SummaryOutcome outcome = run(LayoutCheck::Report);

    EXPECT_EQ(findings(outcome), QStringList({"b.docx:2"}));
    EXPECT_EQ(outcome.differingLayouts.value(0).document, folder.file("b.docx"));
    EXPECT_EQ(outcome.failed, QStringList({"c.docx", "d.docx"}));
    EXPECT_EQ(outcome.reasons.value(0), "没有第2个表格行");
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=张三, 2=男]", "Row(2)[1=李四, 2=李三]", "Row(3)[1=王五]", "Row(4)[]"}));
}

// Strict: a differing layout is the reason the document fails, before any of its cells
// is written; the document is listed in "error.txt" and not reported as a difference.
TEST_F(LayoutCheckRun, FailListsDifferingDocumentsAsFailedWithTheirRow)
{
    options.addSerial = true;

    const SummaryOutcome outcome = run(LayoutCheck::Fail);

    EXPECT_TRUE(outcome.differingLayouts.isEmpty());
    EXPECT_EQ(outcome.failed, QStringList({"b.docx", "c.docx", "d.docx"}));
    EXPECT_EQ(outcome.reasons.mid(0, 2), QStringList({"版式与模板不同: 第2个表格行", "版式与模板不同: 第1个表格行"}));
    EXPECT_EQ(errorText(), "b.docx\r\nc.docx\r\nd.docx\r\n");
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=张三, 2=男]", "Row(2)[1=#2]", "Row(3)[1=#3]", "Row(4)[1=#4]"}));
}

TEST_F(LayoutCheckRun, SeveralJobsFindTheSameAsOne)
{
    for (int i = 0; i < 9; ++i) {
        const QByteArray body = i % 3 == 0 ? sameBody : i % 3 == 1 ? addedCellBody : shortBody;
        writeDocx(folder.file(QStringLiteral("e%1.docx").arg(i)), body);
    }
    for (const LayoutCheck check : {LayoutCheck::Report, LayoutCheck::Fail}) {
        const SummaryOutcome one = run(check, 1);
        const SummaryOutcome several = run(check, 4);
        EXPECT_EQ(findings(several), findings(one)) << int(check);
        EXPECT_EQ(several.failed, one.failed) << int(check);
        EXPECT_EQ(several.reasons, one.reasons) << int(check);
    }
    EXPECT_EQ(findings(run(LayoutCheck::Report, 4)),
              QStringList({"b.docx:2", "e1.docx:2", "e4.docx:2", "e7.docx:2"}));
}

} // namespace
