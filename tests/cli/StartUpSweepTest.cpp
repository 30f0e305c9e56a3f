// The sweep formsift-cli makes at start, seen through a command: links under the names of
// our temporary folders, planted in the temporary folder by someone else, are neither
// followed nor talked about.
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/GoneProcess.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift::test;

namespace {

// formsift-cli run with TMPDIR set to temp.
CliOutcome runCliWithTemporaryFolder(const QStringList &arguments, const TempFolder &temp)
{
    const QByteArray earlier = qgetenv("TMPDIR");
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    CliOutcome outcome = runCli(arguments);
    if (wasSet)
        qputenv("TMPDIR", earlier);
    else
        qunsetenv("TMPDIR");
    return outcome;
}

} // namespace

TEST(StartUpSweep, LeavesTheFilesALinkUnderOurNamePointsToAndSaysNothing)
{
    const TempFolder work;
    const QString model = writeDocx(work.file("模板.docx"), table({row({"姓名", "2"})}));
    for (const QString &command : {QStringLiteral("template"), QStringLiteral("tables")}) {
        SCOPED_TRACE(command.toStdString());
        const TempFolder temp;
        const TempFolder elsewhere;
        elsewhere.write("a.txt", "the user's own file");
        QDir(elsewhere.path()).mkpath("deeper");
        elsewhere.write("deeper/b.txt", "another of the user's files");
        const std::map<QString, QByteArray> outside = contentsBelow(elsewhere.path());
        const qint64 child = goneProcess();
        for (const char *prefix : {"formsift-office-", "formsift-docx-", "formsift-xlsx-"})
            ASSERT_TRUE(QFile::link(elsewhere.path(), temp.file(prefix + QString::number(child) + "-Ab12Cd")));

        const CliOutcome outcome = runCliWithTemporaryFolder({command, model}, temp);

        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.toStdString(), "");
        EXPECT_EQ(contentsBelow(elsewhere.path()), outside);
    }
}
