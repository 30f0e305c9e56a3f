/*
 * Runs the summary command of formsift-cli on forms in a temporary folder and checks what the run
 * leaves behind: exit code, both output streams, result.xlsx read back as cells, and error.txt.
 * The forms are either copies of the examples, for the cell values and the options, or small
 * documents built on the spot, for differences of layout. The exit codes expected here are 0 for a
 * run without failed documents, 1 when a document is listed in error.txt, and 2 when the run could
 * not be done, in which case no result.xlsx may exist. Cells are keyed by row and column, both
 * from 1.
 */
#include "platform/spreadsheet/XlsxReadBack.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using formsift::test::cell;
using formsift::test::contentOrNone;
using formsift::test::para;
using formsift::test::readXlsx;
using formsift::test::row;
using formsift::test::table;
using formsift::test::TempFolder;
using formsift::test::XlsxCell;

namespace {

formsift::test::CliOutcome summary(const QStringList &arguments)
{
    return formsift::test::runCli(QStringList{"summary"} + arguments);
}

// A copy of the example folder.
QString copyExamples(const TempFolder &work)
{
    const QDir examples(FORMSIFT_SOURCE_DIR "/examples/forms");
    const QString folder = work.file("forms");
    QDir().mkpath(folder);
    // The pattern takes the template 模板.docx along with the forms, and the tests then name that
    // copy as their template. It lies among the documents but is not counted as one: seven files
    // are copied and the run reports 6.
    for (const QString &name : examples.entryList({"*.docx"}, QDir::Files))
        QFile::copy(examples.filePath(name), folder + "/" + name);
    return folder;
}

using Cells = std::map<std::pair<int, int>, XlsxCell>;

// A text cell as it is read back. Wrap is expected on the values that hold a line break, such as
// the remarks of 张伟.
XlsxCell text(const char *value, bool wrap = false)
{
    return {"s", QString::fromUtf8(value), "General", wrap};
}

// The value is given as digits in a string, so 1992.07 is compared as it is written and not as a
// rounded double. The format tells whole numbers of many digits ("0") and two decimals ("0.00")
// from the plain "General".
XlsxCell number(const char *value, const char *format = "General")
{
    return {"n", value, format, false};
}

TEST(SummaryCommand, SummarisesTheExamplesWithEveryOption)
{
    TempFolder work;
    const QString folder = copyExamples(work);

    const formsift::test::CliOutcome outcome =
        summary({folder, "--template", folder + "/模板.docx", "--serial", "--quote", "--dates", "4,8"});

    // The older form fails, which alone turns the exit code to 1; the other five are still
    // written.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, "6 个文档, 1 个出错 (见 " + folder + "/error.txt), 结果: " + folder + "/result.xlsx\n");
    EXPECT_EQ(contentOrNone(folder + "/error.txt"), QString("旧版报名表_赵磊.docx\r\n").toUtf8());
    const Cells expected = {
        {{1, 1}, number("1")}, {{1, 2}, text("刘洋")}, {{1, 3}, text("男")}, {{1, 4}, text("1995.06.12")},
        {{1, 5}, text("18600001111")}, {{1, 6}, text("510107199506120017")}, {{1, 7}, text("成都天府软件园")},
        {{1, 8}, text("2024.03.04")}, {{1, 9}, text("博士研究生")},
        {{2, 1}, number("2")}, {{2, 2}, text("张伟")}, {{2, 3}, text("男")}, {{2, 4}, text("1990.03.05")},
        {{2, 5}, text("13812345678")}, {{2, 6}, text("110101199003051234")}, {{2, 7}, text("北京星河科技有限公司")},
        {{2, 8}, text("2024.03.01")}, {{2, 9}, text("本科")}, {{2, 10}, text("需要发票。\n午餐素食。", true)},
        {{3, 1}, number("3")}, {{3, 2}, text("李娜")}, {{3, 3}, text("女")}, {{3, 4}, text("1988.12.01")},
        {{3, 5}, text("13987654321")}, {{3, 6}, text("31010419881201002X")}, {{3, 7}, text("上海市徐汇区图书馆")},
        {{3, 8}, text("2024.03.02")}, {{3, 9}, text("硕士研究生")}, {{3, 10}, text("无")},
        {{4, 1}, number("4")}, {{4, 2}, text("王芳")}, {{4, 3}, text("女")}, {{4, 4}, number("1992.07", "0.00")},
        {{4, 5}, text("15000000001")}, {{4, 6}, text("440106199207150021")}, {{4, 7}, text("广州南方物流集团")},
        {{4, 8}, text("2024.03.03")}, {{4, 9}, text("大专")},
        {{4, 10}, text("第2批学员。\n住宿:需要单间。\n联系人:王先生 020-12345678", true)},
        {{5, 1}, number("5")}, {{5, 2}, text("陈静")}, {{5, 3}, text("女")}, {{5, 4}, text("1985.10.20")},
        {{5, 5}, text("13700002222")}, {{5, 6}, text("330106198510200046")}, {{5, 7}, text("杭州西湖区第一中学")},
        {{5, 8}, text("3月5日")}, {{5, 9}, text("本科")}, {{5, 10}, text("已缴费 1,200 元。")},
        // The older form: what it wrote before its failure stays.
        {{6, 1}, number("6")}, {{6, 2}, text("赵磊")}, {{6, 3}, text("男")}, {{6, 4}, number("1979.11", "0.00")},
        {{6, 5}, text("天津港务集团")},
    };
    const auto content = readXlsx(folder + "/result.xlsx");
    EXPECT_EQ(content.sheets, QStringList({"Sheet1"}));
    // Each expected cell is looked up first, so that a failure names its position; the comparison
    // of sizes afterwards catches a cell too many, such as one at {1, 10}, where 刘洋 has no remark.
    for (const auto &[position, cell] : expected) {
        const auto found = content.cells.find(position);
        // An ASSERT, since the next line would otherwise dereference the end iterator.
        ASSERT_NE(found, content.cells.end()) << position.first << "," << position.second;
        EXPECT_EQ(found->second, cell) << position.first << "," << position.second;
    }
    EXPECT_EQ(content.cells.size(), expected.size());
}

TEST(SummaryCommand, KeepsNumbersAsNumbersWithoutTheQuoteOption)
{
    TempFolder work;
    const QString folder = copyExamples(work);
    // Without the form that fails, the run has nothing to list: exit code 0 and no error.txt.
    QFile::remove(folder + "/旧版报名表_赵磊.docx");

    // The folder ends in a slash and the template's path goes through "/./". The result's path
    // must still come out with a single slash, and the template must still be recognised as a file
    // of the folder, or it would be counted as a sixth document.
    const formsift::test::CliOutcome outcome = summary({folder + "/", "--template", folder + "/./模板.docx"});

    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, "5 个文档, 0 个出错, 结果: " + folder + "/result.xlsx\n");
    EXPECT_FALSE(QFile::exists(folder + "/error.txt"));
    const auto cells = readXlsx(folder + "/result.xlsx").cells;
    EXPECT_EQ(cells.at({1, 2}), text("刘洋"));
    // Without --dates and --quote, eight digits stay a number, while 2024.3.4 below, with its two
    // dots, is no number and stays text as written.
    EXPECT_EQ(cells.at({1, 4}), number("19950612", "0"));
    EXPECT_EQ(cells.at({1, 5}), number("18600001111", "0"));
    EXPECT_EQ(cells.at({1, 8}), text("2024.3.4"));
    EXPECT_EQ(cells.at({4, 8}), number("20240303", "0"));
    // Column 1 stays empty without --serial; the names do not move up from column 2.
    EXPECT_EQ(cells.count({1, 1}), 0u);
}

