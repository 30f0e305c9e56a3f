// What formsift-cli says and leaves on the cases a user meets: one table, one helper.
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace formsift::test;

namespace {

// A folder "forms" with a template of two marked rows, a copy of the same layout, and a
// copy with a row of three cells added before the second marked row; "forms/old.doc" (an
// RTF document) and an older "forms/error.txt" that only a run may touch. "link" points
// to "forms". "tools" holds a stand-in soffice that writes a valid .docx.
struct Work {
    // root is already constructed when this body starts, so file() and forms() can be used in it.
    Work()
    {
        QDir().mkpath(forms());
        // The numbers in the second cells are the columns that the values go to: the first row's
        // value to column 2, the second row's to column 3.
        writeDocx(file("forms/tpl.docx"), table({row({"", "2"}), row({"", "3"})}));
        writeDocx(file("forms/a.docx"), table({row({"姓名", "张伟"}), row({"性别", "男"})}));
        // The added row becomes the second one, where the template has its second marked row,
        // which is why the expected warnings name 第2个表格行 for this document.
        writeDocx(file("forms/b.docx"), table({row({"姓名", "李娜"}), row({"曾用名", "李", "丽"}), row({"性别", "女"})}));
        // These exact bytes are compared again after each case that must leave the folder alone,
        // so a change here has to be made in that check too.
        root.write("forms/old.doc", "{\\rtf1\\ansi old}");
        root.write("forms/error.txt", "older\r\n");
        QFile::link(forms(), file("link"));
        // The tools stand outside "forms", so that the fixture is not counted as one of the
        // folder's documents.
        QDir().mkpath(file("tools"));
        // The converted old.doc has the template's layout, so it adds a document without a
        // warning. A summary of the plain folder thus counts 3 documents, a, b and old, with the
        // template left out, and 1 that differs.
        const QString fixture = writeDocx(file("tools/fixture.docx"), table({row({"姓名", "赵磊"}), row({"性别", "男"})}));
        const QString soffice = root.write("tools/soffice",
                                           "#!/bin/sh\nwhile [ $# -gt 0 ]; do\n"
                                           "  case $1 in --outdir) out=$2 ;; file://*) name=$(basename \"$1\" .doc) ;; esac\n"
                                           "  shift\ndone\ncp '" + fixture.toUtf8() + "' \"$out/$name.docx\"\n");
        // The script is started through its #! line, so its owner needs both the right to execute
        // it and the right to read it.
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::ExeOwner);
    }
    QString file(const QString &name) const { return root.file(name); }
    QString forms() const { return file("forms"); }

    TempFolder root;
};

// What Word keeps beside a form it has open, under a .doc and a .docx name: who has it open,
// in 162 bytes.
void writeOwnerFiles(const Work &w)
{
    // The lengths are given outright because the padding is zero bytes, at which a plain C string
    // would end: 5 + 157 = 162.
    const QByteArray owner = QByteArray("\x04user", 5) + QByteArray(157, '\0');
    w.root.write("forms/~$a.docx", owner);
    w.root.write("forms/~$报名表.doc", owner);
}

// One row of the table. The functions are stored and called later, because the paths they build
// exist only once the case has its own Work.
struct CliCase {
    const char *name;
    std::function<QStringList(const Work &)> arguments;
    // In this table 0 means the command did its work, 1 that some documents failed, and 2 that the
    // arguments were refused. A 2 also brings in the check of the whole refusal text.
    int exitCode;
    QStringList outParts; // what standard output holds, in this order
    QStringList errParts; // what standard error holds, in this order; "-" alone: it is empty
    // True only lifts the check and does not demand a change. False also demands that no
    // result.xlsx was written.
    bool touched;         // whether old.doc and error.txt may change
    // Left out, this is an empty function, which the test skips. Where given, it runs before the
    // arguments are built and the command is started.
    std::function<void(const Work &)> prepare = {};
};

