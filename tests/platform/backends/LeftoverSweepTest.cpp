// The sweep at start-up removes only what a run of this user whose process is gone left:
// a real folder of ours, never a link nor through one, and never another user's folder or
// process; a run that starts while the sweep looks is no such run, however the two interleave.
#include "platform/backends/LeftoverSweep.h"
#include "platform/processes/ProcessTable.h"
#include "support/Files.h"
#include "support/GoneProcess.h"
#include "support/OwnTemporaryFolder.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// TMPDIR set to a fresh folder for as long as it stands, so that the sweep looks only there.
class PrivateTemporaryFolder {
public:
    const TempFolder &temp() const { return temp_; }

private:
    TempFolder temp_;
    OwnTemporaryFolder own_{temp_.path()};
};

const passwd *nobody()
{
    return ::getpwnam("nobody");
}

void giveToNobody(const QString &path)
{
    const passwd *other = nobody();
    if (!other || ::lchown(QFile::encodeName(path).constData(), other->pw_uid, other->pw_gid) != 0)
        throw std::runtime_error("cannot give " + path.toStdString() + " to nobody");
}

// What a case makes in the temporary folder, and the folder of files elsewhere it may point to.
struct Ground {
    QString temp;
    QString outside;
    qint64 gone = 0;
};

struct LeftCase {
    const char *name;
    // Makes the entry and returns its name in the temporary folder.
    std::function<QString(const Ground &)> make;
    bool removed;
    bool needsAnotherUser;
};

void PrintTo(const LeftCase &c, std::ostream *out)
{
    *out << c.name;
}

QString linkToOutside(const Ground &ground, const QString &prefix)
{
    const QString name = prefix + QString::number(ground.gone) + "-Ab12Cd";
    QFile::link(ground.outside, ground.temp + "/" + name);
    return name;
}

QString folderWithFiles(const Ground &ground, const QString &name)
{
    QDir(ground.temp).mkpath(name + "/user/extensions");
    QFile file(ground.temp + "/" + name + "/user/registrymodifications.xcu");
    file.open(QIODevice::WriteOnly);
    file.write("<items/>");
    return name;
}

class LeftInTheTemporaryFolder : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftInTheTemporaryFolder, IsRemovedOnlyWhenItIsARealFolderOfAGoneRunOfOursAndLeftSilently)
{
    if (GetParam().needsAnotherUser && (::geteuid() != 0 || !nobody()))
        GTEST_SKIP() << "a folder of another user can only be made as root, with a user nobody";
    const PrivateTemporaryFolder temporary;
    const TempFolder elsewhere;
    elsewhere.write("a.txt", "the user's own file");
    QDir(elsewhere.path()).mkpath("deeper");
    elsewhere.write("deeper/b.txt", "another of the user's files");
    const std::map<QString, QByteArray> outside = contentsBelow(elsewhere.path());
    const QString name = GetParam().make({temporary.temp().path(), elsewhere.path(), goneProcess()});
    const QString entry = temporary.temp().file(name);
    ASSERT_TRUE(QFileInfo::exists(entry) || QFileInfo(entry).isSymLink());

    const SweepOutcome outcome = sweepLeftovers();

    EXPECT_EQ(contentsBelow(elsewhere.path()), outside);
    EXPECT_EQ(!QFileInfo::exists(entry) && !QFileInfo(entry).isSymLink(), GetParam().removed);
    EXPECT_EQ(outcome.foldersRemoved, GetParam().removed ? 1 : 0);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LeftInTheTemporaryFolder,
    ::testing::Values(
        LeftCase{"LinkAsAConverterProfile", [](const Ground &g) { return linkToOutside(g, "formsift-office-"); }, false,
                 false},
        LeftCase{"LinkAsAConversionOutput", [](const Ground &g) { return linkToOutside(g, "formsift-docx-"); }, false,
                 false},
        LeftCase{"LinkAsAWorkbookPart", [](const Ground &g) { return linkToOutside(g, "formsift-xlsx-"); }, false,
                 false},
        LeftCase{"FolderOfAnotherUser",
                 [](const Ground &g) {
                     const QString name = folderWithFiles(g, "formsift-office-" + QString::number(g.gone) + "-Ef34Gh");
                     for (const QString &part : {QString(), QString("/user"), QString("/user/extensions"),
                                                 QString("/user/registrymodifications.xcu")})
                         giveToNobody(g.temp + "/" + name + part);
                     return name;
                 },
                 false, true},
        LeftCase{"FolderOfARunningOwner",
                 [](const Ground &g) {
                     return folderWithFiles(g, "formsift-docx-" + QString::number(::getpid()) + "-Ij56Kl");
                 },
                 false, false},
        LeftCase{"AbandonedFolderOfOursWithLinksAndAPipeInside",
                 [](const Ground &g) {
                     const QString name = folderWithFiles(g, "formsift-office-" + QString::number(g.gone) + "-Mn78Op");
                     QFile::link(g.outside, g.temp + "/" + name + "/user/extensions/linked");
                     QFile::link(g.outside + "/a.txt", g.temp + "/" + name + "/user/a.txt");
                     QFile::link(g.outside, g.temp + "/" + name + "/outside");
                     // Never opened: a pipe would hold a reader still.
                     ::mkfifo(QFile::encodeName(g.temp + "/" + name + "/user/pipe").constData(), 0600);
                     return name;
                 },
                 true, false}));

