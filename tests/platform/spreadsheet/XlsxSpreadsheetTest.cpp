#include "XlsxReadBack.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "support/OwnTemporaryFolder.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::excelText;
using formsift::test::OwnTemporaryFolder;
using formsift::test::readXlsx;
using formsift::test::TempFolder;
using formsift::test::XlsxCell;
using formsift::test::XlsxContent;

namespace {

class RecordingShell : public Shell {
public:
    QStringList opened;
    bool opens = true;
    bool open(const QString &path) override
    {
        opened << path;
        return opens;
    }
};

struct Workbook {
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::unique_ptr<SpreadsheetApplication> application = xlsxSpreadsheet(shell)->start();

    Workbook() { application->addWorkbook(); }
    SpreadsheetWorksheet &sheet() { return application->sheets(1); }
    void saveAs(const QString &path) { application->workbooks(1).saveAs(path); }
};

TEST(XlsxSpreadsheet, SavesEveryCellWithItsTypeAndFormat)
{
    TempFolder folder;
    Workbook book;
    const QString path = folder.file("result.xlsx");
    SpreadsheetWorksheet &sheet = book.sheet();
    const std::pair<const char *, XlsxCell> typed[] = {
        {"13812345678", {"n", "13812345678", "0", false}},
        {"2021.10", {"n", "2021.1", "0.00", false}},
        {"-3.5", {"n", "-3.5", "0.0", false}},
        {"0", {"n", "0", "0", false}},
        {"110101199003071234", {"s", "110101199003071234", "General", false}},
        {"'123", {"s", "123", "General", false}},
        {"007", {"s", "007", "General", false}},
        {"2021.01.05", {"s", "2021.01.05", "General", false}},
        {"第一行\n第二行", {"s", "第一行\n第二行", "General", true}},
        {"A & <b> \"c\"", {"s", "A & <b> \"c\"", "General", false}},
        {"制表\t符", {"s", "制表\t符", "General", false}},
    };
    sheet.setValue(1, 1, 1.0);
    for (int i = 0; i < int(std::size(typed)); ++i)
        sheet.setValue(1, i + 2, QString::fromUtf8(typed[i].first));
    sheet.setValue(2, 2, "张三");
    sheet.setValue(2, 3, "");
    book.saveAs(path);

    const auto content = readXlsx(path);
    EXPECT_EQ(content.sheets, QStringList({"Sheet1"}));
    EXPECT_EQ(content.cells.at({1, 1}), (XlsxCell{"n", "1", "General", false}));
    for (int i = 0; i < int(std::size(typed)); ++i)
        EXPECT_EQ(content.cells.at({1, i + 2}), typed[i].second) << typed[i].first;
    EXPECT_EQ(content.cells.at({2, 2}), (XlsxCell{"s", "张三", "General", false}));
    EXPECT_EQ(content.cells.size(), std::size(typed) + 2);
}

TEST(XlsxSpreadsheet, ColumnsFitTheirLongestLine)
{
    TempFolder folder;
    Workbook book;
    book.sheet().setValue(1, 1, 1.0);
    book.sheet().setValue(1, 2, "110101199003071234");
    book.sheet().setValue(2, 2, "13812345678");
    book.sheet().setValue(1, 3, "北京市海淀区中关村大街一号");
    book.sheet().setValue(1, 4, "短\n这一行比较长一些的备注");
    book.sheet().setValue(1, 5, QString(300, 'x'));
    book.saveAs(folder.file("result.xlsx"));

    const auto widths = readXlsx(folder.file("result.xlsx")).widths;
    EXPECT_EQ(widths.count(1), 0u);
    EXPECT_GE(widths.at(2), 20.0);
    EXPECT_GE(widths.at(3), 28.0);
    EXPECT_GE(widths.at(4), 24.0);
    EXPECT_LE(widths.at(4), 30.0);
    EXPECT_LE(widths.at(5), 255.0 + 1);
}

TEST(XlsxSpreadsheet, TheLastValueOfACellStaysAndTheEmptyTextEmptiesIt)
{
    TempFolder folder;
    Workbook book;
    book.sheet().setValue(1, 1, 1.0);
    book.sheet().setValue(1, 1, "张三");
    book.sheet().setValue(1, 2, "x");
    book.sheet().setValue(1, 2, "");
    book.sheet().setValue(3, 1, "y");
    book.sheet().setValue(3, 1, "'");
    book.saveAs(folder.file("result.xlsx"));

    const auto cells = readXlsx(folder.file("result.xlsx")).cells;
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.at({1, 1}).value, "张三");
}

