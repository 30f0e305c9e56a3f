// The system's process table as the converters are looked for in it.
#include "platform/processes/ProcessTable.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// Matches the whole name exactly, so a process listed under a shortened name is not found.
QList<qint64> processesNamed(const QString &name)
{
    QList<qint64> ids;
    for (const RunningProcess &process : runningProcesses()) {
        if (process.name == name)
            ids << process.id;
    }
    return ids;
}

} // namespace

TEST(ProcessTable, NamesProcessesByNamesLongerThanTheKernelKeeps)
{
    TempFolder folder;
    const QString program = folder.file("formsift-long-process-name");
    // QFile::copy carries the permissions over, so the copy can be run.
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess process;
    process.start(program, {"30"});
    ASSERT_TRUE(process.waitForStarted());

    EXPECT_EQ(processesNamed("formsift-long-process-name"), QList<qint64>({process.processId()}));
    // Linux keeps 15 characters of a process name, which for this 26-character one is
    // "formsift-long-p"; the process must not be listed under that.
    EXPECT_FALSE(processesNamed("formsift-long-p").contains(process.processId()));

    process.kill();
    process.waitForFinished();
}