// A process in a process group of its own.
class OwnGroupProcess : public QProcess {
public:
    ~OwnGroupProcess() override
    {
        ::kill(-pid_t(processId()), SIGKILL);
        waitForFinished();
    }

protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

bool waitFor(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Whether a process of the group runs as the user (owns its folder in /proc).
bool groupHoldsProcessOf(qint64 group, uid_t user)
{
    for (const RunningProcess &process : runningProcesses()) {
        struct stat status {};
        if (process.group == group && ::stat(QByteArray("/proc/" + QByteArray::number(process.id)).constData(), &status) == 0
            && status.st_uid == user)
            return true;
    }
    return false;
}

// The processes of the group, a line each: id, real and effective user, arguments.
QString groupListing(qint64 group)
{
    QString listing = QStringLiteral("processes of group %1:").arg(group);
    for (const RunningProcess &process : runningProcesses()) {
        if (process.group == group)
            listing += QStringLiteral("\n%1 %2/%3 %4")
                           .arg(process.id)
                           .arg(process.realUser)
                           .arg(process.effectiveUser)
                           .arg(process.arguments.join(' '));
    }
    return listing;
}

struct ProcessCase {
    const char *name;
    // The group leader's program and arguments, NOBODY and NOGROUP standing for the other
    // user's ids. The converter's arguments take the profile argument from PROFILE, and only
    // once the other user's process runs: a sweep of another test may come at any moment.
    QStringList program;
};

void PrintTo(const ProcessCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConverterOfAnotherUser : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ConverterOfAnotherUser, IsNotEnded)
{
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "a process of another user can only be started as root, with a user nobody";
    const PrivateTemporaryFolder temporary;
    QStringList arguments = GetParam().program;
    arguments.replaceInStrings("NOBODY", QString::number(nobody()->pw_uid));
    arguments.replaceInStrings("NOGROUP", QString::number(nobody()->pw_gid));
    OwnGroupProcess converter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PROFILE", "-env:UserInstallation=file://" + temporary.temp().path() + "/formsift-office-"
                                      + QString::number(goneProcess()) + "-x");
    converter.setProcessEnvironment(environment);
    converter.start(arguments.takeFirst(), arguments);
    ASSERT_TRUE(converter.waitForStarted());
    ASSERT_TRUE(waitFor([&] {
        for (const RunningProcess &process : runningProcesses()) {
            if (process.id == converter.processId() && process.arguments.contains(environment.value("PROFILE")))
                return true;
        }
        return false;
    })) << groupListing(converter.processId()).toStdString();

    const SweepOutcome outcome = sweepLeftovers();

    EXPECT_EQ(outcome.groupsEnded, 0);
    EXPECT_TRUE(runs(converter.processId()));
    EXPECT_TRUE(groupHoldsProcessOf(converter.processId(), nobody()->pw_uid));
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
}

// The converter and a process of the other user, which its group holds before the converter
// takes the profile argument.
const QString converter = "exec /bin/sh -c 'sleep 30; :' soffice.bin \"$PROFILE\"";
const QString otherUsersSleep = "setpriv --reuid=NOBODY --regid=NOGROUP --clear-groups sleep 30 & "
                                "until [ \"$(stat -c %u /proc/$!)\" = NOBODY ]; do sleep 0.01; done; ";

INSTANTIATE_TEST_SUITE_P(
    Groups, ConverterOfAnotherUser,
    ::testing::Values(ProcessCase{"WholeGroup",
                                  {"setpriv", "--reuid=NOBODY", "--regid=NOGROUP", "--clear-groups", "/bin/sh", "-c",
                                   "sleep 30 & " + converter}},
                      ProcessCase{"OneProcessOfTheGroup", {"/bin/sh", "-c", otherUsersSleep + converter}}));

} // namespace

TEST(StartUpSweep, LeavesTheFoldersOfRunsThatStartWhileItLooks)
{
    const PrivateTemporaryFolder temporary;
    const TempFolder &temp = temporary.temp();
    // Runs start one after the other, each making its converter's folder as soon as it runs,
    // while sweeps follow each other.
    std::vector<pid_t> runs;
    std::atomic<bool> starting{true};
    std::thread starter([&] {
        for (int i = 0; i < 100; ++i) {
            const pid_t run = ::fork();
            if (run == 0) {
                for (;;)
                    ::pause();
            }
            runs.push_back(run);
            QDir(temp.path()).mkpath(QStringLiteral("formsift-office-%1-Ab12Cd/user").arg(run));
            ::usleep(5000);
        }
        starting = false;
    });
    QStringList problems;
    while (starting)
        problems << sweepLeftovers().problems;
    starter.join();

    const QStringList left = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const pid_t run : runs) {
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
    }
    EXPECT_EQ(left.size(), int(runs.size()));
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}
