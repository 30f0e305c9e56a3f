// formsift-cli tables: one JSON object per file, the unreadable ones with their error.
#include "support/DocxBuilder.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <sys/resource.h>
#include <gtest/gtest.h>

namespace formsift::test {
namespace {

struct Outcome {
    int exitCode = -1;
    QList<QByteArray> lines;
};

// Runs the subcommand and cuts its standard output into lines, so a test can parse each line as a
// JSON object of its own.
Outcome tables(const QStringList &files)
{
    const CliOutcome outcome = runCli(QStringList{QStringLiteral("tables")} + files);
    QList<QByteArray> lines = outcome.out.toUtf8().split('\n');
    // Output that ends in a line break splits into one empty piece too many: "a\nb\n" gives "a",
    // "b" and "". No output at all gives a single empty piece, which leaves the list empty.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {outcome.exitCode, lines};
}

TEST(TablesCommand, PrintsRowsOfEachFileAndErrorsOfTheUnreadableOnesThenExitsWithOne)
{
    const TempFolder folder;
    const QString form = writeDocx(folder.file(QStringLiteral("表格.docx")),
                                   table({row({"姓名", "A&B"}), row({"", ""})}));
    const QString missing = folder.file(QStringLiteral("missing.docx"));
    const QString other = writeDocx(folder.file(QStringLiteral("other.docx")), para("no tables"));

    // The missing file stands between two readable ones, which shows that an error does not end
    // the run and that the lines follow the order of the arguments.
    const Outcome outcome = tables({form, missing, other});
    EXPECT_EQ(outcome.exitCode, 1);
    // Stops here on a wrong count, since the lines are indexed below.
    ASSERT_EQ(outcome.lines.size(), 3);

    const QJsonObject first = QJsonDocument::fromJson(outcome.lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("file")).toString(), form);
    const QJsonArray rows = first.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject firstRow = rows[0].toObject();
    // A row's text joins its cells without a separator and holds the plain ampersand; the markup
    // holds it escaped.
    EXPECT_EQ(firstRow.value(QStringLiteral("text")).toString(), QStringLiteral("姓名A&B"));
    EXPECT_EQ(firstRow.value(QStringLiteral("markup")).toString(), QStringLiteral("<tr><td>姓名</td><td>A&amp;B</td></tr>"));
    const QJsonArray cells = firstRow.value(QStringLiteral("cells")).toArray();
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("A&B"));
    // A row of empty cells is still reported as a row.
    EXPECT_EQ(rows[1].toObject().value(QStringLiteral("text")).toString(), QString());

    const QJsonObject second = QJsonDocument::fromJson(outcome.lines[1]).object();
    EXPECT_EQ(second.value(QStringLiteral("file")).toString(), missing);
    EXPECT_EQ(second.value(QStringLiteral("error")).toString(), QStringLiteral("文件不存在"));
    EXPECT_FALSE(second.contains(QStringLiteral("rows")));

    const QJsonObject third = QJsonDocument::fromJson(outcome.lines[2]).object();
    // A paragraph outside a table yields no row.
    EXPECT_EQ(third.value(QStringLiteral("rows")).toArray().size(), 0);
}

TEST(TablesCommand, AllFilesReadExitsWithZeroAndNoFileWithTwo)
{
    const TempFolder folder;
    EXPECT_EQ(tables({writeDocx(folder.file(QStringLiteral("a.docx")), table({row({"x"})}))}).exitCode, 0);
    EXPECT_EQ(tables({}).exitCode, 2);
}

// A process that may take 200 MB of address space, as under ulimit -v.
class LimitedProcess : public QProcess {
protected:
    // Runs in the child between fork and exec, so the limit binds the command-line program and not
    // the test itself.
    void setupChildProcess() override
    {
        // Soft and hard limit are both 200 * 2^20 = 209,715,200 bytes.
        const rlimit limit{200u << 20, 200u << 20};
        setrlimit(RLIMIT_AS, &limit);
    }
};

TEST(TablesCommand, AFileThatRunsOutOfMemoryFailsAloneAndTheNextIsRead)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room";
#endif
    const TempFolder folder;
    // 40 * 2^20 = 41,943,040 characters in one cell. As a QString, at two bytes each, one copy
    // takes 80 MiB, so a few copies pass the limit.
    const QString large = writeDocx(folder.file(QStringLiteral("large.docx")), table({row({QString(40 << 20, QLatin1Char('x'))})}));
    const QString form = writeDocx(folder.file(QStringLiteral("form.docx")), table({row({"a"})}));
    LimitedProcess cli;
    // The large file comes first: the program has to recover from it before it can read the small
    // one.
    cli.start(QStringLiteral(FORMSIFT_CLI), {QStringLiteral("tables"), large, form});
    ASSERT_TRUE(cli.waitForFinished(180000));
    // An abort or a crash would show here as CrashExit, before the exit code is looked at.
    ASSERT_EQ(cli.exitStatus(), QProcess::NormalExit) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.exitCode(), 1);
    // Trimming drops the final line break, so the split gives no empty last line.
    const QList<QByteArray> lines = cli.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0]).object().contains(QStringLiteral("error"))) << lines[0].toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value(QStringLiteral("rows")).toArray().size(), 1);
}

} // namespace
} // namespace formsift::test