TEST(XlsxSpreadsheet, RefusesCellsOutsideTheSheetAndOverlongTexts)
{
    Workbook book;
    SpreadsheetWorksheet &sheet = book.sheet();
    EXPECT_THROW(sheet.setValue(0, 1, "x"), FormsiftError);
    EXPECT_THROW(sheet.setValue(1, 0, "x"), FormsiftError);
    EXPECT_THROW(sheet.setValue(1, -3, 1.0), FormsiftError);
    EXPECT_THROW(sheet.setValue(1, 16385, "x"), FormsiftError);
    EXPECT_THROW(sheet.setValue(1048577, 1, "x"), FormsiftError);
    EXPECT_THROW(sheet.setValue(1, 1, QString(32768, 'x')), FormsiftError);
    EXPECT_THROW(sheet.setValue(1, 1, "'" + QString(32768, 'x')), FormsiftError);
    EXPECT_NO_THROW(sheet.setValue(1048576, 16384, "x"));
    EXPECT_NO_THROW(sheet.setValue(1, 1, "'" + QString(32767, 'x')));
}

// The writer holds a text to the limit with the escapes written for it counted, those it
// writes itself (for U+0001-U+001F) not; a text that passes the limit so is refused when set,
// not when the workbook is saved.
TEST(XlsxSpreadsheet, ATextAtTheLimitIsWrittenUnlessItsEscapesPassIt)
{
    TempFolder folder;
    Workbook book;
    const QString controls = QString(32760, 'x') + QString(7, QChar(0x1F));
    book.sheet().setValue(1, 1, controls);
    book.sheet().setValue(2, 1, QString(32760, 'x') + QChar(0xFFFE));
    EXPECT_THROW(book.sheet().setValue(3, 1, QString(32761, 'x') + QChar(0xFFFE)), FormsiftError);
    EXPECT_THROW(book.sheet().setValue(3, 1, QString(32755, 'x') + "_x0041_"), FormsiftError);
    EXPECT_THROW(book.sheet().setValue(3, 1, QString(32761, 'x') + QChar(0xD800)), FormsiftError);
    book.saveAs(folder.file("result.xlsx"));

    const XlsxContent content = readXlsx(folder.file("result.xlsx"));
    EXPECT_EQ(excelText(content.cells.at({1, 1}).value), controls);
    EXPECT_EQ(excelText(content.cells.at({2, 1}).value), QString(32760, 'x') + QChar(0xFFFE));
    EXPECT_EQ(content.cells.size(), 2u);
}

TEST(XlsxSpreadsheet, SavingReplacesAnEarlierFileAndAFailedSaveLeavesNothing)
{
    TempFolder folder;
    const QString path = folder.write("result.xlsx", "an earlier result");
    Workbook book;
    book.sheet().setValue(1, 1, "新");
    book.saveAs(path);
    EXPECT_EQ(readXlsx(path).cells.at({1, 1}).value, "新");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"result.xlsx"}));

    try {
        book.saveAs(folder.file("无此文件夹/result.xlsx"));
        FAIL() << "saved into a missing folder";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), folder.file("无此文件夹/result.xlsx"));
    }
}

