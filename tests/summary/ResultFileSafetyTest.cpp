// What a summary writes (result.xlsx, error.txt) on a full disk, over planted links, over a
// folder at result.xlsx, and what it leaves of both when it ends early. A result.xlsx that is
// read-only or open in a spreadsheet application: OccupiedResultTest.cpp.
#include "RecordingSpreadsheet.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxReadBack.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "summary/files/ErrorList.h"
#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/NoShell.h"
#include "support/OwnTemporaryFolder.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A summary of the folder by a template elsewhere whose one cell goes to column 1, saving
// result.xlsx through the real spreadsheet.
SummaryOutcome summarise(const QString &folder, const TempFolder &elsewhere)
{
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
    SummaryOptions options;
    RecordingObserver observer;
    const auto spreadsheet = xlsxSpreadsheet(std::make_shared<NoShell>());
    return runSummary(folder, readSummaryTemplate(model), options, *spreadsheet, observer);
}

TEST(SummaryOnAFullDisk, SaysSoNamingTheFileAndKeepsWhatWasThere)
{
    struct Case {
        const char *name;
        const char *document; // the one document's content: a real form, or not a document
        const char *failing;  // the file the run ends naming
    };
    for (const Case &c : {Case{"result.xlsx", "form", "result.xlsx"}, Case{"error.txt", "junk", "error.txt"}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
        TempFolder elsewhere;
        if (QByteArray(c.document) == "form")
            writeDocx(disk.file("a.docx"), table({row({"甲"})}));
        else
            ASSERT_TRUE(writeBytes(disk.file("a.docx"), "not a document"));
        ASSERT_TRUE(writeBytes(disk.file("result.xlsx"), "older"));
        disk.fill();

        try {
            summarise(disk.path(), elsewhere);
            FAIL() << "the summary went through on a full disk";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.file(), disk.file(c.failing));
            EXPECT_TRUE(error.reason().contains("磁盘空间不足")) << error.message().toStdString();
        }
        EXPECT_EQ(bytesOf(disk.file("result.xlsx")), "older");
        EXPECT_EQ(entriesOf(disk.path()), QStringList({".filler", "a.docx", "result.xlsx"}));
    }
}

TEST(SummaryBesidePlantedLinks, ReplacesTheLinksAndLeavesTheirTargetsAlone)
{
    TempFolder folder;
    TempFolder outside;
    TempFolder elsewhere;
    writeDocx(folder.file("a.docx"), table({row({"甲"})}));
    folder.write("b.docx", "not a document");
    for (const QString name : {"result.xlsx", "error.txt"}) {
        const QString victim = outside.write(name, "outside, not ours");
        ASSERT_TRUE(QFile::link(victim, folder.file(name)));
    }

    const SummaryOutcome outcome = summarise(folder.path(), elsewhere);

    EXPECT_EQ(outcome.failed, QStringList({"b.docx"}));
    for (const QString name : {"result.xlsx", "error.txt"}) {
        EXPECT_EQ(bytesOf(outside.file(name)), "outside, not ours") << name.toStdString();
        EXPECT_FALSE(QFileInfo(folder.file(name)).isSymLink()) << name.toStdString();
    }
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "b.docx\r\n");
    EXPECT_EQ(readXlsx(folder.file("result.xlsx")).cells.at({1, 1}).value, "甲");
}

// error.txt grows a line per failed document: a line that does not fit on the disk is
// not left half written, and a link planted at its place meanwhile is not followed.
TEST(ErrorListAppends, KeepWholeLinesOnAFullDiskAndNeverFollowALink)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    ErrorList errors(disk.path());
    errors.clear();
    errors.append(disk.file("first.docx"));
    disk.fill();
    const QString name = QString(200, QChar(0x6587)) + ".docx"; // 600 bytes and more a line
    QByteArray whole = "first.docx\r\n";
    try {
        for (int i = 0; i < 100; ++i) {
            errors.append(disk.file(name));
            whole += name.toUtf8() + "\r\n";
        }
        FAIL() << "100 lines went onto a full disk";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), disk.file("error.txt"));
        EXPECT_TRUE(error.reason().contains("磁盘空间不足")) << error.message().toStdString();
    }
    EXPECT_EQ(bytesOf(disk.file("error.txt")), whole);

    TempFolder outside;
    const QString victim = outside.write("victim.txt", "not ours");
    ASSERT_TRUE(QFile::remove(disk.file("error.txt")));
    ASSERT_TRUE(QFile::link(victim, disk.file("error.txt")));
    EXPECT_THROW(errors.append(disk.file("second.docx")), FormsiftError);
    EXPECT_EQ(bytesOf(victim), "not ours");
}

