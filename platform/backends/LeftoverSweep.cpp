#include "platform/backends/LeftoverSweep.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnFolderRemoval.h"
#include "core/files/OwnedTemporaryFolders.h"
#include "core/processes/ProcessLiveness.h"
#include "core/FormsiftError.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/processes/ProcessTable.h"

#include <QDir>
#include <QSet>

#include <functional>
#include <optional>
#include <unistd.h>

namespace formsift {

namespace {

using OwnerTest = std::function<bool(qint64 owner)>;

bool ofThisUser(const RunningProcess &process)
{
    const qint64 user = ::geteuid();
    return process.realUser == user && process.effectiveUser == user;
}

// The groups of the converters that selects, among them only those whose every process
// belongs to this user: a group that holds a process of another user is not ours to end,
// whatever its command lines say.
QSet<qint64> groupsToEnd(const std::vector<RunningProcess> &processes, const OwnerTest &selects)
{
    const qint64 ownGroup = ::getpgrp();
    QSet<qint64> groups;
    QSet<qint64> shared;
    for (const RunningProcess &process : processes) {
        if (!ofThisUser(process))
            shared.insert(process.group);
        const std::optional<qint64> owner = converterProfileOwner(process.arguments);
        if (owner && selects(*owner) && process.group > 1 && process.group != ownGroup)
            groups.insert(process.group);
    }
    return groups.subtract(shared);
}

void endGroups(const QSet<qint64> &groups, SweepOutcome &outcome)
{
    for (const qint64 group : groups) {
        if (killGroup(group))
            ++outcome.groupsEnded;
    }
    // A timeout is only noted; the folders are still tried.
    if (!waitForGroupsEnd(groups, killedGroupEndLimit))
        outcome.problems << QStringLiteral("LibreOffice 的进程在 %1 秒内没有结束").arg(killedGroupEndLimit.count());
}

// Only a real folder of this user is removed: a link under such a name, or another user's
// folder, is not ours and is left without a word.
void removeFolders(const OwnerTest &selects, SweepOutcome &outcome)
{
    const QDir temp = QDir::temp();
    const QStringList names = temp.entryList({officeProfilePrefix + QLatin1Char('*'), convertedOutputPrefix + QLatin1Char('*'),
                                              workbookPartPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names) {
        const std::optional<qint64> owner = folderOwner(name);
        if (!owner || !selects(*owner))
            continue;
        const QString path = temp.filePath(name);
        const FolderRemoval removal = removeOwnFolder(path);
        if (removal.outcome == FolderRemoval::Outcome::Removed) {
            ++outcome.foldersRemoved;
            // The converters of a run that was killed went with it, or with the groups ended above.
            if (name.startsWith(officeProfilePrefix))
                removeConverterPipe(path);
        }
        else if (removal.outcome == FolderRemoval::Outcome::Failed)
            outcome.problems
                << FormsiftError(path, QStringLiteral("无法删除临时文件夹: %1").arg(systemReason(removal.error))).message();
    }
}

SweepOutcome sweep(const OwnerTest &selects)
{
    SweepOutcome outcome;
    try {
        endGroups(groupsToEnd(runningProcesses(), selects), outcome);
        removeFolders(selects, outcome);
    } catch (const FormsiftError &error) {
        outcome.problems << error.message();
    }
    return outcome;
}

} // namespace

// Whether the owner runs is asked when its converter or folder has been seen, not read off
// the process table taken before: a run that starts after that table, and makes its folder
// before the folders are listed, is not in it but runs.
SweepOutcome sweepLeftovers()
{
    return sweep([](qint64 owner) { return !processRuns(owner); });
}

SweepOutcome endOwnConversions()
{
    const qint64 self = ::getpid();
    return sweep([self](qint64 owner) { return owner == self; });
}

} // namespace formsift