// GoogleTest finds this by the argument's namespace and prints the case's name; without it a
// failure would show the parameter as raw bytes.
void PrintTo(const CliCase &c, std::ostream *out)
{
    *out << c.name;
}

void expectInOrder(const QString &text, const QStringList &parts, const char *stream)
{
    // Only the list holding "-" alone asks for silence. An empty list asks for nothing, so a
    // stream with {} may hold any text.
    if (parts == QStringList({"-"})) {
        EXPECT_EQ(text, "") << stream;
        return;
    }
    // Each search starts behind the part found before, so one stretch of text cannot serve for two
    // parts. Other text may stand between the parts.
    int from = 0;
    for (const QString &part : parts) {
        const int at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << stream << " lacks \"" << part.toStdString() << "\" in order:\n" << text.toStdString();
        // After a missing part the search stays where it was, so the later parts are still looked
        // for and each missing one is reported.
        if (at >= 0)
            from = at + part.size();
    }
}

// The one form of every refusal: the reason on a line, what the program or the command
// received (one argument a line between 「 and 」) and its usage line, which says where its
// help is; nothing else.
void expectRefusalForm(const QString &err, const QStringList &arguments)
{
    // Who refuses depends on the first argument. {"summary", "--bogus", folder} is refused by the
    // command, which counts 2 arguments without its own name. {"sumary", folder} is refused by the
    // program, which also counts 2, the mistyped word among them. {"--version", "extra"} falls to
    // the program too.
    const QStringList commands = {"tables", "summary", "classify", "template"};
    const bool command = !arguments.isEmpty() && commands.contains(arguments.first());
    const QString name = command ? "formsift-cli " + arguments.first() : QString("formsift-cli");
    const QStringList received = command ? arguments.mid(1) : QStringList(arguments);
    // Without arguments the heading is a single sentence with no count, and the loop below adds
    // nothing to it.
    QString shown = received.isEmpty() ? name + " 没有收到参数\n"
                                       : QString("%1 收到 %2 个参数, 每个一行:\n").arg(name).arg(received.size());
    // The brackets make an empty argument visible as 「」 and show spaces at either end of one.
    for (const QString &argument : received)
        shown += "  「" + argument + "」\n";
    // The reason must be one line and not an empty one, since everything after its line break is
    // compared as the list of arguments.
    const int reasonEnd = err.indexOf('\n');
    EXPECT_GT(reasonEnd, 0) << err.toStdString();
    EXPECT_EQ(err.mid(reasonEnd + 1, shown.size()).toStdString(), shown.toStdString()) << err.toStdString();
    // What is left must be the usage line alone: ending in a line break and holding just one, it
    // leaves no room for text after it.
    const QString usage = err.mid(reasonEnd + 1 + shown.size());
    EXPECT_TRUE(usage.startsWith("用法: " + name + " ") && usage.endsWith(" (详见 " + name + " --help)\n")
                && usage.count('\n') == 1)
        << err.toStdString();
}

// The instantiation below names this suite Cases/CommandLine, so the plain TEST(CommandLine, ...)
// tests further down belong to a suite of their own and need no fixture.
class CommandLine : public ::testing::TestWithParam<CliCase> {};

} // namespace