// A folder named result.xlsx cannot be replaced by the saved workbook: the command line
// refuses before the .doc is converted (and deleted), naming it.
TEST(SummaryCommandWithAFolderAtTheResult, RefusesBeforeTheRunStarts)
{
    TempFolder folder;
    TempFolder elsewhere;
    TempFolder tools;
    const QString called = tools.file("called");
    const QString office = tools.write("soffice", "#!/bin/sh\necho called > '" + called.toUtf8() + "'\nexit 1\n");
    QFile::setPermissions(office, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray rtf = "{\\rtf1\\ansi 表}";
    const QString doc = folder.write("a.doc", rtf);
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
    const QString result = folder.file("result.xlsx");
    ASSERT_TRUE(QDir(folder.path()).mkdir("result.xlsx"));

    const CliOutcome outcome = runCli({"summary", folder.path(), "--template", model}, tools.path());

    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.err.contains(result + ": ")) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("文件夹")) << outcome.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(called));
    EXPECT_EQ(bytesOf(doc), rtf);
    EXPECT_EQ(entriesOf(folder.path()), QStringList({"a.doc", "result.xlsx"}));
    EXPECT_TRUE(QFileInfo(result).isDir());
}

// A saving run that ends early, wherever, leaves result.xlsx and error.txt as they were,
// so that the two stay a pair of one run.
TEST(SavingSummaryThatEndsEarly, LeavesTheResultAndTheErrorListAsTheyWere)
{
    struct Case {
        const char *what;
        bool templateReads;
        bool saveFails;
        bool folderAtErrorList;
    };
    for (const Case &c : {Case{"the template cannot be read", false, false, false},
                          Case{"the workbook cannot be saved", true, true, false},
                          Case{"a folder stands at error.txt", true, false, true}}) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TempFolder elsewhere;
        writeDocx(folder.file("a.docx"), table({row({"甲"})}));
        folder.write("b.docx", "not a document");
        folder.write("result.xlsx", "older result");
        if (c.folderAtErrorList)
            ASSERT_TRUE(QDir(folder.path()).mkpath("error.txt/x"));
        else
            folder.write("error.txt", "older.docx\r\n");
        const QString model = c.templateReads ? writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}))
                                              : elsewhere.write("模板.docx", "not a document");
        RecordingSpreadsheet spreadsheet;
        spreadsheet.failSave = c.saveFails;
        RecordingObserver observer;

        EXPECT_THROW(runSummary(folder.path(), readSummaryTemplate(model), SummaryOptions(), spreadsheet, observer),
                     FormsiftError);

        EXPECT_EQ(bytesOf(folder.file("result.xlsx")), "older result");
        if (c.folderAtErrorList)
            EXPECT_TRUE(QFileInfo::exists(folder.file("error.txt/x")));
        else
            EXPECT_EQ(bytesOf(folder.file("error.txt")), "older.docx\r\n");
        EXPECT_EQ(entriesOf(folder.path()), QStringList({"a.docx", "b.docx", "error.txt", "result.xlsx"}));
        EXPECT_FALSE(observer.log.contains("errors"));
    }
}

// What error.txt holds each time "出错列表" becomes available.
class ErrorListWatcher : public RecordingObserver {
public:
    explicit ErrorListWatcher(QString errorList) : errorList_(std::move(errorList)) {}
    QList<QByteArray> seen;

    void errorListAvailable() override
    {
        RecordingObserver::errorListAvailable();
        seen << bytesOf(errorList_);
    }

private:
    QString errorList_;
};

// A saving run puts its error list in place with its result at the end, so "出错列表" opens
// once both are there; a run that saves nothing writes the list as it goes, as before.
TEST(ErrorListOfASummary, IsThereWheneverItBecomesAvailable)
{
    for (const bool saveResult : {true, false}) {
        SCOPED_TRACE(saveResult ? "saving" : "not saving");
        TempFolder folder;
        TempFolder elsewhere;
        // The copy of the workbook that is saved nowhere goes to a temporary folder of its own.
        TempFolder temporary;
        const OwnTemporaryFolder ownTemporary(temporary.path());
        for (const char *name : {"a.docx", "c.docx"})
            writeDocx(folder.file(name), table({row({"甲"})}));
        for (const char *name : {"b.docx", "d.docx"})
            folder.write(name, "not a document");
        folder.write("error.txt", "older.docx\r\n");
        const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
        SummaryOptions options;
        options.saveResult = saveResult;
        ErrorListWatcher observer(folder.file("error.txt"));
        const auto spreadsheet = xlsxSpreadsheet(std::make_shared<NoShell>());

        // The workbook saved nowhere cannot be shown by a shell that opens nothing: the run
        // says so at its end, after its error list is written.
        if (saveResult)
            runSummary(folder.path(), readSummaryTemplate(model), options, *spreadsheet, observer);
        else
            EXPECT_THROW(runSummary(folder.path(), readSummaryTemplate(model), options, *spreadsheet, observer),
                         FormsiftError);

        const QList<QByteArray> expected = saveResult ? QList<QByteArray>{"b.docx\r\nd.docx\r\n"}
                                                      : QList<QByteArray>{"b.docx\r\n", "b.docx\r\nd.docx\r\n"};
        EXPECT_EQ(observer.seen, expected);
        if (saveResult) {
            EXPECT_EQ(observer.log.mid(observer.log.size() - 2), QStringList({"errors", "result"}));
        }
        EXPECT_EQ(entriesOf(folder.path()).filter(QRegularExpression("^\\.")), QStringList());
    }
}

} // namespace
