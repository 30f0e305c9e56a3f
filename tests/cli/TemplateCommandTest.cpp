// formsift-cli template: what a template will do, one line per column number, and what
// refuses it.
#include "support/DocxBuilder.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

struct TemplateCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    QByteArray body;
    int exitCode;
    QString out; // FILE stands for the template's path
    QString err;
};

// GoogleTest finds this by the type's namespace and uses it to show the parameter in its messages;
// without it a case would be shown as raw bytes.
void PrintTo(const TemplateCase &c, std::ostream *out)
{
    *out << c.name;
}

class TemplateCommand : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateCommand, ListsEachColumnNumberWithItsPlaceAndTitleThenWhatRefusesTheTemplate)
{
    const TempFolder folder;
    const QString model = writeDocx(folder.file("模板.docx"), GetParam().body);

    // Not const, because replace() below changes the two texts in place.
    CliOutcome outcome = runCli({"template", model});

    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.out.replace(model, "FILE"), GetParam().out);
    EXPECT_EQ(outcome.err.replace(model, "FILE"), GetParam().err);
}

// A number takes its title from the label to its left, as 2 from 姓名, or from the heading above, as
// 28 from 工作单位. Column letters run on after Z: 28 is 26 + 2, hence AB. The six labels count 姓名
// twice. Spaces around a number are ignored (" 16384 "). In the refused template the good column
// is still listed, every bad cell gets its own line, and the closing count is left out.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateCommand,
    ::testing::Values(
        TemplateCase{"LabelledForm",
                     table({row({"报名表"}), row({"姓名", "2", "性别", "3"}), row({"称谓", "姓名", "工作单位"}),
                            row({"4", "5", "28"})}),
                     0,
                     "列 2 (B): 第2个表格行 第2个单元格 姓名\n"
                     "列 3 (C): 第2个表格行 第4个单元格 性别\n"
                     "列 4 (D): 第4个表格行 第1个单元格 称谓\n"
                     "列 5 (E): 第4个表格行 第2个单元格 姓名\n"
                     "列 28 (AB): 第4个表格行 第3个单元格 工作单位\n"
                     "5 个列号, 6 个标签: 各文档的表格行按标签与模板对齐, result.xlsx 第 1 行为列标题\n",
                     ""},
        TemplateCase{"ColumnNumbersOnly", table({row({"", "2"}), row({" 16384 ", ""})}), 0,
                     "列 2 (B): 第1个表格行 第2个单元格\n"
                     "列 16384 (XFD): 第2个表格行 第1个单元格\n"
                     "2 个列号, 没有标签: 各文档的单元格按位置读取\n",
                     ""},
        TemplateCase{"RefusedTemplate", table({row({"姓名", "2"}), row({"电话", "C3", "0"})}), 1,
                     "列 2 (B): 第1个表格行 第2个单元格 姓名\n",
                     "FILE: 第2个表格行第2个单元格中的“C3”不是列号：列号应是 1 到 16384 的整数\n"
                     "FILE: 第2个表格行第3个单元格中的“0”超出列号范围 1–16384\n"},
        TemplateCase{"NoColumnNumber", table({row({"姓名", ""})}), 1, "", "FILE: 模板中没有列号\n"}),
    [](const ::testing::TestParamInfo<TemplateCase> &test) { return std::string(test.param.name); });

TEST(TemplateCommandArguments, HelpAndWhatCannotBeReadAsOtherCommandsDo)
{
    const TempFolder folder;
    // Plain text under a .docx name, so that the file exists but cannot be opened as a document.
    const QString notADocument = folder.write("模板.docx", "not a package");

    const CliOutcome help = runCli({"template", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("用法: formsift-cli template [选项] FILE\n")) << help.out.toStdString();

    const CliOutcome unreadable = runCli({"template", notADocument});
    // 2, as for wrong arguments; a template that can be read but is refused gives 1.
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_TRUE(unreadable.err.startsWith("模板文件无法读取: " + notADocument + ": ")) << unreadable.err.toStdString();
    EXPECT_EQ(unreadable.out, "");

    // The same path twice is enough for one argument too many; each is shown on a line of its own,
    // repeated or not.
    const QString received = "formsift-cli template 收到 2 个参数, 每个一行:\n  「" + notADocument + "」\n  「" + notADocument + "」\n";
    // No file and two files get the same first line, then what was received, then the usage.
    for (const auto &[arguments, shown] : {std::pair{QStringList{"template"}, QString("formsift-cli template 没有收到参数\n")},
                                           std::pair{QStringList{"template", notADocument, notADocument}, received}}) {
        const CliOutcome wrong = runCli(arguments);
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.err.startsWith("需要一个模板文件\n" + shown + "用法: formsift-cli template")) << wrong.err.toStdString();
    }
}

} // namespace
} // namespace formsift::test