// Each case gets a new Work, so what one run converts, writes or sorts cannot reach the next. The
// steps are: prepare the folder, build the arguments, run, then check exit code, text and files.
TEST_P(CommandLine, SaysWhatHappenedAndNamesTheFiles)
{
    const CliCase &c = GetParam();
    Work work;
    // Calling an empty std::function would throw, so cases without a preparation must be passed
    // over.
    if (c.prepare)
        c.prepare(work);

    // The list is kept because a refusal is checked against the very arguments that were passed.
    const QStringList arguments = c.arguments(work);
    CliOutcome outcome = runCli(arguments, work.file("tools"));

    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
    // This has to come before the replacements below. They change outcome.err in place, while the
    // arguments still hold the real path, so a refusal naming a folder would no longer match.
    if (c.exitCode == 2)
        expectRefusalForm(outcome.err, arguments);
    // The temporary folder has another path in each run; with ROOT in its place the table can hold
    // fixed text.
    expectInOrder(outcome.out.replace(work.root.path(), "ROOT"), c.outParts, "standard output");
    expectInOrder(outcome.err.replace(work.root.path(), "ROOT"), c.errParts, "standard error");
    // A carriage return starts each drawing of the progress line, so one in this captured output
    // would mean that it was drawn where no terminal is.
    EXPECT_FALSE(outcome.err.contains('\r')) << "no progress line without a terminal";
    // A refusal must come before the .doc step, which would remove old.doc, and before an older
    // error.txt is cleared or replaced.
    if (!c.touched) {
        EXPECT_EQ(bytesOf(work.file("forms/old.doc")), "{\\rtf1\\ansi old}");
        EXPECT_EQ(bytesOf(work.file("forms/error.txt")), "older\r\n");
        EXPECT_FALSE(QFile::exists(work.file("forms/result.xlsx")));
    }
}