// Excel reads "_x" + four hex digits + "_" in a cell's text as an escaped character, so
// such literal text is written with its underscore escaped ("_x005F_"), and nothing else.
TEST(XlsxSpreadsheet, LiteralEscapeLikeTextIsWrittenEscaped)
{
    const std::pair<QString, QString> cases[] = {
        {"a_x000D_b", "a_x005F_x000D_b"},
        {"ID_x0041_", "ID_x005F_x0041_"},
        {"_x00ff__x0041_", "_x005F_x00ff__x005F_x0041_"},
        // Overlapping: the second one begins at the first one's closing underscore.
        {"_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},
        {"_x005F_", "_x005F_x005F_"},
        {"_x004_ _X0041_ _x00G1_ x0041_ _x0041", "_x004_ _X0041_ _x00G1_ x0041_ _x0041"},
        {"编号_x4E2D_\n第二行", "编号_x005F_x4E2D_\n第二行"},
    };
    TempFolder folder;
    Workbook book;
    int r = 0;
    for (const auto &[typed, written] : cases)
        book.sheet().setValue(++r, 1, typed);
    book.saveAs(folder.file("result.xlsx"));

    const XlsxContent content = readXlsx(folder.file("result.xlsx"));
    r = 0;
    for (const auto &[typed, written] : cases)
        EXPECT_EQ(content.cells.at({++r, 1}).value, written) << typed.toStdString();
}

// A character that XML 1.0 does not allow would make the whole workbook unreadable; each is
// written as its escape, which reads back as the character. Those XML allows stay as they are.
TEST(XlsxSpreadsheet, CharactersXmlForbidsAreWrittenEscapedAndReadBackAsTyped)
{
    const QChar highSurrogate(0xD83D), lowSurrogate(0xDC80);
    const std::pair<QString, QString> cases[] = {
        {QString("a") + QChar(0xFFFE) + "b", "a_xFFFE_b"},
        {QString(QChar(0xFFFF)), "_xFFFF_"},
        {QString("x") + QChar(0) + "y", "x_x0000_y"},
        {QString("\x01\x08\x0b\x0c\x0e\x1f"), "_x0001__x0008__x000B__x000C__x000E__x001F_"},
        {QString("行\r尾"), "行_x000D_尾"},
        // A name byte that is not UTF-8 stands in a text as a surrogate without its pair.
        {QString("名") + lowSurrogate + ".doc", "名_xDC80_.doc"},
        {QString(highSurrogate) + "z", "_xD83D_z"},
        {QString(lowSurrogate) + highSurrogate, "_xDC80__xD83D_"},
        {QString("_x0041_") + QChar(0xFFFE), "_x005F_x0041__xFFFE_"},
        {QString("\t\n") + QChar(0xFFFD) + QChar(0xE000) + QChar(0xD7FF) + QString::fromUcs4(U"\U00020000"),
         QString("\t\n") + QChar(0xFFFD) + QChar(0xE000) + QChar(0xD7FF) + QString::fromUcs4(U"\U00020000")},
    };
    TempFolder folder;
    Workbook book;
    int r = 0;
    for (const auto &[typed, written] : cases)
        book.sheet().setValue(++r, 1, typed);
    book.sheet().setValue(++r, 1, "最后一行");
    book.saveAs(folder.file("result.xlsx"));

    const XlsxContent content = readXlsx(folder.file("result.xlsx"));
    r = 0;
    for (const auto &[typed, written] : cases) {
        const QString value = content.cells.at({++r, 1}).value;
        EXPECT_EQ(value, written) << written.toStdString();
        EXPECT_EQ(excelText(value), typed) << written.toStdString();
    }
    EXPECT_EQ(content.cells.at({++r, 1}).value, "最后一行");
}

TEST(XlsxSpreadsheet, AVisibleApplicationLeftOpenShowsItsWorkbook)
{
    TempFolder folder;
    const OwnTemporaryFolder temporary(folder.path());
    const QString result = folder.file("result.xlsx");
    struct Case {
        const char *name;
        bool visible;
        bool save;
        bool changeAfterSave;
        bool quit;
        const char *shown; // "" nothing, "saved" the saved file, "copy" an unsaved copy
        bool handOver = true; // else let go as after an error
    };
    const Case cases[] = {
        {"hidden", false, true, false, false, ""},
        {"hidden unsaved", false, false, false, false, ""},
        {"visible saved", true, true, false, false, "saved"},
        {"visible unsaved", true, false, false, false, "copy"},
        {"visible changed after saving", true, true, true, false, "copy"},
        {"visible and quit", true, true, false, true, ""},
        {"visible unsaved, let go", true, false, false, false, "copy", false},
        {"visible saved, let go", true, true, false, false, "saved", false},
    };
    QStringList copies;
    for (const Case &c : cases) {
        auto shell = std::make_shared<RecordingShell>();
        {
            auto application = xlsxSpreadsheet(shell)->start();
            application->setVisible(c.visible);
            application->addWorkbook();
            application->sheets(1).setValue(1, 1, "第一");
            if (c.save)
                application->workbooks(1).saveAs(result);
            if (c.changeAfterSave)
                application->sheets(1).setValue(2, 1, "第二");
            if (c.quit)
                application->quit();
            else if (c.handOver)
                application->handOver();
        }
        const std::string shown = c.shown;
        if (shown.empty()) {
            EXPECT_TRUE(shell->opened.isEmpty()) << c.name;
        } else if (shown == "saved") {
            EXPECT_EQ(shell->opened, QStringList({result})) << c.name;
        } else {
            ASSERT_EQ(shell->opened.size(), 1) << c.name;
            const QFileInfo copy(shell->opened[0]);
            EXPECT_EQ(copy.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath()) << c.name;
            EXPECT_TRUE(copy.fileName().contains("未保存")) << c.name;
            EXPECT_FALSE(copies.contains(copy.filePath())) << c.name;
            EXPECT_EQ(readXlsx(copy.filePath()).cells.size(), c.changeAfterSave ? 2u : 1u) << c.name;
            copies << copy.filePath();
        }
    }
    for (const QString &copy : copies)
        QFile::remove(copy);
}

// A workbook saved nowhere that cannot be shown is reported, naming its copy; a saved one
// stands in its file whether it opens or not.
TEST(XlsxSpreadsheet, AnUnsavedWorkbookThatCannotBeShownIsReported)
{
    TempFolder folder;
    const OwnTemporaryFolder temporary(folder.path());
    for (const bool saved : {false, true}) {
        auto shell = std::make_shared<RecordingShell>();
        shell->opens = false;
        auto application = xlsxSpreadsheet(shell)->start();
        application->setVisible(true);
        application->addWorkbook();
        application->sheets(1).setValue(1, 1, "第一");
        if (saved) {
            application->workbooks(1).saveAs(folder.file("result.xlsx"));
            EXPECT_NO_THROW(application->handOver());
            continue;
        }
        try {
            application->handOver();
            ADD_FAILURE() << "handed over unshown";
        } catch (const FormsiftError &error) {
            ASSERT_EQ(shell->opened.size(), 1);
            EXPECT_EQ(error.file(), shell->opened[0]);
            EXPECT_EQ(error.reason(), "无法打开未保存的工作簿");
            EXPECT_TRUE(QFileInfo(shell->opened[0]).size() > 0);
        }
    }
}

TEST(XlsxSpreadsheet, OperationsNeedAWorkbookAndARunningApplication)
{
    auto application = xlsxSpreadsheet(std::make_shared<RecordingShell>())->start();
    EXPECT_THROW(application->sheets(1), FormsiftError);
    EXPECT_THROW(application->workbooks(1), FormsiftError);
    application->addWorkbook();
    EXPECT_THROW(application->sheets(2), FormsiftError);
    EXPECT_THROW(application->workbooks(2), FormsiftError);
    application->quit();
    EXPECT_THROW(application->addWorkbook(), FormsiftError);
}

} // namespace
