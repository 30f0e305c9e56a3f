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

#include <map>

using namespace formsift;
using formsift::test::excelText;
using formsift::test::OwnTemporaryFolder;
using formsift::test::readXlsx;
using formsift::test::TempFolder;
using formsift::test::XlsxCell;
using formsift::test::XlsxContent;

namespace {

// Notes the paths it is asked to open and opens nothing. Setting opens to false before the
// hand-over plays a desktop that cannot show the file.
class RecordingShell : public Shell {
public:
    QStringList opened;
    bool opens = true;
    bool open(const QString &path) override
    {
        // Noted before the answer is given, so a refused path is on record too; the test of the
        // workbook that cannot be shown finds its copy that way.
        opened << path;
        return opens;
    }
};

// A workbook whose rows are filled in any order and handed over in order before it is
// saved or left to the user.
struct Workbook {
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::unique_ptr<ResultWorkbook> workbook = xlsxSpreadsheet(shell)->newWorkbook();
    std::map<int, WorkbookRow> rows;

    WorkbookRow &row(int number) { return rows.try_emplace(number, number).first->second; }
    void takeRows()
    {
        for (const auto &[number, row] : rows)
            workbook->takeRow(row);
        rows.clear();
    }
    void save(const QString &path)
    {
        takeRows();
        workbook->save(path);
    }
    void keepUnsaved()
    {
        takeRows();
        workbook->keepUnsaved();
    }
};

TEST(XlsxSpreadsheet, SavesEveryCellWithItsTypeAndFormat)
{
    TempFolder folder;
    Workbook book;
    const QString path = folder.file("result.xlsx");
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
    book.row(1).setNumber(1, 1.0);
    for (int i = 0; i < int(std::size(typed)); ++i)
        book.row(1).setText(i + 2, QString::fromUtf8(typed[i].first));
    book.row(2).setText(2, "张三");
    book.row(2).setText(3, "");
    book.save(path);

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
    book.row(1).setNumber(1, 1.0);
    book.row(1).setText(2, "110101199003071234");
    book.row(2).setText(2, "13812345678");
    book.row(1).setText(3, "北京市海淀区中关村大街一号");
    book.row(1).setText(4, "短\n这一行比较长一些的备注");
    book.row(1).setText(5, QString(300, 'x'));
    book.save(folder.file("result.xlsx"));

    const auto widths = readXlsx(folder.file("result.xlsx")).widths;
    EXPECT_EQ(widths.count(1), 0u);
    EXPECT_GE(widths.at(2), 20.0);
    EXPECT_GE(widths.at(3), 28.0);
    EXPECT_GE(widths.at(4), 24.0);
    EXPECT_LE(widths.at(4), 30.0);
    EXPECT_LE(widths.at(5), 255.0 + 1);
}

// Whatever order a row's columns were set in.
TEST(XlsxSpreadsheet, TheLastValueOfACellStaysAndTheEmptyTextEmptiesIt)
{
    TempFolder folder;
    Workbook book;
    book.row(1).setText(4, "丁");
    book.row(1).setNumber(1, 1.0);
    book.row(1).setText(1, "张三");
    book.row(1).setText(2, "x");
    book.row(1).setText(2, "");
    book.row(3).setText(1, "y");
    book.row(3).setText(1, "'");
    book.save(folder.file("result.xlsx"));

    const auto cells = readXlsx(folder.file("result.xlsx")).cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells.at({1, 1}).value, "张三");
    EXPECT_EQ(cells.at({1, 4}).value, "丁");
}

// The writer holds a text to the limit with the escapes written for it counted, those it
// writes itself (for U+0001-U+001F) not; a text that passes the limit so is refused when set,
// not when the workbook is saved.
TEST(XlsxSpreadsheet, ATextAtTheLimitIsWrittenUnlessItsEscapesPassIt)
{
    TempFolder folder;
    Workbook book;
    const QString controls = QString(32760, 'x') + QString(7, QChar(0x1F));
    book.row(1).setText(1, controls);
    book.row(2).setText(1, QString(32760, 'x') + QChar(0xFFFE));
    EXPECT_THROW(book.row(3).setText(1, QString(32761, 'x') + QChar(0xFFFE)), FormsiftError);
    EXPECT_THROW(book.row(3).setText(1, QString(32755, 'x') + "_x0041_"), FormsiftError);
    EXPECT_THROW(book.row(3).setText(1, QString(32761, 'x') + QChar(0xD800)), FormsiftError);
    book.save(folder.file("result.xlsx"));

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
    book.row(1).setText(1, "新");
    book.save(path);
    EXPECT_EQ(readXlsx(path).cells.at({1, 1}).value, "新");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"result.xlsx"}));

    try {
        book.save(folder.file("无此文件夹/result.xlsx"));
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
        book.row(++r).setText(1, typed);
    book.save(folder.file("result.xlsx"));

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
        book.row(++r).setText(1, typed);
    book.row(++r).setText(1, "最后一行");
    book.save(folder.file("result.xlsx"));

    const XlsxContent content = readXlsx(folder.file("result.xlsx"));
    r = 0;
    for (const auto &[typed, written] : cases) {
        const QString value = content.cells.at({++r, 1}).value;
        EXPECT_EQ(value, written) << written.toStdString();
        EXPECT_EQ(excelText(value), typed) << written.toStdString();
    }
    EXPECT_EQ(content.cells.at({++r, 1}).value, "最后一行");
}