// A refusal row lists only what is particular to it, as expectRefusalForm checks the rest. The
// last argument turns a row's name into the test's name, so names must be unique and made of
// letters, digits and underscores. A new row that lets the command run needs touched set to true.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CliCase{"HelpInChineseWithTheCommandFirst", [](const Work &) { return QStringList{"summary", "--help"}; }, 0,
                {"用法: formsift-cli summary [选项] FOLDER\n", "选项:\n", "-h, --help", "显示本帮助", "--strict",
                 "参数:\n", "FOLDER"},
                {"-"}, false},
        CliCase{"VersionOfTheProject", [](const Work &) { return QStringList{"--version"}; }, 0,
                {"formsift-cli " FORMSIFT_PROJECT_VERSION "\n"}, {"-"}, false},
        CliCase{"VersionTakesNoArguments", [](const Work &) { return QStringList{"--version", "extra"}; }, 2, {},
                {"--version 不取参数\nformsift-cli 收到 2 个参数, 每个一行:\n  「--version」\n  「extra」\n"
                 "用法: formsift-cli {classify|summary|tables|template} ... (详见 formsift-cli --help)\n"},
                false},
        CliCase{"HelpTakesNoArguments", [](const Work &) { return QStringList{"--help", "summary"}; }, 2, {},
                {"--help 不取参数\n"}, false},
        CliCase{"UnknownOptionInChinese", [](const Work &w) { return QStringList{"summary", "--bogus", w.forms()}; }, 2,
                {},
                {"未知选项: --bogus\n"
                 "formsift-cli summary 收到 2 个参数, 每个一行:\n  「--bogus」\n  「ROOT/forms」\n"
                 "用法: formsift-cli summary [选项] FOLDER"},
                false},
        CliCase{"MissingValueInChinese", [](const Work &w) { return QStringList{"summary", w.forms(), "--template"}; },
                2, {}, {"选项 --template 后缺少值\nformsift-cli summary 收到 2 个参数, 每个一行:\n"}, false},
        CliCase{"AnOptionIsNoValueOfTheOptionBefore",
                [](const Work &w) { return QStringList{"summary", "--dates", "--template", w.file("forms/tpl.docx"), w.forms()}; },
                2, {}, {"选项 --dates 后缺少值: 其后的「--template」是选项, 不是值\n"}, false},
        CliCase{"AnOptionIsNoTemplate",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", "--strict"}; }, 2, {},
                {"选项 --template 后缺少值: 其后的「--strict」是选项, 不是值\n"}, false},
        CliCase{"TheEndOfTheOptionsIsNoValue",
                [](const Work &w) { return QStringList{"classify", "--jobs", "--", w.forms()}; }, 2, {},
                {"选项 --jobs 后缺少值: 其后的「--」是选项, 不是值\n"}, false},
        CliCase{"TemplateGivenTwice",
                [](const Work &w) {
                    // Both files exist and are readable documents, so only the repeated option can
                    // be the reason for the refusal.
                    return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx"), "--template",
                                       w.file("forms/a.docx")};
                },
                2, {}, {"选项 --template 给了 2 次, 只能给一次\n"}, false},
        CliCase{"JobsGivenTwiceInEitherSpelling",
                [](const Work &w) { return QStringList{"classify", "--jobs=2", w.forms(), "--jobs", "2"}; }, 2, {},
                {"选项 --jobs 给了 2 次, 只能给一次\n"}, false},
        CliCase{"RefusedArgumentsShownOneALineEmptyAndSpacedAlike",
                [](const Work &w) { return QStringList{"classify", w.file("报名 表格\" --jobs 2"), ""}; }, 2, {},
                {"需要且只需要一个文件夹\n"
                 "formsift-cli classify 收到 2 个参数, 每个一行:\n  「ROOT/报名 表格\" --jobs 2」\n  「」\n"
                 "用法: formsift-cli classify [选项] FOLDER"},
                false},
        CliCase{"SummaryWithoutTemplateShowsWhatItReceived",
                [](const Work &w) { return QStringList{"summary", w.forms()}; }, 2, {},
                {"需要一个文件夹和 --template 模板文件\n"
                 "formsift-cli summary 收到 1 个参数, 每个一行:\n  「ROOT/forms」\n"
                 "用法: formsift-cli summary"},
                false},
        CliCase{"TablesWithoutFilesShowsThatItReceivedNone", [](const Work &) { return QStringList{"tables"}; }, 2, {},
                {"缺少文件参数\nformsift-cli tables 没有收到参数\n用法: formsift-cli tables"}, false},
        CliCase{"UnknownCommandShowsWhatWasReceived",
                [](const Work &w) { return QStringList{"sumary", w.forms()}; }, 2, {},
                {"未知命令「sumary」\nformsift-cli 收到 2 个参数, 每个一行:\n  「sumary」\n  「ROOT/forms」\n"
                 "用法: formsift-cli {classify|summary|tables|template} ..."},
                false},
        CliCase{"NoCommand", [](const Work &) { return QStringList{}; }, 2, {},
                {"缺少命令\nformsift-cli 没有收到参数\n用法: formsift-cli {"}, false},
        CliCase{"MistypedTemplateTouchesNothing",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/模版.docx")}; },
                2, {}, {"ROOT/forms/模版.docx: 模板文件不存在\n"}, false},
        CliCase{"TemplateThatIsNoDocument",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/error.txt")}; },
                2, {}, {"模板文件无法读取: ROOT/forms/error.txt: "}, false},
        CliCase{"TemplateCommandOnWhatIsNoDocument",
                [](const Work &w) { return QStringList{"template", w.file("forms/error.txt")}; }, 2, {},
                {"模板文件无法读取: ROOT/forms/error.txt: "}, false},
        CliCase{"TemplateWithAMistypedColumnNumberTouchesNothing",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/bad.docx")}; },
                2, {},
                {"ROOT/forms/bad.docx: 第2个表格行第2个单元格中的“3列”不是列号：列号应是 1 到 16384 的整数\n"}, false,
                [](const Work &w) { writeDocx(w.file("forms/bad.docx"), table({row({"姓名", "2"}), row({"性别", "3列"})})); }},
        CliCase{"TemplateWithoutColumnNumbersTouchesNothing",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/bad.docx")}; },
                2, {}, {"ROOT/forms/bad.docx: 模板中没有列号\n"}, false,
                [](const Work &w) { writeDocx(w.file("forms/bad.docx"), table({row({"姓名", ""}), row({"性别", ""})})); }},
        CliCase{"EmptyTemplateArgument", [](const Work &w) { return QStringList{"summary", w.forms(), "--template", ""}; },
                2, {}, {"--template: 模板文件参数为空\n"}, false},
        CliCase{"EmptyFolderArgument",
                [](const Work &w) { return QStringList{"summary", "", "--template", w.file("forms/tpl.docx")}; }, 2, {},
                {"FOLDER: 文件夹参数为空\n"}, false},
        CliCase{"MissingFolder",
                [](const Work &w) { return QStringList{"classify", w.file("gone")}; }, 2, {},
                {"ROOT/gone: 文件夹不存在\n"}, false},
        CliCase{"LayoutDiffersIsAWarningCountedInTheLastLine",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx")}; },
                0, {"3 个文档, 0 个出错, 1 个版式与模板不同, 结果: ROOT/forms/result.xlsx\n"},
                {"版式与模板不同: ROOT/forms/b.docx: 第2个表格行\n"}, true},
        CliCase{"StrictListsTheDifferingDocumentWithItsReason",
                [](const Work &w) {
                    // The folder is the one of the case before, but --strict turns the differing
                    // b.docx into a failed document: the exit code becomes 1 and the closing line
                    // points to error.txt.
                    return QStringList{"summary", "--strict", w.forms(), "--template", w.file("forms/tpl.docx")};
                },
                1, {"3 个文档, 1 个出错 (见 ROOT/forms/error.txt), 结果: ROOT/forms/result.xlsx\n"},
                {"版式与模板不同: ROOT/forms/b.docx: 第2个表格行\n"}, true},
        CliCase{"EachFailedDocumentWithItsReason",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx")}; },
                1, {"5 个文档, 2 个出错"},
                {"ROOT/forms/c.docx: 没有第2个表格行\n", "ROOT/forms/d.docx: "}, true,
                [](const Work &w) {
                    // With one row there is nothing at the template's second marked row. The 5
                    // documents are a, b, c, d and the converted old; c and d fail, while b only
                    // differs.
                    writeDocx(w.file("forms/c.docx"), table({row({"姓名", "王芳"})}));
                    // Plain text is no zip package, so the document cannot be opened. The case
                    // fixes only the path, not the wording of the reason behind it.
                    w.root.write("forms/d.docx", "not a package");
                }},
        CliCase{"JobsOutOfRangeTouchesNothing",
                [](const Work &w) {
                    // 0 lies just below the range; the values above it and the odd spellings are
                    // tried in JobsTakesPlainDigitsFromOneTo64.
                    return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx"), "--jobs", "0"};
                },
                2, {}, {"--jobs 应为 1 到 64 之间的整数, 只写数字 0-9, 而不是「0」\n"}, false},
        CliCase{"DatesThatAreNoColumnsTouchNothing",
                [](const Work &w) {
                    // The 3 is a valid column, so this shows that one bad entry refuses the whole
                    // list instead of being dropped.
                    return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx"), "--dates", "3,x"};
                },
                2, {}, {"--dates 应为以逗号分隔的列数, 如 3,5\n"}, false},
        CliCase{"DatesOutsideTheSheetTouchNothing",
                [](const Work &w) {
                    // One more than the last column, 16384.
                    return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx"), "--dates", "16385"};
                },
                2, {}, {"--dates 中的“16385”超出列号范围 1–16384\n"}, false},
        CliCase{"ReasonsAndWarningsInFolderOrderOnSeveralThreads",
                [](const Work &w) {
                    // The expected parts hold the order: the warnings for b and e first, then the
                    // failures of c and d, each group in folder order. Output in the order in
                    // which four threads happen to finish would break it.
                    return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx"), "--jobs", "4"};
                },
                1, {"6 个文档, 2 个出错, 2 个版式与模板不同"},
                {"版式与模板不同: ROOT/forms/b.docx: 第2个表格行\n", "版式与模板不同: ROOT/forms/e.docx: 第2个表格行\n",
                 "ROOT/forms/c.docx: 没有第2个表格行\n", "ROOT/forms/d.docx: "},
                true,
                [](const Work &w) {
                    writeDocx(w.file("forms/c.docx"), table({row({"姓名", "王芳"})}));
                    w.root.write("forms/d.docx", "not a package");
                    // Built like b.docx with an added second row, so that there are two warnings
                    // whose order can be checked. The folder now gives 6 documents: a, b, c, d, e
                    // and old.
                    writeDocx(w.file("forms/e.docx"), table({row({"姓名", "陈静"}), row({"曾用名", "陈", "晶"}), row({"性别", "女"})}));
                }},
        CliCase{"TemplateGivenThroughAnotherPathIsNoDocument",
                [](const Work &w) { return QStringList{"summary", w.file("link"), "--template", w.file("forms/tpl.docx")}; },
                0, {"3 个文档, 0 个出错, 1 个版式与模板不同, 结果: ROOT/link/result.xlsx\n"}, {}, true},
        CliCase{"KeptDocIsReportedWithItsReason",
                [](const Work &w) { return QStringList{"classify", w.forms()}; }, 0, {"类别"},
                {"保留 .doc 文件: ROOT/forms/old.doc: 只读文件，已转换但未删除\n"}, true,
                [](const Work &w) { QFile::setPermissions(w.file("forms/old.doc"), QFile::ReadOwner); }},
        CliCase{"WordsOwnerFilesOfOpenFormsAreSkippedAndNamedInSummary",
                [](const Work &w) { return QStringList{"summary", w.forms(), "--template", w.file("forms/tpl.docx")}; },
                0, {"3 个文档, 0 个出错, 1 个版式与模板不同, 结果: ROOT/forms/result.xlsx\n"},
                {"跳过 Word 的临时文件: ROOT/forms/~$报名表.doc\n", "跳过 Word 的临时文件: ROOT/forms/~$a.docx\n"}, true,
                writeOwnerFiles},
        CliCase{"WordsOwnerFilesOfOpenFormsAreSkippedAndNamedInClassify",
                [](const Work &w) { return QStringList{"classify", w.forms()}; }, 0,
                {"ROOT/forms/_cate/类别1/\t3\n", "ROOT/forms/_cate/类别2/\t1\n"},
                {"跳过 Word 的临时文件: ROOT/forms/~$报名表.doc\n", "跳过 Word 的临时文件: ROOT/forms/~$a.docx\n"}, true,
                writeOwnerFiles}),
    [](const ::testing::TestParamInfo<CliCase> &test) { return std::string(test.param.name); });

