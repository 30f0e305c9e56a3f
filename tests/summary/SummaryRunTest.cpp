/*
 * Checks a whole summary run without real documents: the fixture puts empty files in a temporary
 * folder and answers for their contents with a row reader of its own. That reader serves the
 * template and the documents alike, so a path with no rows stored fails wherever it is read. What
 * the run does is then compared with the logs of a recording spreadsheet and observer, with the
 * returned outcome and with "error.txt" on disk. Options, earlier failures and refusals have to be
 * set before run() is called, and the fixture's logs go on growing when one test runs more than
 * once.
 */
#include "RecordingSpreadsheet.h"
#include "TemplateGrid.h"

#include "core/FormsiftError.h"
#include "summary/SummaryRun.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>

#include <unistd.h>

using namespace formsift;
using formsift::test::RecordingObserver;
using formsift::test::RecordingSpreadsheet;
using formsift::test::TempFolder;

namespace {

using Grid = test::TemplateGrid;

TableRows rowsOf(const Grid &grid)
{
    return test::rowsOfGrid(grid);
}

// A folder of documents whose rows the test gives directly; a document without rows
// given cannot be read.
class Run : public testing::Test {
protected:
    // The empty file is there for the folder listing to find; the rows are kept under the path
    // that write() returns. The reader looks them up by that exact string, so a differently
    // spelled path would count as unreadable.
    void add(const QString &name, const Grid &grid)
    {
        rows_[folder.write(name, "")] = rowsOf(grid);
    }

    // The file is listed, but no rows are stored for it, so the reader throws FormsiftError.
    void addUnreadable(const QString &name) { folder.write(name, ""); }

    void addOutOfMemory(const QString &name) { outOfMemory_ << folder.write(name, ""); }

    SummaryOutcome run(const QString &model)
    {
        const RowReader read = [this](const QString &path) {
            // Tested before the lookup: these files have no rows either, and would otherwise end
            // in the FormsiftError below instead of std::bad_alloc.
            if (outOfMemory_.contains(path))
                throw std::bad_alloc();
            const auto found = rows_.find(path);
            if (found == rows_.end())
                throw FormsiftError(path, "不是有效的文档");
            return found->second;
        };
        return runSummary(folder.path(), readSummaryTemplate(model, read), options, spreadsheet, observer, read, 1,
                          failedBefore);
    }

    // Puts the template among the documents, so tests using it also rely on the run leaving the
    // template out of its listing. The returned path must be spelled as add() stored it, or the
    // template could not be read.
    QString templateIn(const Grid &grid)
    {
        const QString path = folder.path() + "/模板.docx";
        add("模板.docx", grid);
        return path;
    }

    QByteArray errorText() const { return test::contentOrNone(folder.file("error.txt")); }

