/*
 * Checks the process table query against real processes, started under chosen names and command
 * lines. NamedProcess copies a system program to the name wanted and runs it, processesNamed asks
 * the query for that name, and the tests compare process ids. Two further tests hold the query to
 * one moniker and one form of query, and another runs a whole conversion over the real table with
 * a fake Word and clock. The processes must still be running when the table is read, so each test
 * keeps them in scope until its checks are done.
 */
#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ProcessTableQuery.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The profile argument of a converter that the process `owner` started.
QString profileOf(qint64 owner)
{
    // The owner's process id is part of the folder name, and it is the only thing that tells this
    // process's converter from another's: for id 42 the profile is formsift-office-42-Ab12Cd.
    return libreOfficeProfileArgument + QStringLiteral("file:///tmp/formsift-office-%1-Ab12Cd").arg(owner);
}

QList<qint64> processesNamed(const QString &name)
{
    return processTableQuery()->bind(processServiceMoniker)->execQuery(processesNamedQuery(name));
}

// A program that waits, started under the given name; with arguments, a shell that waits
// for a line and takes them as its own.
class NamedProcess {
public:
    NamedProcess(const TempFolder &folder, const QString &name, const QStringList &arguments = {})
    {
        const QString program = folder.file(name);
        // The copy's file name becomes the process name. QFile::copy does not overwrite, so two
        // processes of the same name need different folders.
        if (!QFile::copy(arguments.isEmpty() ? "/bin/sleep" : "/bin/sh", program))
            throw std::runtime_error("cannot copy the waiting program");
        // After -c the shell takes further arguments as its own parameters, so they stand on its
        // command line without being run. "read" is built into the shell and waits on the open
        // input pipe, so no other program takes the process's place.
        process_.start(program, arguments.isEmpty() ? QStringList{"30"} : QStringList{"-c", "read line"} + arguments);
        if (!process_.waitForStarted())
            throw std::runtime_error("cannot start " + name.toStdString());
        id_ = process_.processId();
    }
    ~NamedProcess() { end(); }

    qint64 id() const { return id_; }
    void end()
    {
        // Waiting after the kill reaps the process, so it has left the table when end() returns. A
        // second call, from the destructor after an explicit end(), finds nothing running and does
        // no harm.
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    qint64 id_ = 0;
};

} // namespace

TEST(ProcessTableQuery, BindsOnlyTheProcessServiceMoniker)
{
    for (const char *moniker : {"winmgmts", "WINMGMTS:", "winmgmts:\\\\.\\root\\cimv2", ""})
        EXPECT_THROW(processTableQuery()->bind(moniker), FormsiftError) << moniker;
}

TEST(ProcessTableQuery, RefusesEveryOtherQuery)
{
    // Bound outside the EXPECT_THROW, so a refused moniker fails the test instead of passing for a
    // refused query.
    const auto service = processTableQuery()->bind(processServiceMoniker);
    // The variants change capitals, quote marks, the selected columns or the class, drop the
    // condition, or add to it; one differs from its neighbours by just a trailing space.
    for (const char *query : {"select * from Win32_Process",
                              "SELECT * FROM Win32_Process WHERE Name=\"WINWORD.EXE\"",
                              "select * from Win32_Process where Name='WINWORD.EXE'",
                              "select Name from Win32_Process where Name=\"WINWORD.EXE\"",
                              "select * from Win32_Process where Name=\"WINWORD.EXE\" ",
                              "select * from Win32_Process where Name=\"WINWORD.EXE\" or Name=\"sh\"",
                              "select * from Win32_Service where Name=\"WINWORD.EXE\"",
                              "select * from Win32_Process where Name=\"\""})
        EXPECT_THROW(service->execQuery(query), FormsiftError) << query;
}