TEST(SummaryCommand, ARunThatCannotBeDoneExitsWithTwo)
{
    TempFolder work;
    const QString folder = copyExamples(work);
    const QString model = folder + "/模板.docx";
    // In turn: a template that does not exist, a folder that does not exist, no template, no
    // folder, a date column that is no number, and an unknown option.
    const QList<QStringList> cases = {
        {folder, "--template", work.file("缺失.docx")},
        {work.file("缺失"), "--template", model},
        {folder},
        {"--template", model},
        {folder, "--template", model, "--dates", "4,x"},
        {folder, "--template", model, "--unknown"},
    };
    for (const QStringList &arguments : cases) {
        const formsift::test::CliOutcome outcome = summary(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(outcome.err.isEmpty()) << arguments.join(' ').toStdString();
        // The cases share one folder, so a result.xlsx left by one of them would also fail those
        // after it.
        EXPECT_FALSE(QFile::exists(folder + "/result.xlsx")) << arguments.join(' ').toStdString();
    }
}

TEST(SummaryCommand, DateColumnsOutsideTheSheetAreRefusedByName)
{
    TempFolder work;
    const QString folder = copyExamples(work);
    const QString outOfRange = "--dates 中的“%1”超出列号范围 1–16384\n";
    const QString notColumns = "--dates 应为以逗号分隔的列数, 如 3,5\n";
    // The number is quoted back without the spaces around it, but otherwise as typed, even when it
    // does not fit an int (2147483648) or 64 bits (the twenty nines). The first wrong piece
    // decides the message: "16385,x" is out of range, "x,16385" is not a list of columns.
    const std::pair<QString, QString> cases[] = {
        {"0", outOfRange.arg("0")},
        {"4,16385", outOfRange.arg("16385")},
        {"4, -1 ", outOfRange.arg("-1")},
        {"2147483648", outOfRange.arg("2147483648")},
        {"99999999999999999999", outOfRange.arg("99999999999999999999")},
        {"16385,x", outOfRange.arg("16385")},
        {"x,16385", notColumns},
    };
    for (const auto &[dates, message] : cases) {
        const formsift::test::CliOutcome outcome = summary({folder, "--template", folder + "/模板.docx", "--dates", dates});
        EXPECT_EQ(outcome.exitCode, 2) << dates.toStdString();
        // The five arguments are the folder, --template, its path, --dates and the dates; the word
        // summary is not counted. What follows this beginning is not compared.
        EXPECT_TRUE(outcome.err.startsWith(message + "formsift-cli summary 收到 5 个参数")) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder + "/result.xlsx")) << dates.toStdString();
    }
}