// --jobs takes digits alone: what a number reads as elsewhere (spaces around it, a sign,
// other scripts' digits, underscores between digits) is refused here, in the one form.
TEST(CommandLine, JobsTakesPlainDigitsFromOneTo64)
{
    // One folder serves all the values, because each of them must be refused without touching it.
    Work work;
    // 65 is one past the range. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32
    // bits. The third-last row of odd spellings aside, the empty text checks that a value that is
    // present but blank gets the same reason.
    for (const QString jobs : {" 3", "3 ", "+3", "３", "1_0", "65", "4294967297", ""}) {
        const QStringList arguments = {"classify", work.forms(), "--jobs", jobs};
        const CliOutcome outcome = runCli(arguments, work.file("tools"));
        EXPECT_EQ(outcome.exitCode, 2) << jobs.toStdString();
        // The value comes back between brackets just as it was given, so the space in " 3" can be
        // seen.
        EXPECT_TRUE(outcome.err.startsWith("--jobs 应为 1 到 64 之间的整数, 只写数字 0-9, 而不是「" + jobs + "」\n"))
            << outcome.err.toStdString();
        expectRefusalForm(outcome.err, arguments);
    }
    // Sorting into _cate is what classify does once it runs, so its absence after the loop shows
    // that none of the values got through.
    EXPECT_FALSE(QFile::exists(work.file("forms/_cate")));
}

