// The columns a summary adds around the marked values: the header row of a labelled
// template and the file-name column, through formsift-cli and the saved result.xlsx.
#include "platform/spreadsheet/XlsxReadBack.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using formsift::test::CliOutcome;
using formsift::test::readXlsx;
using formsift::test::runCli;
using formsift::test::TempFolder;
using formsift::test::XlsxCell;

namespace {

using Cells = std::map<std::pair<int, int>, XlsxCell>;

const QString examples = QStringLiteral(FORMSIFT_SOURCE_DIR "/examples");

// A copy of the example forms in a folder of its own.
QString copyForms(const TempFolder &work, const QString &name)
{
    const QDir forms(examples + "/forms");
    const QString folder = work.file(name);
    QDir().mkpath(folder);
    for (const QString &form : forms.entryList({"*.docx"}, QDir::Files))
        QFile::copy(forms.filePath(form), folder + "/" + form);
    return folder;
}

XlsxCell text(const QString &value)
{
    return {"s", value, "General", false};
}

// The forms' names in the order of their rows.
const QStringList formNames = {"报名表_刘洋.docx", "报名表_张伟.docx", "报名表_李娜.docx",
                               "报名表_王芳.docx", "报名表_陈静.docx", "旧版报名表_赵磊.docx"};

// The label-less example template: the sheet is the same cell for cell with the option as
// without it, and the file names fill the column after the last one used.
TEST(SheetColumnsCommand, TheFileColumnOptionAddsOnlyTheFileNamesToALabelLessTemplatesSheet)
{
    TempFolder work;
    const QString plain = copyForms(work, "plain");
    const QString named = copyForms(work, "named");
    const QStringList options = {"--serial", "--quote", "--dates", "4,8"};

    const CliOutcome without = runCli(QStringList{"summary", plain, "--template", plain + "/模板.docx"} + options);
    const CliOutcome with =
        runCli(QStringList{"summary", named, "--template", named + "/模板.docx", "--file-column"} + options);

    EXPECT_EQ(with.exitCode, 1) << with.err.toStdString();
    EXPECT_EQ(without.exitCode, 1) << without.err.toStdString();
    Cells expected = readXlsx(plain + "/result.xlsx").cells;
    ASSERT_EQ(expected.count({1, 11}), 0u);
    for (int r = 0; r < formNames.size(); ++r)
        expected[{r + 1, 11}] = text(formNames[r]);
    EXPECT_EQ(readXlsx(named + "/result.xlsx").cells, expected);
}

// The example template that keeps the form's labels: row 1 titles the columns and every
// document's row, the older form's too, ends in its file name.
TEST(SheetColumnsCommand, ALabelledTemplateGivesAHeaderRowAndTheFileNames)
{
    TempFolder work;
    const QString folder = copyForms(work, "forms");
    QFile::remove(folder + "/模板.docx");

    const CliOutcome outcome =
        runCli({"summary", folder, "--template", examples + "/模板_带标签.docx", "--serial", "--file-column"});

    EXPECT_NE(outcome.exitCode, 2) << outcome.err.toStdString();
    const Cells cells = readXlsx(folder + "/result.xlsx").cells;
    const QStringList titles = {"序号", "姓名", "性别", "出生日期", "手机号", "身份证号",
                                "工作单位", "报名日期", "学历", "备注", "文件名"};
    for (int column = 1; column <= titles.size(); ++column)
        EXPECT_EQ(cells.at({1, column}), text(titles[column - 1])) << column;
    for (int r = 0; r < formNames.size(); ++r)
        EXPECT_EQ(cells.at({r + 2, 11}), text(formNames[r])) << r;
    EXPECT_EQ(cells.at({3, 2}), text("张伟"));
    EXPECT_EQ(cells.at({3, 10}), (XlsxCell{"s", "需要发票。\n午餐素食。", "General", true}));
    EXPECT_EQ(cells.count({8, 1}), 0u);
}

} // namespace