// A workbook goes to the user through the shell: its saved file, or a new copy in the
// temporary folder whose name says it is unsaved, also after its saving failed.
TEST(XlsxSpreadsheet, AWorkbookOpensForTheUserSavedOrAsAnUnsavedCopy)
{
    TempFolder folder;
    const OwnTemporaryFolder temporary(folder.path());
    const QString result = folder.file("result.xlsx");
    struct Case {
        const char *name;
        const char *saveTo; // "" not saved, else the file name in folder
        bool keptUnsaved;   // else opened saved
        const char *shown;  // "saved" the saved file, "copy" an unsaved copy
    };
    const Case cases[] = {
        {"saved", "result.xlsx", false, "saved"},
        {"unsaved", "", true, "copy"},
        {"saving failed", "无此文件夹/result.xlsx", true, "copy"},
        {"unsaved again", "", true, "copy"},
    };
    QStringList copies;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Workbook book;
        book.row(1).setText(1, "第一");
        if (*c.saveTo) {
            try {
                book.save(folder.file(c.saveTo));
            } catch (const FormsiftError &) {
            }
        }
        if (c.keptUnsaved)
            book.keepUnsaved();
        else
            book.workbook->openSaved();
        if (std::string(c.shown) == "saved") {
            EXPECT_EQ(book.shell->opened, QStringList({result}));
            continue;
        }
        ASSERT_EQ(book.shell->opened.size(), 1);
        const QFileInfo copy(book.shell->opened[0]);
        EXPECT_EQ(copy.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_TRUE(copy.fileName().contains("未保存"));
        EXPECT_FALSE(copies.contains(copy.filePath()));
        EXPECT_EQ(readXlsx(copy.filePath()).cells.at({1, 1}).value, "第一");
        copies << copy.filePath();
    }
    for (const QString &copy : copies)
        QFile::remove(copy);
}

// An unsaved workbook that cannot be shown is reported, naming its copy; a saved one stands
// in its file whether it opens or not.
TEST(XlsxSpreadsheet, AnUnsavedWorkbookThatCannotBeShownIsReported)
{
    TempFolder folder;
    const OwnTemporaryFolder temporary(folder.path());
    for (const bool saved : {false, true}) {
        Workbook book;
        book.shell->opens = false;
        book.row(1).setText(1, "第一");
        if (saved) {
            book.save(folder.file("result.xlsx"));
            EXPECT_NO_THROW(book.workbook->openSaved());
            continue;
        }
        try {
            book.keepUnsaved();
            ADD_FAILURE() << "kept unshown";
        } catch (const FormsiftError &error) {
            ASSERT_EQ(book.shell->opened.size(), 1);
            EXPECT_EQ(error.file(), book.shell->opened[0]);
            EXPECT_EQ(error.reason(), "无法打开未保存的工作簿");
            EXPECT_TRUE(QFileInfo(book.shell->opened[0]).size() > 0);
        }
    }
}

// Rows go to the workbook in order, each once, and none after it was saved; only a saved
// workbook opens as saved.
TEST(XlsxSpreadsheet, RowsComeInOrderAndBeforeSaving)
{
    TempFolder folder;
    const std::unique_ptr<ResultWorkbook> workbook = xlsxSpreadsheet(std::make_shared<RecordingShell>())->newWorkbook();
    EXPECT_THROW(workbook->openSaved(), FormsiftError);
    workbook->takeRow(WorkbookRow(2));
    EXPECT_THROW(workbook->takeRow(WorkbookRow(2)), FormsiftError);
    EXPECT_THROW(workbook->takeRow(WorkbookRow(1)), FormsiftError);
    WorkbookRow row(5);
    row.setText(1, "五");
    workbook->takeRow(row);
    workbook->save(folder.file("result.xlsx"));
    EXPECT_THROW(workbook->takeRow(WorkbookRow(6)), FormsiftError);

    const auto cells = readXlsx(folder.file("result.xlsx")).cells;
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.at({5, 1}).value, "五");
}

} // namespace
