// A run as both faces start one: prepared in order (the template, the folder's lock, the sweep,
// the result), each step refusing before the next touches anything; the folder held from the
// preparation to the end; the .doc step before the operation, with the template for a summary.
#include "app/FakePlatform.h"
#include "run/PreparedRun.h"

#include "core/FormsiftError.h"
#include "core/runs/FolderLock.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/GoneProcess.h"
#include "support/HeldFolder.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace formsift;
using namespace formsift::test;

namespace {

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// What a run showed, one entry a call: "range 2", "value 0", "result", "errors", "left: none"
// or "left: PROBLEM | PROBLEM", "converting a.doc 0/2", "doc step: kept NAME (REASON), ...;
// failed NAME, ...".
class RecordingDisplay : public RunDisplay {
public:
    QStringList log;

    void progressRange(int maximum) override { log << QStringLiteral("range %1").arg(maximum); }
    void progressValue(int value) override { log << QStringLiteral("value %1").arg(value); }
    void resultAvailable() override { log << "result"; }
    void errorListAvailable() override { log << "errors"; }
    void partFilesLeft(const QStringList &problems) override
    {
        log << "left: " + (problems.isEmpty() ? QString("none") : problems.join(" | "));
    }
    void converting(const QString &file, int done, int all) override
    {
        log << QStringLiteral("converting %1 %2/%3").arg(nameOf(file)).arg(done).arg(all);
    }
    void docStepEnded(const LegacyOutcome &outcome) override
    {
        QStringList kept;
        for (const KeptDoc &doc : outcome.kept)
            kept << nameOf(doc.file) + " (" + doc.reason + ")";
        QStringList failed;
        for (const FailedDocument &doc : outcome.failed)
            failed << nameOf(doc.file);
        log << "doc step: kept " + kept.join(", ") + "; failed " + failed.join(", ");
    }
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder with a .doc the fake converter converts, the last run's error list and a part file
// that a killed run left; the platform's outside answered by the fakes, into one log.
class Prepared : public testing::Test {
protected:
    Prepared()
    {
        log->folder = folder.path();
        converter->conversion = writeFakeConversion;
        writeFakeDoc(folder.file("a.doc"), table({row({"甲"})}));
        folder.write("error.txt", "last run\r\n");
        leftPartFile = folder.write(QStringLiteral(".formsift-part-%1-abcdef").arg(goneProcess()), "left");
    }

    QString goodTemplate() { return writeDocx(elsewhere.file("模板.docx"), table({row({"2"})})); }

    // Makes "result.xlsx" one that may not be replaced: open in another spreadsheet application.
    void openResultElsewhere()
    {
        folder.write("result.xlsx", "older");
        folder.write(".~lock.result.xlsx#", ",someone,another-machine.example,15.12.2026 10:00,file:///x;");
    }

    // The message of what prepare throws; empty when it throws nothing.
    static QString refusal(const std::function<void()> &prepare)
    {
        try {
            prepare();
        } catch (const FormsiftError &error) {
            return error.message();
        }
        return QString();
    }

    TempFolder folder;
    TempFolder elsewhere;
    std::shared_ptr<RunLog> log = std::make_shared<RunLog>();
    std::shared_ptr<FakeConverter> converter = std::make_shared<FakeConverter>(log);
    RunPlatform platform{std::make_shared<FakeSpreadsheet>(log), converter, std::make_shared<FakeClock>(log)};
    SummaryOptions options;
    RecordingDisplay display;
    QString leftPartFile;
};

// However the template fails, it fails first: not even a folder another run holds is noticed,
// nothing is swept, converted or written, and the run shows nothing.
TEST_F(Prepared, ATemplateThatWouldBeRefusedIsRefusedBeforeTheFolderIsTakenOrTouched)
{
    const struct {
        const char *what;
        QByteArray body; // empty for a file that is no document
        QString reason;
    } cases[] = {
        {"unreadable", {}, ""},
        {"marks no column", table({row({"3列"})}), "第1个表格行第1个单元格中的“3列”不是列号：列号应是 1 到 16384 的整数"},
    };
    const QStringList before = entriesOf(folder.path());
    const FolderLock anotherRun(folder.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString model = c.body.isEmpty() ? elsewhere.write("模板.docx", "not a document")
                                               : writeDocx(elsewhere.file("模板.docx"), c.body);

        const QString refused = refusal([&] { PreparedSummary(folder.path(), model, options, platform, display); });

        EXPECT_TRUE(refused.startsWith(model + ": ")) << refused.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(refused, model + ": " + c.reason);
        }
        EXPECT_TRUE(log->calls.isEmpty()) << log->calls.join('\n').toStdString();
        EXPECT_TRUE(display.log.isEmpty()) << display.log.join('\n').toStdString();
        EXPECT_EQ(entriesOf(folder.path()), before);
        EXPECT_EQ(bytesOf(folder.file("error.txt")), "last run\r\n");
    }
}

// A folder another run holds is refused before the sweep and before the result is asked
// after, for a summary as for a classification.
TEST_F(Prepared, AFolderAnotherRunHoldsIsRefusedBeforeAnythingIsTouched)
{
    openResultElsewhere();
    const QString model = goodTemplate();
    const QStringList before = entriesOf(folder.path());
    const FolderLock anotherRun(folder.path());
    const std::function<void()> prepares[] = {
        [&] { PreparedSummary(folder.path(), model, options, platform, display); },
        [&] { PreparedClassification(folder.path(), platform, display); },
    };
    for (const auto &prepare : prepares) {
        EXPECT_EQ(refusal(prepare), folder.path() + ": 另一个 Formsift 正在处理这个文件夹");
        EXPECT_TRUE(log->calls.isEmpty()) << log->calls.join('\n').toStdString();
        EXPECT_TRUE(display.log.isEmpty()) << display.log.join('\n').toStdString();
        EXPECT_EQ(entriesOf(folder.path()), before);
    }
}

// What a killed run left goes before the result is checked; a result that could not be
// replaced then refuses a saving summary before any .doc is converted, and no other run.
TEST_F(Prepared, TheSweepComesBeforeTheResultWhichRefusesOnlyASavingSummary)
{
    openResultElsewhere();
    const QString model = goodTemplate();

    const QString refused = refusal([&] { PreparedSummary(folder.path(), model, options, platform, display); });

    EXPECT_TRUE(refused.startsWith(folder.file("result.xlsx") + ": ")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("正在被其他程序打开")) << refused.toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftPartFile));
    EXPECT_EQ(display.log, QStringList({"left: none"}));
    EXPECT_TRUE(log->calls.isEmpty()) << log->calls.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.file("a.doc")));

    options.saveResult = false;
    EXPECT_EQ(refusal([&] { PreparedSummary(folder.path(), model, options, platform, display); }), "");
    EXPECT_EQ(refusal([&] { PreparedClassification(folder.path(), platform, display); }), "");
}