TEST(ProcessTableQuery, CountsOnlyLibreOfficeProcessesThatConvertForThisProcessAsWord)
{
    const QString ours = profileOf(QCoreApplication::applicationPid());
    TempFolder folder;
    // Three processes run under the name libreOfficeOffice, hence a folder for each.
    TempFolder usersFolder;
    TempFolder othersFolder;
    NamedProcess launcher(folder, libreOfficeLauncher, {ours, "--headless"});
    NamedProcess office(folder, libreOfficeOffice, {ours, "--convert-to", "docx"});
    NamedProcess usersOwn(folder, libreOfficeStartScript, {"--calc", "/home/user/result.xlsx"});
    NamedProcess usersOwnProfile(usersFolder, libreOfficeOffice, {libreOfficeProfileArgument + "file:///home/user/lo"});
    // Has this process's profile argument but not a LibreOffice name: the argument alone must not
    // make it count as Word.
    NamedProcess anotherProgram(folder, "python3", {ours});
    // Another Formsift's converter, of a window or a command line still running.
    NamedProcess anotherRuns(othersFolder, libreOfficeOffice, {profileOf(::getppid()), "--convert-to", "docx"});

    const QList<qint64> word = processesNamed(wordProcessName);
    EXPECT_TRUE(word.contains(launcher.id()));
    EXPECT_TRUE(word.contains(office.id()));
    for (const NamedProcess *other : {&usersOwn, &usersOwnProfile, &anotherProgram, &anotherRuns})
        EXPECT_FALSE(word.contains(other->id()));
    // Under their own names processes are listed whatever their arguments. That the user's own one
    // is found here shows that it was running while it was missing from the Word list.
    EXPECT_EQ(processesNamed(libreOfficeLauncher).count(launcher.id()), 1);
    EXPECT_FALSE(processesNamed(libreOfficeOffice).contains(launcher.id()));
    EXPECT_TRUE(processesNamed(libreOfficeStartScript).contains(usersOwn.id()));

    launcher.end();
    EXPECT_FALSE(processesNamed(wordProcessName).contains(launcher.id()));
    EXPECT_FALSE(processesNamed(libreOfficeLauncher).contains(launcher.id()));
}

// The wait for Word before a .doc goes, over the process table: only this process's own
// converter holds the .doc back, and a .doc kept for it names LibreOffice.
TEST(ProcessTableQuery, OnlyThisProcesssConverterHoldsADocBack)
{
    // The files expected in the folder afterwards, and the reason given for the kept .doc; an
    // empty reason means that no .doc is kept and that "sleep 3" is not in the log.
    struct Case {
        const char *name;
        qint64 profileOwner;
        QStringList left;
        QString reason;
    };
    // The parent process's id serves as the other owner: it is certainly not this process's own.
    const Case cases[] = {
        {"own converter", QCoreApplication::applicationPid(), {"a.doc", "a.docx"},
         "LibreOffice 转换进程在 20 秒内没有退出，已转换但未删除"},
        {"another Formsift's converter", ::getppid(), {"a.docx"}, ""},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        TempFolder tools;
        folder.write("a.doc", "legacy");
        // Runs until the end of this pass, so the conversion never sees it go away by itself.
        NamedProcess converter(tools, libreOfficeOffice, {profileOf(c.profileOwner), "--headless"});
        auto log = std::make_shared<CallLog>();
        const ConversionPlatform platform{std::make_shared<FakeWord>(log), processTableQuery(),
                                          std::make_shared<FakeClock>(log)};

        const std::vector<KeptDoc> kept = convertLegacyDocuments(folder.path(), platform).kept;

        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), c.left) << c.name;
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(kept.empty()) << c.name;
            EXPECT_FALSE(log->calls.contains("sleep 3")) << c.name;
        } else {
            ASSERT_EQ(kept.size(), 1u) << c.name;
            EXPECT_EQ(kept[0].reason, c.reason) << c.name;
        }
    }
}

// Linux keeps 15 characters of a process name, here "formsift-long-p". The full name of 26 must
// find the process and the shortened one must not, so the kernel's short name is not enough to go
// by.
TEST(ProcessTableQuery, FindsProcessesByNamesLongerThanTheKernelKeeps)
{
    TempFolder folder;
    NamedProcess process(folder, "formsift-long-process-name");

    EXPECT_EQ(processesNamed("formsift-long-process-name"), QList<qint64>({process.id()}));
    EXPECT_FALSE(processesNamed("formsift-long-p").contains(process.id()));
}
