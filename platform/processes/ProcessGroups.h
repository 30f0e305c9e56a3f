#pragma once

#include <QSet>
#include <chrono>

namespace formsift {

// Process groups, such as the one a converter and every process it starts make, ended
// together and waited for through the system's process table.

// How long the processes of a killed group may take to end.
constexpr std::chrono::seconds killedGroupEndLimit{5};

// Whether a process of the groups runs. Throws FormsiftError when the process table cannot
// be read (never for no groups).
bool anyGroupRuns(const QSet<qint64> &groups);

// Kills every process of the group at once (SIGKILL); whether the signal went out.
bool killGroup(qint64 group);

// Waits until no process of the groups runs any more, looking every 50 milliseconds; false
// when one still runs once the limit has passed. Throws FormsiftError as anyGroupRuns.
bool waitForGroupsEnd(const QSet<qint64> &groups, std::chrono::milliseconds limit);

} // namespace formsift
