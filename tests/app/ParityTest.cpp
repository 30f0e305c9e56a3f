// The window and formsift-cli on two copies of the example forms must leave the same
// files behind: the same "error.txt" and the same workbook cells for a summary, the same
// category folders for a classification. The window runs with the real .xlsx spreadsheet
// and a recording shell, so that nothing opens; the command line runs as a child process.
#include "WindowWithFakes.h"

#include "platform/spreadsheet/XlsxReadBack.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <set>

using namespace formsift;
using namespace formsift::test;

namespace {

// The example forms (five of the current layout, one of the older one, and the template)
// copied into folder.
void copyExamples(const QString &folder)
{
    const QDir examples(FORMSIFT_SOURCE_DIR "/examples/forms");
    for (const QString &name : examples.entryList({"*.docx"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(examples.filePath(name), folder + "/" + name)) << name.toStdString();
}

void runCli(const QStringList &arguments, int expectedExitCode)
{
    const CliOutcome outcome = test::runCli(arguments);
    EXPECT_EQ(outcome.exitCode, expectedExitCode) << outcome.err.toStdString();
}

// Every file under folder, as its path relative to folder, sorted.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class Parity : public WindowWithFakes {
protected:
    void SetUp() override
    {
        fake.platform.spreadsheet = xlsxSpreadsheet(fake.shell);
        openWindow();
        copyExamples(folder.path());
        copyExamples(cliFolder.path());
    }

    TempFolder cliFolder;
};

} // namespace

TEST_F(Parity, SummaryOfTheExamplesWithEveryOption)
{
    userClick(w().checkBox);   // serial number
    userClick(w().checkBox_2); // quote mark before whole numbers
    fake.dialogs->answers.push_back(QStringLiteral("4\n8"));
    userClick(w().checkBox_5); // dates in columns 4 and 8
    chooseFolder(folder.path());
    chooseTemplate(folder.file("模板.docx"));
    ASSERT_TRUE(w().addSerial && w().addQuotaMark && w().regularDate && w().saveResult && w().excelHidden);
    ASSERT_EQ(w().dateLine, QList<int>({4, 8}));
    userClick(w().pushButton_2);
    EXPECT_TRUE(fake.dialogs->warnings.empty()) << fake.dialogs->warnings.front().text.toStdString();
    EXPECT_TRUE(fake.shell->opened.isEmpty()) << "the hidden spreadsheet showed something";

    runCli({"summary", cliFolder.path(), "--template", cliFolder.file("模板.docx"), "--serial", "--quote", "--dates",
            "4,8"},
           1);

    EXPECT_FALSE(bytesOf(folder.file("error.txt")).isEmpty());
    EXPECT_EQ(bytesOf(folder.file("error.txt")), bytesOf(cliFolder.file("error.txt")));
    const XlsxContent byWindow = readXlsx(folder.file("result.xlsx"));
    const XlsxContent cli = readXlsx(cliFolder.file("result.xlsx"));
    EXPECT_EQ(byWindow.sheets, cli.sheets);
    EXPECT_EQ(byWindow.widths, cli.widths);
    EXPECT_FALSE(byWindow.cells.empty());
    std::set<std::pair<int, int>> positions;
    for (const auto *content : {&byWindow, &cli})
        for (const auto &entry : content->cells)
            positions.insert(entry.first);
    const auto shown = [](const XlsxContent &content, const std::pair<int, int> &position) {
        const auto found = content.cells.find(position);
        return found == content.cells.end() ? std::string("(none)") : ::testing::PrintToString(found->second);
    };
    for (const auto &position : positions)
        EXPECT_EQ(shown(byWindow, position), shown(cli, position))
            << "row " << position.first << ", column " << position.second << ": window, then formsift-cli";
}

TEST_F(Parity, ClassificationOfTheExamplesOfTwoLayouts)
{
    chooseClassify();
    chooseFolder(folder.path());
    userClick(w().pushButton_2);
    EXPECT_TRUE(fake.dialogs->warnings.empty()) << fake.dialogs->warnings.front().text.toStdString();

    runCli({"classify", cliFolder.path()}, 0);

    const QStringList byWindow = filesUnder(folder.file("_cate"));
    EXPECT_FALSE(byWindow.isEmpty());
    EXPECT_EQ(byWindow, filesUnder(cliFolder.file("_cate")));
}
