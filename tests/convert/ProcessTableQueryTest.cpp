/*
 * Checks the process query against the real process table. A test copies /bin/sleep under the name
 * it needs, starts it and looks for its id among those returned for a query by name. Other
 * programs of the same name may be running on the machine, so checks on shared names ask for a
 * single id and not for the whole list.
 */
#include "automation/ProcessQuery.h"

#include "core/FormsiftError.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::TempFolder;

namespace {

QString byName(const QString &name)
{
    return "select * from Win32_Process where Name=\"" + name + "\"";
}

QList<qint64> processesNamed(const QString &name)
{
    return processTableQuery()->bind("winmgmts:")->execQuery(byName(name));
}

// A program that waits, started under the given name.
class NamedProcess {
public:
    // Failures are thrown because a constructor cannot use the assertions that return; GoogleTest
    // reports the exception as a failed test. The id is read only after the start, as it is 0
    // before.
    NamedProcess(const TempFolder &folder, const QString &name)
    {
        const QString program = folder.file(name);
        if (!QFile::copy("/bin/sleep", program))
            throw std::runtime_error("cannot copy /bin/sleep");
        process_.start(program, {"30"});
        if (!process_.waitForStarted())
            throw std::runtime_error("cannot start " + name.toStdString());
        id_ = process_.processId();
    }
    ~NamedProcess() { end(); }

    qint64 id() const { return id_; }
    void end()
    {
        process_.kill();
        // Waiting also collects the ended child, which would otherwise remain in the process table
        // as a zombie. The destructor may call this a second time without effect.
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
    const auto service = processTableQuery()->bind("winmgmts:");
    // Each query departs from the accepted text in some detail, such as letter case, quotes, a
    // trailing space or an empty name, so the text has to match exactly.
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

TEST(ProcessTableQuery, CountsLibreOfficeProcessesAsWord)
{
    TempFolder folder;
    NamedProcess launcher(folder, "oosplash");
    NamedProcess office(folder, "soffice.bin");

    EXPECT_TRUE(processesNamed("WINWORD.EXE").contains(launcher.id()));
    EXPECT_TRUE(processesNamed("WINWORD.EXE").contains(office.id()));
    // Found under its own name as well, and listed once only.
    EXPECT_EQ(processesNamed("oosplash").count(launcher.id()), 1);
    EXPECT_FALSE(processesNamed("soffice.bin").contains(launcher.id()));

    launcher.end();
    EXPECT_FALSE(processesNamed("WINWORD.EXE").contains(launcher.id()));
    EXPECT_FALSE(processesNamed("oosplash").contains(launcher.id()));
}

TEST(ProcessTableQuery, FindsProcessesByNamesLongerThanTheKernelKeeps)
{
    TempFolder folder;
    NamedProcess process(folder, "formsift-long-process-name");

    EXPECT_EQ(processesNamed("formsift-long-process-name"), QList<qint64>({process.id()}));
    // Linux keeps 15 characters of a process name, which is exactly "formsift-long-p". A match on
    // that shortened name would find the process here and miss it above.
    EXPECT_FALSE(processesNamed("formsift-long-p").contains(process.id()));
}