// On a terminal the progress line is drawn, redrawn in place and cleared before what
// follows; `script` gives the command a terminal of its own.
TEST(CommandLineOnATerminal, ShowsTheProgressLineAndClearsIt)
{
    Work work;
    QProcess script;
    // The shell started by script splits this text, so the paths are quoted. Handing arg() all
    // three values at once keeps a "%" inside a path from being read as a place marker.
    const QString command = QString("'%1' summary '%2' --template '%3'")
                                .arg(FORMSIFT_CLI_PATH, work.forms(), work.file("forms/tpl.docx"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", work.file("tools") + ":" + environment.value("PATH"));
    script.setProcessEnvironment(environment);
    // -q keeps script's own messages out of the output, -e passes on the command's exit code and
    // -c names the command. The recording goes to /dev/null, as the test reads standard output.
    script.start("script", {"-qec", command, "/dev/null"});
    ASSERT_TRUE(script.waitForFinished(60000));
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());

    // "\r" returns to the start of the line and "\x1b[K" erases it to its end. The count 0/1 is
    // the one .doc before it is converted, 3/3 the last of the three documents. Only the start of
    // the time is compared, as the rest varies.
    const int converting = shown.indexOf("\r\x1b[K转换 old.doc 0/1  00:");
    const int summarising = shown.indexOf("\r\x1b[K汇总 3/3  00:");
    // The warning must directly follow an erase; otherwise the remains of the progress line would
    // stand in front of it.
    const int closing = shown.indexOf("\r\x1b[K版式与模板不同: ");
    EXPECT_GE(converting, 0) << shown.toStdString();
    // Comparing each position with the one before checks the order, and also fails when a later
    // text is missing, since indexOf then gives -1.
    EXPECT_GT(summarising, converting) << shown.toStdString();
    EXPECT_GT(closing, summarising) << shown.toStdString();
}

// A name that begins with "-" comes after "--", which ends the options; without it the
// name is taken for options. Each command's help says so.
TEST(CommandLine, NamesAfterTwoDashesAreNoOptions)
{
    // The two texts are beginnings, not whole outputs. An empty one matches whatever was written,
    // so it makes no demand on that stream.
    struct Case {
        QStringList arguments;
        int exitCode;
        QString outStart;
        QString errStart;
    };
    // In the first row --template takes "-forms/tpl.docx" as its value although it begins with a
    // dash. In the last row, without "--", the letters of "-forms" are read one by one as the
    // short options f, o, r, m and s.
    const Case cases[] = {
        {{"summary", "--template", "-forms/tpl.docx", "--", "-forms"}, 0, "3 个文档, 0 个出错, 1 个版式与模板不同", ""},
        {{"classify", "--", "-forms"}, 0, "-forms/_cate/类别1/\t3\n", ""},
        {{"tables", "--", "-forms/a.docx"}, 0, "{\"file\":\"-forms/a.docx\"", ""},
        {{"classify", "-forms"}, 2, "", "未知选项: -f, -o, -r, -m, -s\n"},
    };
    for (const Case &c : cases) {
        Work work;
        // The new name must be in place before the command starts. Each row renames the folder of
        // its own Work.
        ASSERT_TRUE(QDir(work.root.path()).rename("forms", "-forms"));
        QProcess cli;
        // The arguments are relative to this folder. An absolute path would begin with "/" and so
        // would not test a leading dash.
        cli.setWorkingDirectory(work.root.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", work.file("tools") + ":" + environment.value("PATH"));
        cli.setProcessEnvironment(environment);
        cli.start(FORMSIFT_CLI_PATH, c.arguments);
        ASSERT_TRUE(cli.waitForFinished(60000));
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        const QString err = QString::fromUtf8(cli.readAllStandardError());

        // Gathered beforehand so that any of the three checks can show the arguments together with
        // both streams.
        const std::string shown = c.arguments.join(' ').toStdString() + "\n" + out.toStdString() + err.toStdString();
        EXPECT_EQ(cli.exitCode(), c.exitCode) << shown;
        EXPECT_EQ(out.left(c.outStart.size()), c.outStart) << shown;
        EXPECT_EQ(err.left(c.errStart.size()), c.errStart) << shown;
    }
    for (const char *command : {"summary", "classify", "tables"}) {
        const CliOutcome help = runCli({command, "--help"});
        EXPECT_TRUE(help.out.contains(QStringLiteral(" -- -"))) << help.out.toStdString();
    }
}
