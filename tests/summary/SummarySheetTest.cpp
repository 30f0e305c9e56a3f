// The worksheet a summary saves, read back from the real result.xlsx: the header row of a
// labelled template, and the file names beside every document's row.
#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"
#include "platform/spreadsheet/XlsxReadBack.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/NoShell.h"
#include "support/QtPrinting.h"
#include "support/RecordingObserver.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

using Cells = std::map<std::pair<int, int>, XlsxCell>;

XlsxCell text(const QString &value)
{
    return {"s", value, "General", false};
}

XlsxCell number(const char *value, const char *format = "General")
{
    return {"n", value, format, false};
}

Cells summarise(const QString &folder, const QString &model, const SummaryOptions &options)
{
    RecordingObserver observer;
    const auto spreadsheet = xlsxSpreadsheet(std::make_shared<NoShell>());
    runSummary(folder, readSummaryTemplate(model), options, *spreadsheet, observer);
    return readXlsx(folder + "/result.xlsx").cells;
}

// A form with a label beside each value, a grid of family members under its header row,
// and a last value that nothing titles.
QByteArray labelledForm(const QString &name, const QString &member, const QString &relation, const QString &note)
{
    return table({row({"姓名", name}), row({"成员", "关系"}), row({member, relation}), row({note})});
}

TEST(SummarySheet, ALabelledTemplateGetsAHeaderRowAndEveryRowItsFileName)
{
    TempFolder folder;
    TempFolder elsewhere;
    const QString model = writeDocx(elsewhere.file("模板.docx"), labelledForm("2", "3", "4", "6"));
    writeDocx(folder.file("a.docx"), labelledForm("张三", "李四", "父亲", "无"));
    writeDocx(folder.file("'引号.docx"), labelledForm("王五", "赵六", "母亲", "有"));
    folder.write("坏.docx", "not a document");
    SummaryOptions options;
    options.addSerial = true;

    const Cells expected = {
        {{1, 1}, text("序号")}, {{1, 2}, text("姓名")}, {{1, 3}, text("成员")}, {{1, 4}, text("关系")},
        {{1, 6}, text("第6列")}, {{1, 7}, text("文件名")},
        {{2, 1}, number("1")}, {{2, 2}, text("王五")}, {{2, 3}, text("赵六")}, {{2, 4}, text("母亲")},
        {{2, 6}, text("有")}, {{2, 7}, text("'引号.docx")},
        {{3, 1}, number("2")}, {{3, 2}, text("张三")}, {{3, 3}, text("李四")}, {{3, 4}, text("父亲")},
        {{3, 6}, text("无")}, {{3, 7}, text("a.docx")},
        // The document that cannot be read keeps its number and its name.
        {{4, 1}, number("3")}, {{4, 7}, text("坏.docx")},
    };
    EXPECT_EQ(summarise(folder.path(), model, options), expected);
}

TEST(SummarySheet, ALabelLessTemplateGetsTheFileNamesWhenAskedAndNoHeader)
{
    useByteExactFileNames();
    TempFolder folder;
    TempFolder elsewhere;
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"", "2"}), row({"", "4"})}));
    writeDocx(folder.file("a.docx"), table({row({"姓名", "张三"}), row({"电话", "13812345678"})}));
    writeDocx(folder.path() + "/" + QFile::decodeName("\xb1\xa8.docx"), table({row({"姓名", "李四"})}));
    SummaryOptions options;
    options.addFileColumn = true;

    const Cells expected = {
        {{1, 2}, text("张三")}, {{1, 4}, number("13812345678", "0")}, {{1, 5}, text("a.docx")},
        {{2, 2}, text("李四")}, {{2, 5}, text("\\xB1\\xA8.docx")},
    };
    EXPECT_EQ(summarise(folder.path(), model, options), expected);
}

// A labelled template that marks the sheet's last column leaves the file names no room: the
// run is refused before "error.txt" or the spreadsheet is touched.
TEST(SummarySheet, ATemplateThatLeavesTheFileNamesNoColumnIsRefusedBeforeAnythingChanges)
{
    TempFolder folder;
    TempFolder elsewhere;
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"备注", "16384"})}));
    writeDocx(folder.file("a.docx"), table({row({"备注", "无"})}));
    folder.write("error.txt", "old.docx\r\n");
    SummaryOptions options;
    options.saveResult = false;
    options.excelHidden = false;
    RecordingObserver observer;
    const auto spreadsheet = xlsxSpreadsheet(std::make_shared<NoShell>());

    try {
        runSummary(folder.path(), readSummaryTemplate(model), options, *spreadsheet, observer);
        FAIL() << "the run went on";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), model);
    }
    QFile errors(folder.file("error.txt"));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    EXPECT_EQ(errors.readAll(), "old.docx\r\n");
    EXPECT_FALSE(QFile::exists(folder.file("result.xlsx")));
}

} // namespace
