// formsift-cli interrupted or killed during a conversion, a copy or the saving of a result,
// and what a killed run leaves found by the next start. A stand-in soffice on PATH waits
// instead of converting; the temporary folder is a private one, so that only what these
// tests make is looked at. Other moments are chosen by holding the program still just before
// a rename or unlink in the work folder (PauseBeforeFileChange.c).
#include "core/files/PartFileSweep.h"
#include "platform/processes/ProcessTable.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/GoneProcess.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <set>
#include <string>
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

// The temporary folders of a conversion and of a workbook; the folder of this user's locks
// is not one of them and stays.
QStringList oursIn(const TempFolder &temp)
{
    return QDir(temp.path()).entryList({"formsift-office-*", "formsift-docx-*", "formsift-xlsx-*"},
                                       QDir::Dirs | QDir::NoDotAndDotDot);
}

using Environment = std::vector<std::pair<QByteArray, QByteArray>>;

// formsift-cli started with the stand-in first on PATH, the private temporary folder and
// the variables of environment.
class Cli {
public:
    Cli(const TempFolder &tools, const TempFolder &temp, const QStringList &arguments, Environment environment = {})
    {
        environment.emplace_back("PATH", tools.path().toLocal8Bit() + ":" + qgetenv("PATH"));
        environment.emplace_back("TMPDIR", temp.path().toLocal8Bit());
        std::vector<QByteArray> args{FORMSIFT_CLI_PATH};
        for (const QString &argument : arguments)
            args.push_back(argument.toLocal8Bit());
        id_ = ::fork();
        if (id_ == 0) {
            for (const auto &[name, value] : environment)
                ::setenv(name.constData(), value.constData(), 1);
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
        // The wait is interrupted whenever another child of this process ends.
        while (!ended_ && ::waitpid(id_, &status_, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return status_;
    }
    // Whether it has ended, without waiting.
    bool ended()
    {
        if (!ended_ && ::waitpid(id_, &status_, WNOHANG) == id_)
            ended_ = true;
        return ended_;
    }

private:
    pid_t id_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// The variables that hold formsift-cli still just before its at-th rename or unlink inside
// folder, and have it write what it was about to do into mark.
Environment pauseBeforeChange(const QString &folder, int at, const QString &mark)
{
    // A build with the address sanitizer wants its runtime first among the libraries.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    return {{"LD_PRELOAD", FORMSIFT_PAUSE_LIBRARY},
            {"ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "verify_asan_link_order=0"},
            {"FORMSIFT_PAUSE_FOLDER", QFile::encodeName(folder)},
            {"FORMSIFT_PAUSE_AT", QByteArray::number(at)},
            {"FORMSIFT_PAUSE_MARK", QFile::encodeName(mark)}};
}

// The part files standing in the folder, by the names a write or a copy gives them.
QStringList partFilesIn(const QString &folder)
{
    return QDir(folder).entryList({".formsift-part-*", ".*.docx.*", ".result.xlsx.*", ".error.txt.*"},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What stands at a path after a run ended: the earlier run's file, this run's, or nothing.
enum class Standing { Older, New, None };

Standing standing(const QString &path, const QByteArray &older, const QByteArray &newStart)
{
    if (!QFileInfo::exists(path))
        return Standing::None;
    const QByteArray bytes = bytesOf(path);
    if (bytes == older)
        return Standing::Older;
    EXPECT_TRUE(bytes.startsWith(newStart)) << path.toStdString() << ": " << bytes.left(40).toStdString();
    return Standing::New;
}

const char *nameOf(Standing standing)
{
    return standing == Standing::Older ? "older" : standing == Standing::New ? "new" : "none";
}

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
    const QString gone = QString::number(goneProcess());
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

// A summary killed (or interrupted) at any of its changes to the folder leaves a result.xlsx
// and an error.txt of one run: both of the earlier run, both of this one, or one of them
// missing where the other could belong to either run's pair. Interrupted, it removes its part
// files itself; killed, it leaves them to the sweep of the next run.
TEST(KilledSummary, LeavesTheResultAndTheErrorListOfOneRun)
{
    using Pair = std::pair<Standing, Standing>; // result.xlsx, error.txt
    const std::set<Pair> ofOneRun = {{Standing::Older, Standing::Older}, {Standing::None, Standing::Older},
                                     {Standing::None, Standing::None},   {Standing::None, Standing::New},
                                     {Standing::New, Standing::New}};
    for (const int signal : {SIGKILL, SIGTERM}) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " before change " + std::to_string(at));
            TempFolder tools;
            TempFolder temp;
            TempFolder work;
            TempFolder elsewhere;
            writeDocx(work.file("a.docx"), table({row({"甲"})}));
            work.write("b.docx", "not a document");
            const QString result = work.write("result.xlsx", "older result");
            const QString errors = work.write("error.txt", "older.docx\r\n");
            const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
            const QString mark = tools.file("paused");

            Cli cli(tools, temp, {"summary", "--template", model, work.path()}, pauseBeforeChange(work.path(), at, mark));
            ASSERT_TRUE(waitFor([&] { return !bytesOf(mark).isEmpty() || cli.ended(); }));
            if (cli.ended()) {
                // Fewer changes than at: the run went through.
                EXPECT_TRUE(WIFEXITED(cli.wait()) && WEXITSTATUS(cli.wait()) == 1) << cli.wait();
                EXPECT_EQ(standing(result, "older result", "PK"), Standing::New);
                EXPECT_EQ(bytesOf(errors), "b.docx\r\n");
                EXPECT_GE(at, 5) << "the earlier files are moved aside and the new ones put in place";
                break;
            }
            ::kill(cli.id(), signal);
            const int status = cli.wait();

            const QString paused = QString::fromUtf8(bytesOf(mark)).trimmed();
            SCOPED_TRACE(paused.toStdString());
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            const Pair left = {standing(result, "older result", "PK"), standing(errors, "older.docx\r\n", "b.docx\r\n")};
            EXPECT_EQ(ofOneRun.count(left), 1u) << "result.xlsx " << nameOf(left.first) << ", error.txt "
                                               << nameOf(left.second);
            if (signal != SIGKILL) {
                EXPECT_EQ(partFilesIn(work.path()).join(", ").toStdString(), "");
            }
            const QStringList problems = sweepAbandonedPartFiles(work.path());
            EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            EXPECT_EQ(partFilesIn(work.path()).join(", ").toStdString(), "");
        }
    }
}

// Classification interrupted while it copies a document into its category folder removes
// the part of the copy; killed, the part carries the process's id and goes at the next sweep.
TEST(InterruptedClassification, RemovesTheCopyItWasMakingOrLeavesItToTheSweep)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        TempFolder tools;
        TempFolder temp;
        TempFolder work;
        const QString document = writeDocx(work.file("a.docx"), table({row({"甲"})}));
        const QByteArray bytes = bytesOf(document);
        const QString mark = tools.file("paused");
        const QString category = work.file("_cate/类别1");

        Cli cli(tools, temp, {"classify", work.path()}, pauseBeforeChange(work.path(), 1, mark));
        ASSERT_TRUE(waitFor([&] { return !bytesOf(mark).isEmpty(); }));
        EXPECT_TRUE(bytesOf(mark).contains(QFile::encodeName(category + "/a.docx"))) << bytesOf(mark).toStdString();
        ::kill(cli.id(), signal);
        const int status = cli.wait();

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        const QStringList left = partFilesIn(category);
        if (signal == SIGKILL) {
            ASSERT_EQ(left.size(), 1);
            EXPECT_TRUE(left[0].startsWith(".formsift-part-" + QString::number(cli.id()) + "-")) << left[0].toStdString();
        } else {
            EXPECT_EQ(left.join(", ").toStdString(), "");
        }
        EXPECT_TRUE(sweepAbandonedPartFiles(work.path()).isEmpty());
        EXPECT_EQ(QDir(category).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ").toStdString(),
                  "");
        EXPECT_EQ(bytesOf(document), bytes);
    }
}
