// Process groups as a converter makes them, waited for and killed as a whole: the leader and
// every process it started.
#include "platform/processes/ProcessGroups.h"
#include "platform/processes/ProcessTable.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace formsift;
using namespace std::chrono_literals;

namespace {

// A shell leading a process group of its own, with a child that outlives it unless the
// group is killed.
class GroupLeader : public QProcess {
public:
    GroupLeader()
    {
        start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30 & exec sleep 30")});
        if (!waitForStarted())
            throw std::runtime_error("cannot start the shell");
        const QDeadlineTimer deadline(10000);
        while (members().size() < 2) {
            if (deadline.hasExpired())
                throw std::runtime_error("the group did not form");
            QThread::msleep(20);
        }
    }
    ~GroupLeader() override
    {
        killGroup(processId());
        waitForFinished();
    }

    QList<qint64> members() const
    {
        QList<qint64> ids;
        for (const RunningProcess &process : runningProcesses()) {
            if (process.group == processId())
                ids << process.id;
        }
        return ids;
    }

protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

} // namespace

TEST(ProcessGroups, WaitsForEveryProcessOfAKilledGroup)
{
    GroupLeader group;
    const QSet<qint64> groups{group.processId()};

    EXPECT_TRUE(anyGroupRuns(groups));
    EXPECT_FALSE(waitForGroupsEnd(groups, 100ms));

    ASSERT_TRUE(killGroup(group.processId()));
    EXPECT_TRUE(waitForGroupsEnd(groups, killedGroupEndLimit));
    EXPECT_TRUE(group.members().isEmpty());
    EXPECT_FALSE(anyGroupRuns(groups));
}