    TempFolder folder;
    TempFolder elsewhere;
    SummaryOptions options;
    // Documents that failed before the run began; run() hands them to runSummary as its last
    // argument.
    std::vector<FailedDocument> failedBefore;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;

private:
    std::map<QString, TableRows> rows_;
    QStringList outOfMemory_;
};

TEST_F(Run, WritesOneRowPerDocumentInListingOrderAndHandsTheRowsOverInOrder)
{
    // The middle row has no marks, so its cells "x" and "y" must not turn up in the result. The
    // documents are added as b, A, c and expected as A, b, c.
    const QString model = templateIn({{"", "1"}, {"", ""}, {"", "2"}});
    add("b.docx", {{"姓名", " 李四 "}, {"x", "y"}, {"电话", "13812345678"}});
    add("A.docx", {{"姓名", "张三"}, {"x", "y"}, {"电话", "13900000000"}});
    add("c.docx", {{"姓名", "王五"}, {"x", "y"}, {"电话", ""}});

    const SummaryOutcome outcome = run(model);

    const QString result = folder.path() + "/result.xlsx";
    // The blanks around " 李四 " are gone in the written value, and the empty phone cell of c.docx
    // is still written, as "2=", because the cell exists.
    EXPECT_EQ(spreadsheet.log, QStringList({"NewWorkbook()", "Row(1)[1=张三, 2=13900000000]",
                                            "Row(2)[1=李四, 2=13812345678]", "Row(3)[1=王五, 2=]",
                                            "Save(" + result + ")"}));
    // The range is one more than the number of documents: three documents give 4, and the values
    // go from 0 to 2, 3 and 4, without a 1.
    EXPECT_EQ(observer.log, QStringList({"range 4", "value 0", "value 2", "value 3", "value 4", "result"}));
    EXPECT_EQ(outcome.documents, 3);
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(outcome.result, result);
    EXPECT_FALSE(QFileInfo::exists(folder.file("error.txt")));
}

TEST_F(Run, SavesAndLeavesTheWorkbookToTheUserAsTheOptionsSay)
{
    struct Case {
        bool saveResult;
        bool excelHidden;
        QStringList tail;
        bool resultAvailable;
    };
    const QString save = "Save(" + folder.path() + "/result.xlsx)";
    // excelHidden matters only when the result is saved: then it decides whether OpenSaved()
    // follows. With saveResult false both settings end in KeepUnsaved(), and no result is
    // announced.
    const Case cases[] = {
        {true, true, {save}, true},
        {true, false, {save, "OpenSaved()"}, true},
        {false, false, {"KeepUnsaved()"}, false},
        {false, true, {"KeepUnsaved()"}, false},
    };
    const QString model = elsewhere.write("模板.docx", "");
    add("a.docx", {});
    for (const Case &c : cases) {
        // A fresh recorder and observer for each case keep one case's entries out of the next
        // one's expected log.
        RecordingSpreadsheet recorder;
        RecordingObserver shown;
        options.saveResult = c.saveResult;
        options.excelHidden = c.excelHidden;
        // The same single cell "1" serves twice: read from the template it marks column 1, read
        // from a.docx it is the value.
        const RowReader read = [](const QString &) { return rowsOf({{"1"}}); };
        const SummaryOutcome outcome =
            runSummary(folder.path(), readSummaryTemplate(model, read), options, recorder, shown, read);
        EXPECT_EQ(recorder.operations(), QStringList({"NewWorkbook()"}) + c.tail) << c.saveResult << c.excelHidden;
        EXPECT_EQ(shown.log.contains("result"), c.resultAvailable);
        EXPECT_EQ(outcome.result.isEmpty(), !c.resultAvailable);
    }
}

// Whether "result.xlsx" may be replaced is the spreadsheet's to say, also where nothing
// stands there: its refusal refuses a saving run before it starts, and ends one before
// anything is saved or moved; a run that saves nothing does not ask.
TEST_F(Run, TheSpreadsheetSaysWhetherTheResultMayBeReplaced)
{
    const QString model = templateIn({{"1"}});
    add("a.docx", {{"甲"}});
    folder.write("error.txt", "last run\r\n");
    const QString result = folder.file("result.xlsx");
    spreadsheet.refusal = "不能替换它";
    // Turns a thrown error into its message, so that a refusal and its absence can both be
    // compared as text; "(none)" means that the step went through.
    const auto refusal = [&](const std::function<void()> &step) {
        try {
            step();
        } catch (const FormsiftError &error) {
            return error.message();
        }
        return QString("(none)");
    };

    EXPECT_EQ(refusal([&] { checkResultReplaceable(folder.path(), options, spreadsheet); }),
              result + ": 不能替换它");
    EXPECT_EQ(refusal([&] { run(model); }), result + ": 不能替换它");
    EXPECT_FALSE(spreadsheet.operations().contains("Save(" + result + ")"));
    // The list of the last run must survive a refused one, since nothing has replaced the result
    // it belongs to.
    EXPECT_EQ(errorText(), "last run\r\n");
    EXPECT_FALSE(QFileInfo::exists(result));

    // The spreadsheet would still refuse, so "(none)" shows that it was not consulted.
    options.saveResult = false;
    EXPECT_EQ(refusal([&] { checkResultReplaceable(folder.path(), options, spreadsheet); }), "(none)");
}

TEST_F(Run, TheTemplateInTheFolderIsNoDocumentAndOneElsewhereIsNotListed)
{
    add("a.docx", {{"x"}});
    const QString inside = templateIn({{"1"}});
    EXPECT_EQ(run(inside).documents, 1);
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=x]"}));