// The folder is the run's from its preparation until the prepared run is gone: while the
// .doc step converts and while the operation reads, and between them.
TEST_F(Prepared, TheFolderIsHeldFromThePreparationToTheRunsEnd)
{
    const QString model = goodTemplate();
    QStringList held;
    const auto note = [&](const QString &when) { held << when + (heldByARun(folder.path()) ? " held" : " free"); };
    converter->conversion = [&](const QString &doc, const QString &docx) {
        note("converting");
        writeFakeConversion(doc, docx);
    };
    platform.read = [&](const QString &path) {
        note("reading " + nameOf(path));
        return readTableRows(path);
    };
    {
        PreparedSummary summary(folder.path(), model, options, platform, display);
        note("prepared");
        summary.run();
        note("run");
    }
    note("gone");
    writeFakeDoc(folder.file("b.doc"), table({row({"乙"})}));
    {
        PreparedClassification classification(folder.path(), platform, display);
        classification.run();
        note("run");
    }
    note("gone");

    EXPECT_EQ(held, QStringList({"reading 模板.docx free", "prepared held", "converting held", "reading a.docx held",
                                 "run held", "gone free", "converting held", "reading a.docx held",
                                 "reading b.docx held", "run held", "gone free"}));
}

// A summary converts the .doc files first, none onto its template, and lists those it could
// not convert first among its failed documents; the display sees the step end before the
// summary starts.
TEST_F(Prepared, ASummaryConvertsTheDocsFirstNoneOntoItsTemplate)
{
    const QString model = writeDocx(folder.file("模板.docx"), table({row({"2"})}));
    writeFakeDoc(folder.file("模板.doc"), table({row({"模板"})}));
    writeFakeDoc(folder.file("坏.doc"), table({row({"坏"})}));
    converter->unconvertible = {folder.file("坏.doc")};
    PreparedSummary summary(folder.path(), model, options, platform, display);

    const SummaryOutcome outcome = summary.run();

    EXPECT_EQ(outcome.failed, QStringList({"坏.doc"}));
    EXPECT_EQ(outcome.documents, 2);
    EXPECT_EQ(log->calls.filter("convert "), QStringList({"convert a.doc 坏.doc, 1 at once"}));
    EXPECT_EQ(log->calls.filter("row "), QStringList({"row 1 [2=甲]"}));
    EXPECT_EQ(display.log,
              QStringList({"left: none", "converting a.doc 0/3", "converting 坏.doc 1/3", "converting 模板.doc 2/3",
                           "doc step: kept 模板.doc (与模板同名，未转换); failed 坏.doc", "range 2", "value 0",
                           "value 2", "errors", "result"}));
    EXPECT_TRUE(QFileInfo::exists(folder.file("模板.doc")));
    EXPECT_EQ(bytesOf(folder.file("error.txt")), QStringLiteral("坏.doc\r\n").toUtf8());
}

// A classification converts every .doc and hands back those it could not convert; steps a
// face names as its own are the ones its .doc step takes.
TEST_F(Prepared, AClassificationConvertsEveryDocThroughTheStepsItIsGiven)
{
    writeFakeDoc(folder.file("坏.doc"), table({row({"坏"})}));
    converter->unconvertible = {folder.file("坏.doc")};
    const DocSteps platformSteps = platformDocSteps(platform);
    const DocSteps named{[&](const QStringList &files, const ConverterProgress &progress) {
                             log->calls << "doc2docx";
                             return platformSteps.convert(files, progress);
                         },
                         [&](const QString &file, const FileStatus &converted) {
                             log->calls << "delDoc " + nameOf(file);
                             return platformSteps.deleteWhenConverterEnds(file, converted);
                         }};
    PreparedClassification classification(folder.path(), platform, display);

    const ClassificationOutcome outcome = classification.run(named);

    ASSERT_EQ(outcome.unconverted.size(), 1u);
    EXPECT_EQ(nameOf(outcome.unconverted.front().file), "坏.doc");
    ASSERT_EQ(outcome.classification.categories.size(), 1u);
    EXPECT_EQ(outcome.classification.categories.front().documents, QStringList({folder.file("a.docx")}));
    EXPECT_EQ(log->calls.filter(QRegularExpression("^(doc2docx|delDoc|convert|still)")),
              QStringList({"doc2docx", "convert a.doc 坏.doc, 1 at once", "delDoc a.doc", "still runs: no"}));
    EXPECT_EQ(display.log.filter("doc step"), QStringList({"doc step: kept ; failed 坏.doc"}));
}

} // namespace
