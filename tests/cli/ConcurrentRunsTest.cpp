// Two runs of formsift-cli on one folder at once: the second is refused before it touches
// anything, and the folder is free again once the first has ended, however it ended. A
// stand-in soffice on PATH keeps the first run busy in its .doc step; each test has a
// temporary folder of its own. The runs keep their locks in this user's own lock folder.
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

using namespace formsift::test;

namespace {

// formsift-cli started with `tools` first on PATH and `temp` as its temporary folder.
class Cli {
public:
    Cli(const QStringList &arguments, const TempFolder &temp, const QString &tools = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!tools.isEmpty())
            environment.insert("PATH", tools + ":" + environment.value("PATH"));
        environment.insert("TMPDIR", temp.path());
        process_.setProcessEnvironment(environment);
        process_.start(FORMSIFT_CLI_PATH, arguments);
    }

    CliOutcome finish()
    {
        const bool ended = process_.waitForFinished(60000);
        return {ended && process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1,
                QString::fromUtf8(process_.readAllStandardOutput()), QString::fromUtf8(process_.readAllStandardError())};
    }

    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

bool waitFor(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A stand-in soffice that notes it has started and then waits, converting nothing, until
// the file "release" appears beside it (ten seconds at most).
struct HangingOffice {
    HangingOffice()
    {
        const QByteArray folder = tools.path().toUtf8();
        const QString program = tools.write("soffice", "#!/bin/sh\necho $$ > '" + folder + "/started'\nn=0\n"
                                                       "while [ ! -e '" + folder + "/release' ] && [ $n -lt 200 ]; do\n"
                                                       "  sleep 0.05; n=$((n+1))\ndone\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~HangingOffice() { release(); }

    bool started() const { return waitFor([&] { return QFile::exists(tools.file("started")); }); }
    void release() const { tools.write("release", ""); }

    TempFolder tools;
};

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ConcurrentRuns, ASecondRunOnTheFolderIsRefusedUntilTheFirstHasEnded)
{
    struct Ending {
        const char *name;
        std::function<void(Cli &, const HangingOffice &)> end;
    };
    const Ending endings[] = {
        // The stand-in ends without a .docx: the first run names the .doc and ends.
        {"the first run ends", [](Cli &cli, const HangingOffice &office) {
             office.release();
             EXPECT_EQ(cli.finish().exitCode, 1);
         }},
        {"the first run is killed", [](Cli &cli, const HangingOffice &) { cli.kill(); }},
    };
    for (const Ending &ending : endings) {
        TempFolder temp;
        TempFolder work;
        TempFolder elsewhere;
        HangingOffice office;
        const QByteArray rtf = "{\\rtf1\\ansi 表}";
        work.write("a.doc", rtf);
        writeDocx(work.file("b.docx"), table({row({"姓名", "张伟"})}));
        const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"", "2"})}));
        writeDocx(elsewhere.file("c.docx"), table({row({"姓名", "李娜"})}));
        const QString link = elsewhere.file("link");
        ASSERT_TRUE(QFile::link(work.path(), link));

        Cli first({"classify", work.path()}, temp, office.tools.path());
        ASSERT_TRUE(office.started()) << ending.name;

        const QStringList seconds[] = {{"summary", "--template", model, work.path()},
                                       {"classify", work.path()},
                                       {"classify", link}};
        for (const QStringList &arguments : seconds) {
            const CliOutcome second = Cli(arguments, temp, office.tools.path()).finish();
            EXPECT_EQ(second.exitCode, 2) << ending.name << arguments.join(' ').toStdString();
            EXPECT_TRUE(second.err.endsWith(": 另一个 Formsift 正在处理这个文件夹\n")) << second.err.toStdString();
            EXPECT_EQ(namesIn(work.path()), QStringList({"a.doc", "b.docx"})) << ending.name;
        }
        // Another folder is not held.
        EXPECT_EQ(Cli({"summary", "--template", model, elsewhere.path()}, temp).finish().exitCode, 0) << ending.name;

        ending.end(first, office);
        EXPECT_EQ(bytesOf(work.file("a.doc")), rtf) << ending.name;
        ASSERT_TRUE(QFile::remove(work.file("a.doc")));
        const CliOutcome after = Cli({"classify", link}, temp).finish();
        EXPECT_EQ(after.exitCode, 0) << ending.name << after.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(work.file("_cate/类别1/b.docx"))) << ending.name;
    }
}

// The locks are kept in this user's own folder under the home folder, never in the shared
// temporary folder: the folder that earlier runs kept there, as another user may plant it,
// blocks no run.
TEST(ConcurrentRuns, ALockFolderPlantedInTheTemporaryFolderBlocksNoRun)
{
    struct Case {
        const char *name;
        std::function<bool(const QString &lockFolder, const TempFolder &temp)> plant;
    };
    const Case cases[] = {
        {"another user's", [](const QString &lockFolder, const TempFolder &) {
             return ::geteuid() == 0 && QDir().mkdir(lockFolder)
                 && ::chown(QFile::encodeName(lockFolder).constData(), 65534, 65534) == 0
                 && QFile::setPermissions(lockFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         }},
        {"writable by others", [](const QString &lockFolder, const TempFolder &) {
             return QDir().mkdir(lockFolder) && QFile::setPermissions(lockFolder, QFile::Permissions(0x7777));
         }},
        {"a link to a folder of the user's", [](const QString &lockFolder, const TempFolder &temp) {
             return QDir().mkdir(temp.file("elsewhere")) && QFile::link(temp.file("elsewhere"), lockFolder);
         }},
        {"a file", [](const QString &lockFolder, const TempFolder &temp) {
             temp.write(QFileInfo(lockFolder).fileName(), "");
             return true;
         }},
    };
    for (const Case &c : cases) {
        TempFolder temp;
        TempFolder work;
        writeDocx(work.file("a.docx"), table({row({"姓名", "张伟"})}));
        if (!c.plant(temp.file(QStringLiteral("formsift-locks-%1").arg(::geteuid())), temp)) {
            std::cout << "not planted (needs root): " << c.name << "\n";
            continue;
        }

        const CliOutcome outcome = Cli({"classify", work.path()}, temp).finish();

        EXPECT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.err.toStdString();
        EXPECT_EQ(namesIn(work.path()), QStringList({"_cate", "a.docx"})) << c.name;
    }
}