// The window's rule: commas of either width, spaces and line breaks separate the columns, and
// empty pieces are left out.
TEST(SummaryCommand, DateColumnsSeparatedAsInTheWindow)
{
    TempFolder work;
    const QString folder = copyExamples(work);
    // A full-width comma, a space, and a comma with a line break plus a trailing comma, whose
    // empty pieces must not be refused. All three mean columns 4 and 8.
    for (const QString dates : {"4，8", "4 8", "4,\n8,"}) {
        SCOPED_TRACE(dates.toStdString());
        const formsift::test::CliOutcome outcome = summary({folder, "--template", folder + "/模板.docx", "--dates", dates});
        EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
        const auto cells = readXlsx(folder + "/result.xlsx").cells;
        EXPECT_EQ(cells.at({1, 4}), text("1995.06.12"));
        EXPECT_EQ(cells.at({1, 8}), text("2024.03.04"));
        // Otherwise a later pass that wrote nothing would read the cells of the pass before it.
        QFile::remove(folder + "/result.xlsx");
    }
}

// A form whose second row holds a nested table followed by a statement, which the
// template leaves out; only a document whose nested table has another row differs.
TEST(SummaryCommand, TextAfterANestedTableIsNoLayoutDifference)
{
    TempFolder work;
    const QString folder = work.file("forms");
    QDir().mkpath(folder);
    // Three rows, of which the second holds a nested table and then the statement in one cell. The
    // template's 1 sits in the nested table and its 2 in the last row.
    const auto form = [](const QString &label, const QByteArray &nestedRows, const QString &statement,
                         const QString &last) {
        return table({row({label, ""}),
                      "<w:tr>" + cell(label) + "<w:tc>" + table({nestedRows}) + para(statement) + "</w:tc></w:tr>",
                      row({label, last})});
    };
    formsift::test::writeDocx(folder + "/模板.docx", form("", row({"1", ""}), "", "2"));
    formsift::test::writeDocx(folder + "/a.docx", form("姓名", row({"属实", ""}), "以上情况属实", "张伟"));
    formsift::test::writeDocx(folder + "/b.docx", form("声明", row({"属实", ""}), "以上情况属实。本人签字：", "李娜"));
    // A second row in the nested table, the one difference that counts; it is reported as the
    // outer row that holds it, the 2nd.
    formsift::test::writeDocx(folder + "/c.docx", form("签名", row({"属实", ""}) + row({"", ""}), "以上情况属实", "王芳"));

    const formsift::test::CliOutcome outcome = summary({"--strict", folder, "--template", folder + "/模板.docx"});

    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "版式与模板不同: " + folder + "/c.docx: 第2个表格行\n");
    EXPECT_EQ(contentOrNone(folder + "/error.txt"), QByteArray("c.docx\r\n"));
    const auto cells = readXlsx(folder + "/result.xlsx").cells;
    EXPECT_EQ(cells.at({1, 1}), text("属实"));
    EXPECT_EQ(cells.at({1, 2}), text("张伟"));
    EXPECT_EQ(cells.at({2, 2}), text("李娜"));
    // Two columns each for a.docx and b.docx make four, so c.docx adds no cell under --strict.
    EXPECT_EQ(cells.size(), 4u);
}

