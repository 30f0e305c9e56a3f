/*
 * Kills process groups and polls the process table until their members are gone.
 */
#include "platform/processes/ProcessGroups.h"

#include "platform/processes/ProcessTable.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace formsift {

bool anyGroupRuns(const QSet<qint64> &groups)
{
    if (groups.isEmpty())
        return false;
    for (const RunningProcess &process : runningProcesses()) {
        if (groups.contains(process.group))
            return true;
    }
    return false;
}

bool killGroup(qint64 group)
{
    // A negative id addresses the whole group, 1234 as -1234; group must be above 1, as 0 and -1
    // have wider meanings.
    return ::kill(-pid_t(group), SIGKILL) == 0;
}

bool waitForGroupsEnd(const QSet<qint64> &groups, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (anyGroupRuns(groups)) {
        // Checked after the table, so even a zero limit looks once.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace formsift
