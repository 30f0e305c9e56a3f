// The whole job from the real window with the real LibreOffice and the real .xlsx
// spreadsheet, offscreen: paths answered through the dialogs, Start clicked. Only the
// shell is a recording one, so that nothing opens on the desktop. The deletion of a .doc
// waits until no LibreOffice runs on the machine, so the test that converts one first
// waits for any other LibreOffice to end, and is skipped when one keeps running.
#include "FakePlatform.h"
#include "UserClick.h"
#include "app/FSXUIMain.h"
#include "platform/spreadsheet/XlsxReadBack.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <map>

using namespace formsift;
using namespace formsift::test;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The first sheet's cells as "n:1" or "s:text", by row and column.
std::map<std::pair<int, int>, QString> cellsOf(const QString &workbook)
{
    std::map<std::pair<int, int>, QString> cells;
    for (const auto &[at, cell] : readXlsx(workbook).cells)
        cells[at] = cell.type + ":" + cell.value;
    return cells;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.dialogs = dialogs;
        platform.shell = shell;
        platform.spreadsheet = xlsxSpreadsheet(shell);
        window = std::make_unique<Formsift>(platform);
        window->show();
    }

    // Picks the folder and the template as the user does, then clicks Start.
    void runOn(const QString &model)
    {
        dialogs->answers = {folder.path(), model};
        userClick(window->pushButton_3);
        userClick(window->pushButton_4);
        ASSERT_TRUE(window->pushButton_2->isEnabled());
        userClick(window->pushButton_2);
    }

    TempFolder folder;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    Platform platform; // Word, the process query and the clock are the real ones
    std::unique_ptr<Formsift> window;
};

} // namespace

TEST_F(EndToEnd, ConvertsTheDocSummarisesEveryDocumentAndOpensResultAndErrorList)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    // The .doc holds a table of two rows of three cells, "Cell 1,1" to "Cell 2,3".
    const QString doc = folder.file("表格.doc");
    ASSERT_TRUE(QFile::copy(QString(FORMSIFT_CORPUS_DIR) + "/doc/poi__simple-table.doc", doc));
    QFile(doc).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    writeDocx(folder.file("a.docx"), table({row({"甲一", "甲二", "甲三"}), row({"甲四", "甲五", "甲六"})}));
    writeDocx(folder.file("b.docx"), table({row({"乙一", "乙二", "乙三"})}));
    const QString model = writeDocx(folder.file("模板.docx"), table({row({"2", "3", "4"}), row({"5", "6", "7"})}));
    userClick(window->checkBox); // serial numbers in column 1

    runOn(model);

    EXPECT_TRUE(dialogs->warnings.empty()) << dialogs->warnings.front().text.toStdString();
    EXPECT_EQ(filesIn(folder.path()),
              QStringList({"a.docx", "b.docx", "error.txt", "result.xlsx", "模板.docx", "表格.docx"}));
    EXPECT_EQ(bytesOf(folder.file("error.txt")), QByteArray("b.docx\r\n"));
    const std::map<std::pair<int, int>, QString> expected = {
        {{1, 1}, "n:1"},        {{1, 2}, "s:甲一"},     {{1, 3}, "s:甲二"},     {{1, 4}, "s:甲三"},
        {{1, 5}, "s:甲四"},     {{1, 6}, "s:甲五"},     {{1, 7}, "s:甲六"},     {{2, 1}, "n:2"},
        {{2, 2}, "s:乙一"},     {{2, 3}, "s:乙二"},     {{2, 4}, "s:乙三"},     {{3, 1}, "n:3"},
        {{3, 2}, "s:Cell 1,1"}, {{3, 3}, "s:Cell 1,2"}, {{3, 4}, "s:Cell 1,3"}, {{3, 5}, "s:Cell 2,1"},
        {{3, 6}, "s:Cell 2,2"}, {{3, 7}, "s:Cell 2,3"},
    };
    const auto cells = cellsOf(folder.file("result.xlsx"));
    for (const auto &[at, text] : expected) {
        const auto found = cells.find(at);
        EXPECT_EQ(found == cells.end() ? QString("(none)") : found->second, text)
            << "row " << at.first << ", column " << at.second;
    }
    EXPECT_EQ(cells.size(), expected.size());
    EXPECT_EQ(window->progressBar->maximum(), 4);
    EXPECT_EQ(window->progressBar->value(), 4);
    EXPECT_TRUE(window->pushButton_5->isEnabled());
    EXPECT_TRUE(window->pushButton_6->isEnabled());
    EXPECT_TRUE(shell->opened.isEmpty()) << "the hidden spreadsheet showed something";

    userClick(window->pushButton_5);
    userClick(window->pushButton_6);

    EXPECT_EQ(shell->opened, QStringList({folder.file("result.xlsx"), folder.file("error.txt")}));
    EXPECT_TRUE(window->pushButton_6->isEnabled());
    EXPECT_EQ(window->progressBar->value(), 0);
}

// A .doc that is no Word document is one failed document: no warning, the summary goes on,
// the .doc stays as it was, is listed in "error.txt" and counted in the closing line.
TEST_F(EndToEnd, AGarbageDocIsOneFailedDocumentAndStays)
{
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator generator(6);
    for (char &byte : garbage)
        byte = char(generator.bounded(256));
    const QString doc = folder.write("损坏.doc", garbage);
    writeDocx(folder.file("a.docx"), table({row({"甲一"})}));
    const QString model = writeDocx(folder.file("模板.docx"), table({row({"2"})}));

    runOn(model);

    EXPECT_TRUE(dialogs->warnings.empty());
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "error.txt", "result.xlsx", "损坏.doc", "模板.docx"}));
    EXPECT_EQ(bytesOf(doc), garbage);
    EXPECT_EQ(bytesOf(folder.file("error.txt")), QString("损坏.doc\r\n").toUtf8());
    EXPECT_EQ(window->statusbar->findChild<QLabel *>("closingLine")->text(), "完成：2 个文档，1 个出错");
    EXPECT_TRUE(window->pushButton_5->isEnabled());
    EXPECT_TRUE(window->pushButton_6->isEnabled());
}
