#include "RecordingSpreadsheet.h"

#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The summary run over real documents, through the document reader.
TEST(SummaryDocuments, ATemplateCellHoldingANestedTableDoesNotMarkItself)
{
    TempFolder folder;
    TempFolder elsewhere;
    const auto nestedIn = [](const QByteArray &nested) { return "<w:tc>" + nested + "<w:p/></w:tc>"; };
    const QString model = writeDocx(elsewhere.file("模板.docx"),
                                    table({"<w:tr>" + cell("") + nestedIn(table({row({"16", "17"})})) + "</w:tr>",
                                           row({"", "18"})}));
    writeDocx(folder.file("a.docx"),
              table({"<w:tr>" + cell("家庭成员") + nestedIn(table({row({"李明", "父亲"})})) + "</w:tr>",
                     row({"电话", "13812345678"})}));
    SummaryOptions options;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;

    const SummaryOutcome outcome =
        runSummary(folder.path(), readSummaryTemplate(model), options, spreadsheet, observer);

    EXPECT_TRUE(outcome.failed.isEmpty());
    // Each nested cell is marked where the outer row lists it and in its own row, with the
    // same value; the cell that holds the nested table marks nothing.
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[16=李明, 17=父亲, 18=13812345678]"}));
}

TEST(SummaryDocuments, AMarkedCellHoldingANestedTableGivesItsOwnTextOnly)
{
    TempFolder folder;
    TempFolder elsewhere;
    const auto holding = [](const QString &text, const QByteArray &nested) {
        return "<w:tc>" + para(text) + nested + "<w:p/></w:tc>";
    };
    const QString model = writeDocx(elsewhere.file("模板.docx"),
                                    table({"<w:tr>" + holding("5", table({row({"16", "17"})})) + "</w:tr>"}));
    writeDocx(folder.file("a.docx"), table({"<w:tr>" + holding("答案", table({row({"李明", "父亲"})})) + "</w:tr>"}));
    SummaryOptions options;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;

    const SummaryOutcome outcome =
        runSummary(folder.path(), readSummaryTemplate(model), options, spreadsheet, observer);

    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[5=答案, 16=李明, 17=父亲]"}));
}

// Word keeps a hidden "~$NAME" of 162 bytes beside each form it has open. It is no
// document: it gets no row and no line in "error.txt", and the outcome names it.
TEST(SummaryDocuments, WordsOwnerFileBesideAnOpenFormIsLeftOut)
{
    TempFolder folder;
    TempFolder elsewhere;
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"", "1"})}));
    writeDocx(folder.file("form.docx"), table({row({"姓名", "张三"})}));
    const QString owner = folder.write("~$form.docx", QByteArray("\x05张三", 7) + QByteArray(155, '\0'));
    writeDocx(folder.file("后.docx"), table({row({"姓名", "李四"})}));
    SummaryOptions options;
    options.addSerial = true;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;

    const SummaryOutcome outcome =
        runSummary(folder.path(), readSummaryTemplate(model), options, spreadsheet, observer);

    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(outcome.documents, 2);
    EXPECT_EQ(outcome.ownerFiles, QStringList({owner}));
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=张三]", "Row(2)[1=李四]"}));
    EXPECT_FALSE(observer.log.contains("errors"));
    EXPECT_EQ(observer.log.last(), "result");
}

} // namespace