    // With the template elsewhere, the file of the same name in the folder is an ordinary
    // document. The count therefore rises from 1 to 2: a shared file name alone must not exclude
    // anything.
    const QString outside = elsewhere.write("模板.docx", "");
    // The recorder still holds the first run's row, which would otherwise stand before the two
    // expected below.
    spreadsheet.log.clear();
    const RowReader read = [&](const QString &path) {
        // Each document's value is its own file name, so the rows tell which files were listed and
        // in what order.
        return path == outside ? rowsOf({{"1"}}) : rowsOf({{QFileInfo(path).fileName()}});
    };
    const SummaryTemplate model = readSummaryTemplate(outside, read);
    EXPECT_EQ(runSummary(folder.path(), model, options, spreadsheet, observer, read).documents, 2);
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=a.docx]", "Row(2)[1=模板.docx]"}));
}

// However the template's path reaches the file in the folder, it is that file: no document.
TEST_F(Run, TheTemplateReachedAnotherWayIsNoDocument)
{
    const QString inside = folder.write("模板.docx", "");
    // Each function makes its link when called and returns the path to use. The links are put
    // outside the folder, where they cannot be listed as documents themselves. Resolving the path
    // is enough for the first two cases but not for the hard link, which is a full name of its
    // own; only the identity of the file gives it away.
    const struct {
        const char *name;
        std::function<QString()> model;
    } cases[] = {
        {"another spelling", [&] { return folder.path() + "//./模板.docx"; }},
        {"a link elsewhere",
         [&] {
             QFile::link(inside, elsewhere.file("链接.docx"));
             return elsewhere.file("链接.docx");
         }},
        {"a hard link elsewhere",
         [&] {
             ::link(QFile::encodeName(inside).constData(), QFile::encodeName(elsewhere.file("硬链接.docx")).constData());
             return elsewhere.file("硬链接.docx");
         }},
    };
    const RowReader read = [](const QString &) { return rowsOf({{"1"}}); };
    for (const auto &c : cases) {
        const SummaryTemplate model = readSummaryTemplate(c.model(), read);
        // The template is the only file in the folder, so a count of 1 would mean that it was
        // taken for a document.
        EXPECT_EQ(runSummary(folder.path(), model, options, spreadsheet, observer, read).documents, 0) << c.name;
    }
}

TEST_F(Run, AShortDocumentFailsAtTheFirstMissingCellAndKeepsWhatItWrote)
{
    // The marks are met row by row: columns 1 and 2 in the first row, 3 in the second, 4 in the
    // third. So b.docx, lacking the third row, stops after three values, and c.docx, lacking the
    // second cell, after one.
    const QString model = templateIn({{"1", "2"}, {"3"}, {"4"}});
    add("a.docx", {{"a1", "a2"}, {"a3"}, {"a4"}});
    add("b.docx", {{"b1", "b2"}, {"b3"}});
    add("c.docx", {{"c1"}});
    add("d.docx", {{"d1", "d2"}, {"d3"}, {"d4"}});
    options.addSerial = true;

    const SummaryOutcome outcome = run(model);

    // The first mark's value takes the place of the serial number in column 1.
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[1=a1, 2=a2, 3=a3, 4=a4]", "Row(2)[1=b1, 2=b2, 3=b3]",
                                               "Row(3)[1=c1]", "Row(4)[1=d1, 2=d2, 3=d3, 4=d4]"}));
    EXPECT_EQ(errorText(), "b.docx\r\nc.docx\r\n");
    EXPECT_EQ(outcome.failed, QStringList({"b.docx", "c.docx"}));
    // The error list is announced once, after all the documents and before the result, although
    // two documents failed.
    EXPECT_EQ(observer.log, QStringList({"range 5", "value 0", "value 2", "value 3", "value 4", "value 5", "errors",
                                         "result"}));
    EXPECT_EQ(spreadsheet.operations(), QStringList({"NewWorkbook()", "Save(" + folder.file("result.xlsx") + ")"}));
}