// A document's name is shown as it is, whatever it holds that looks like a placeholder.
TEST(SummaryCommand, NamesADocumentOfDifferentLayoutAsItIsCalled)
{
    TempFolder work;
    const QString folder = work.file("forms");
    QDir().mkpath(folder);
    formsift::test::writeDocx(folder + "/模板.docx", table({row({"1", ""}), row({"", "2"})}));
    // Three cells in the first row against the template's two. A name put into a message before a
    // further arg() call would have its %1 replaced.
    formsift::test::writeDocx(folder + "/c%1.docx", table({row({"甲", "乙", "丙"}), row({"丁", "戊"})}));

    const formsift::test::CliOutcome outcome = summary({folder, "--template", folder + "/模板.docx"});

    // Without --strict a different layout is reported but is no failure.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("版式与模板不同: " + folder + "/c%1.docx: 第1个表格行\n")) << outcome.err.toStdString();
}

// With a labelled template the rows of each document are matched by their labels: a
// document whose rows needed it is named with the rows that did not match and counted, or,
// with --strict, listed as a document whose layout differs.
TEST(SummaryCommand, NamesTheDocumentsAlignedByLabels)
{
    // Two fixed rows, one row for each member, any further rows, then the date row. The template
    // has room for three members in rows 3 to 5, so a.docx fits it by position.
    const auto form = [](const QList<QStringList> &members, const QByteArray &more = {}) {
        QByteArray rows = row({"姓名：", "张伟", "性别：", "男"}) + row({"姓名", "关系", "工作单位"});
        for (const QStringList &member : members)
            rows += row({member.value(0), member.value(1), member.value(2)});
        return table({rows + more + row({"填表日期：", "2024.3.1"})});
    };
    const QStringList father = {"张强", "父亲", "北京"};
    const QStringList mother = {"李梅", "母亲", "上海"};
    const QStringList sister = {"张丽", "妹妹", "天津"};
    struct Case {
        QStringList options;
        int exitCode;
        // F/ stands for the folder, whose path differs from run to run.
        QString err;
        QString out;
    };
    // In b.docx the fourth member is row 6, one more than the template has. In c.docx two members
    // end at row 4, so its row 5, 备注：, is extra and the template's row 5, starting with 10, is
    // missing. Both are counted as aligned, or with --strict as failed.
    const Case cases[] = {
        {{}, 0,
         "已按标签对齐: F/b.docx: 多出第6个表格行“李四”\n"
         "已按标签对齐: F/c.docx: 多出第5个表格行“备注：”; 缺少第5个表格行“10”\n",
         "3 个文档, 0 个出错, 2 个已按标签对齐, 结果: F/result.xlsx\n"},
        {{"--strict"}, 1,
         "版式与模板不同: F/b.docx: 多出第6个表格行“李四”\n"
         "版式与模板不同: F/c.docx: 多出第5个表格行“备注：”; 缺少第5个表格行“10”\n",
         "3 个文档, 2 个出错 (见 F/error.txt), 结果: F/result.xlsx\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        TempFolder work;
        const QString folder = work.file("forms");
        QDir().mkpath(folder);
        formsift::test::writeDocx(folder + "/模板.docx", table({row({"姓名：", "2", "性别：", "3"}),
                                                                 row({"姓名", "关系", "工作单位"}), row({"4", "5", "6"}),
                                                                 row({"7", "8", "9"}), row({"10", "11", "12"}),
                                                                 row({"填表日期：", "13"})}));
        formsift::test::writeDocx(folder + "/a.docx", form({father, mother, sister}));
        formsift::test::writeDocx(folder + "/b.docx", form({father, mother, sister, {"李四", "舅舅", "南京"}}));
        formsift::test::writeDocx(folder + "/c.docx", form({father, mother}, row({"备注：", "无"})));

        const formsift::test::CliOutcome outcome = summary(c.options + QStringList{folder, "--template", folder + "/模板.docx"});

        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err, QString(c.err).replace("F/", folder + "/"));
        EXPECT_EQ(outcome.out, QString(c.out).replace("F/", folder + "/"));
    }
}

} // namespace
