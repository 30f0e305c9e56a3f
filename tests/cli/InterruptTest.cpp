// formsift-cli interrupted during a conversion, and what a killed run leaves found by the
// next start. A stand-in soffice on PATH waits instead of converting; the temporary folder
// is a private one, so that only what these tests make is looked at.
#include "automation/ProcessTable.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

bool waitFor(const std::function<bool()> &condition, int milliseconds = 30000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QStringList oursIn(const TempFolder &temp)
{
    return QDir(temp.path()).entryList({"formsift-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// formsift-cli started with the stand-in first on PATH and the private temporary folder.
class Cli {
public:
    Cli(const TempFolder &tools, const TempFolder &temp, const QStringList &arguments)
    {
        const QByteArray path = tools.path().toLocal8Bit() + ":" + qgetenv("PATH");
        const QByteArray tmp = temp.path().toLocal8Bit();
        std::vector<QByteArray> args{FORMSIFT_CLI_PATH};
        for (const QString &argument : arguments)
            args.push_back(argument.toLocal8Bit());
        id_ = ::fork();
        if (id_ == 0) {
            ::setenv("PATH", path.constData(), 1);
            ::setenv("TMPDIR", tmp.constData(), 1);
            std::vector<char *> argv;
            for (QByteArray &argument : args)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Cli()
    {
        if (id_ > 0 && !ended_) {
            ::kill(id_, SIGKILL);
            ::waitpid(id_, nullptr, 0);
        }
    }

    pid_t id() const { return id_; }
    // The raw wait status once it has ended.
    int wait()
    {
        int status = 0;
        // The wait is interrupted whenever another child of this process ends.
        while (::waitpid(id_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return status;
    }

private:
    pid_t id_ = -1;
    bool ended_ = false;
};

} // namespace

TEST(Interrupt, EndsTheConverterRemovesOurFoldersKeepsTheDocAndEndsByTheSignal)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempFolder tools;
        TempFolder temp;
        TempFolder work;
        const QString noted = tools.file("converter");
        const QString stand = tools.write("soffice", "#!/bin/sh\nsleep 60 &\necho $! > '" + noted.toUtf8()
                                                             + ".sleep'\necho $$ > '" + noted.toUtf8() + "'\nwait\n");
        QFile::setPermissions(stand, QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray rtf = "{\\rtf1\\ansi 表}";
        const QString doc = work.write("a.doc", rtf);

        Cli cli(tools, temp, {"classify", work.path()});
        ASSERT_TRUE(waitFor([&] { return !bytesOf(noted).isEmpty() && !bytesOf(noted + ".sleep").isEmpty(); }));
        const qint64 converter = bytesOf(noted).trimmed().toLongLong();
        const qint64 sleeper = bytesOf(noted + ".sleep").trimmed().toLongLong();
        ASSERT_EQ(oursIn(temp).size(), 2) << oursIn(temp).join(", ").toStdString();
        ::kill(cli.id(), signal);
        const int status = cli.wait();

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " status " << status;
        EXPECT_TRUE(waitFor([&] { return !runs(converter) && !runs(sleeper); }, 5000)) << signal;
        EXPECT_EQ(oursIn(temp), QStringList()) << signal;
        EXPECT_EQ(bytesOf(doc), rtf) << signal;
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList({"a.doc"})) << signal;
    }
}

class OwnGroupProcess : public QProcess {
protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

// A converter in a process group of its own, started under LibreOffice's name with the
// given profile, as a killed run leaves it.
class LeftConverter {
public:
    LeftConverter(const TempFolder &tools, const QString &profile)
    {
        const QString program = tools.file("soffice.bin");
        QFile::copy("/bin/sh", program);
        process_.start(program, {"-c", "read line", "-env:UserInstallation=file://" + profile, "--headless"});
        process_.waitForStarted();
    }
    ~LeftConverter()
    {
        process_.kill();
        process_.waitForFinished();
    }
    qint64 id() const { return process_.processId(); }
    bool runs() { return !process_.waitForFinished(0) && process_.state() == QProcess::Running; }

private:
    OwnGroupProcess process_;
};

TEST(StartUpSweep, RemovesWhatARunWhoseProcessIsGoneLeftAndNothingElse)
{
    TempFolder tools;
    TempFolder temp;
    // A process id that is no longer in use: that of a child that has ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const QString gone = QString::number(child);
    const QString alive = QString::number(::getpid());
    const QStringList leftOver = {"formsift-office-" + gone + "-Ab12Cd", "formsift-docx-" + gone + "-Ef34Gh",
                                  "formsift-xlsx-" + gone + "-Uv12Wx"};
    const QStringList kept = {"formsift-office-" + alive + "-Ij56Kl", "formsift-docx-" + alive + "-Mn78Op",
                              "formsift-xlsx-" + alive + "-Yz34Ab", "formsift-xlsx-Cd56Ef",
                              "formsift-office-Qr90St", "formsift-result", "other-" + gone + "-x"};
    for (const QString &name : leftOver + kept)
        QDir(temp.path()).mkpath(name + "/user");
    LeftConverter orphan(tools, temp.file(leftOver[0]));
    TempFolder otherTools;
    LeftConverter running(otherTools, temp.file(kept[0]));

    Cli cli(tools, temp, {"tables", temp.file("missing.docx")});
    cli.wait();

    EXPECT_TRUE(waitFor([&] { return !orphan.runs(); }, 5000));
    EXPECT_TRUE(running.runs());
    QStringList expected = kept;
    expected.sort();
    QStringList present = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(present.join(", ").toStdString(), expected.join(", ").toStdString());
}