TEST_F(Run, AnUnreadableDocumentIsOneFailureAndTheRunGoesOn)
{
    // Column 2 is marked and column 1 left free, so that the serial numbers stay visible in the
    // rows.
    const QString model = templateIn({{"2"}});
    add("form.docx", {{"甲"}});
    addUnreadable("form_坏.docx");
    add("后.docx", {{"乙"}});
    // Running out of memory over one document has to be handled like an unreadable file: it fails
    // that document and not the run.
    addOutOfMemory("巨大.docx");
    options.addSerial = true;

    const SummaryOutcome outcome = run(model);

    // The unreadable one is the second document and the one that runs the memory out the
    // fourth; their rows hold only their numbers, so that they can be matched to
    // "error.txt".
    EXPECT_EQ(spreadsheet.rows(),
              QStringList({"Row(1)[1=#1, 2=甲]", "Row(2)[1=#2]", "Row(3)[1=#3, 2=乙]", "Row(4)[1=#4]"}));
    EXPECT_EQ(errorText(), QStringLiteral("form_坏.docx\r\n巨大.docx\r\n").toUtf8());
    EXPECT_EQ(observer.log, QStringList({"range 5", "value 0", "value 2", "value 3", "value 4", "value 5", "errors",
                                         "result"}));
    EXPECT_EQ(outcome.failed, QStringList({"form_坏.docx", "巨大.docx"}));
    EXPECT_TRUE(spreadsheet.operations().contains("Save(" + folder.path() + "/result.xlsx)"));
}

// A .doc that the .doc step could not convert is one of the documents and the first failed
// one, with no row: in "error.txt" whether the run saves its result (all at the end) or not
// (as it goes).
TEST_F(Run, ADocThatCouldNotBeConvertedIsListedFirstAmongTheFailedWithoutARow)
{
    const QString model = templateIn({{"2"}});
    add("form.docx", {{"甲"}});
    addUnreadable("form_坏.docx");
    failedBefore = {{folder.file("旧 表.doc"), "受密码保护，无法转换为 .docx"}};
    for (const bool save : {true, false}) {
        options.saveResult = save;

        const SummaryOutcome outcome = run(model);

        // Three documents are counted although the reader is asked for only two: the .doc comes in
        // through failedBefore.
        EXPECT_EQ(outcome.documents, 3) << save;
        EXPECT_EQ(outcome.failed, QStringList({"旧 表.doc", "form_坏.docx"})) << save;
        EXPECT_EQ(outcome.reasons.value(0), "受密码保护，无法转换为 .docx") << save;
        // The second pass finds the first one's "error.txt" and must replace it; appending would
        // list each name twice.
        EXPECT_EQ(errorText(), QStringLiteral("旧 表.doc\r\nform_坏.docx\r\n").toUtf8()) << save;
    }
    // Both passes write to the same recorder, hence two rows twice. form.docx has row 1, as the
    // .doc takes none, and the unreadable document's row is empty because no serial number is
    // asked for.
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[2=甲]", "Row(2)[]", "Row(1)[2=甲]", "Row(2)[]"}));
}

// A template's cell text that names no column refuses the template before the run
// touches anything; whole numbers of any form that name a column go in.
TEST_F(Run, ATemplateCellThatNamesNoColumnRefusesTheTemplateBeforeAnythingIsTouched)
{
    struct Case {
        const char *mark;
        QStringList written;
        QString reason; // empty when the template is taken
    };
    const QString notAColumn = "第1个表格行第2个单元格中的“%1”不是列号：列号应是 1 到 16384 的整数";
    const QString outOfRange = "第1个表格行第2个单元格中的“%1”超出列号范围 1–16384";
    // The mark stands between "1" and "2", over the document's "b". A mark of 3 therefore gives
    // 1=a, 2=c, 3=b, and a blank one leaves b out. The refused numbers include 0 and 16385, just
    // outside the range, and values one step beyond a signed 32-bit integer, which must not wrap
    // round into it. Reasons quote the text without its outer blanks.
    const Case cases[] = {
        {"3列", {}, notAColumn.arg("3列")},
        {"99999999999", {}, outOfRange.arg("99999999999")},
        {"2147483648", {}, outOfRange.arg("2147483648")},
        {"-2147483649", {}, outOfRange.arg("-2147483649")},
        {"-1", {}, outOfRange.arg("-1")},
        {"0", {}, outOfRange.arg("0")},
        {" 16385 ", {}, outOfRange.arg("16385")},
        {"１_６３８４", {"Row(1)[1=a, 2=c, 16384=b]"}, ""},
        {" +3 ", {"Row(1)[1=a, 2=c, 3=b]"}, ""},
        {" ", {"Row(1)[1=a, 2=c]"}, ""},
    };
    add("a.docx", {{"a", "b", "c"}});
    const QString model = elsewhere.write("模板.docx", "");
    options.saveResult = false;
    for (const Case &c : cases) {
        // Written anew for each case, because a run whose documents all succeed removes the list.
        folder.write("error.txt", "old.docx\r\n");
        RecordingSpreadsheet recorder;
        const RowReader read = [&](const QString &path) {
            return path == model ? rowsOf({{"1", c.mark, "2"}}) : rowsOf({{"a", "b", "c"}});
        };
        QString refusal;
        try {
            const SummaryOutcome outcome =
                runSummary(folder.path(), readSummaryTemplate(model, read), options, recorder, observer, read);
            EXPECT_TRUE(outcome.failed.isEmpty()) << c.mark;
        } catch (const FormsiftError &error) {
            refusal = error.message();
        }
        EXPECT_EQ(refusal, c.reason.isEmpty() ? QString() : model + ": " + c.reason) << c.mark;
        EXPECT_EQ(recorder.rows(), c.written) << c.mark;
        if (!c.reason.isEmpty()) {
            // Not even NewWorkbook() may have been called.
            EXPECT_TRUE(recorder.log.isEmpty()) << c.mark;
            EXPECT_EQ(errorText(), "old.docx\r\n") << c.mark;
        }
    }
}

TEST_F(Run, TwoCellsOfOneColumnWriteInTemplateOrder)
{
    // Both marks name column 2, so the later cell's value replaces the earlier one's.
    const QString model = templateIn({{"2", "2"}});
    add("a.docx", {{"first", "second"}});
    run(model);
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[2=second]"}));
}

TEST_F(Run, ValuesAreNormalisedForTheColumnTheyGoTo)
{
    const QString model = templateIn({{"3", "4", "5"}});
    add("a.docx", {{"2021年1月5日", "2021年1月5日", "13812345678"}});
    options.regularDate = true;
    // Only column 3 is given as a date column: the same date becomes 2021.01.05 there, with month
    // and day padded to two digits, and stays as it was in column 4. The long number in column 5
    // gets the leading quote.
    options.dateLine = {3};
    options.addQuotaMark = true;
    run(model);
    EXPECT_EQ(spreadsheet.rows(), QStringList({"Row(1)[3=2021.01.05, 4=2021年1月5日, 5='13812345678]"}));
}

TEST_F(Run, AFolderWithOnlyTheTemplateGivesAnEmptySavedWorkbook)
{
    const QString model = templateIn({{"1"}});
    run(model);
    EXPECT_EQ(spreadsheet.log, QStringList({"NewWorkbook()", "Save(" + folder.path() + "/result.xlsx)"}));
    // With no documents the range is 0 + 1, and the result is still saved and announced.
    EXPECT_EQ(observer.log, QStringList({"range 1", "value 0", "result"}));
}

TEST_F(Run, TheLastRunsErrorListGoesWhenNoDocumentFails)
{
    folder.write("error.txt", "old.docx\r\n");
    add("a.docx", {{"x"}});
    run(templateIn({{"1"}}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("error.txt")));
}

// An error that ends the run leaves the workbook that the run would leave to the user as
// far as it can: unsaved, with every row it wrote, when saving failed or the run saves none,
// and as the saved file when the error came after saving; a hidden one stays hidden.
TEST_F(Run, AnErrorThatEndsTheRunLeavesAShownWorkbookAsFarAsItCan)
{
    // Throws where it would record failAt.
    class FailingObserver : public RecordingObserver {
    public:
        explicit FailingObserver(QString failAt) : failAt_(std::move(failAt)) {}
        void resultAvailable() override { failOr("result"); }
        void errorListAvailable() override { failOr("errors"); }

    private:
        void failOr(const QString &entry)
        {
            // Throws before logging, so an announcement that failed leaves no entry.
            if (entry == failAt_)
                throw FormsiftError(QString(), "显示失败");
            log << entry;
        }
        QString failAt_;
    };
    struct Case {
        const char *name;
        bool saveResult;
        bool excelHidden;
        bool saveFails;
        QString failAt;
        QStringList tail; // after the workbook and its one row
    };
    const QString save = "Save(" + folder.file("result.xlsx") + ")";
    // The unreadable document makes the run announce an error list, which the last case uses to
    // fail while the workbook is still being filled. In the third case the error comes from
    // announcing the result, after the save, so the saved file is opened.
    const Case cases[] = {
        {"hidden, saving fails", true, true, true, "", {save}},
        {"shown, saving fails", true, false, true, "", {save, "KeepUnsaved()"}},
        {"shown, an error after saving", true, false, false, "result", {save, "OpenSaved()"}},
        {"not saving, an error while a row is filled", false, false, false, "errors", {"KeepUnsaved()"}},
    };
    const QString model = elsewhere.write("模板.docx", "");
    addUnreadable("a.docx");
    const RowReader read = [&](const QString &path) {
        if (path != model)
            throw FormsiftError(path, "不是有效的文档");
        return rowsOf({{"1"}});
    };
    options.addSerial = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSpreadsheet recorder;
        recorder.failSave = c.saveFails;
        FailingObserver shown(c.failAt);
        options.saveResult = c.saveResult;
        options.excelHidden = c.excelHidden;
        EXPECT_THROW(runSummary(folder.path(), readSummaryTemplate(model, read), options, recorder, shown, read),
                     FormsiftError);
        EXPECT_EQ(recorder.log, QStringList({"NewWorkbook()", "Row(1)[1=#1]"}) + c.tail);
        // Holds for every case: saving failed, the announcement itself threw, or the run saves
        // nothing.
        EXPECT_FALSE(shown.log.contains("result"));
    }
}

TEST_F(Run, AMissingFolderEndsTheRun)
{
    const RowReader read = [](const QString &) { return rowsOf({{"1"}}); };
    const SummaryTemplate model = readSummaryTemplate(elsewhere.file("模板.docx"), read);
    // The folder has to be found missing before a workbook is created, or an empty one would be
    // left behind.
    EXPECT_THROW(runSummary(folder.file("无"), model, options, spreadsheet, observer, read), FormsiftError);
    EXPECT_TRUE(spreadsheet.log.isEmpty());
}

} // namespace
