#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// What a sweep did.
struct SweepOutcome {
    int groupsEnded = 0;    // converter process groups killed
    int foldersRemoved = 0; // temporary folders of ours removed
    QStringList problems;   // what could not be done, each naming the file and the reason
};

// Clears what a run of ours that was killed left behind: the converter process groups whose
// Formsift process is gone are ended, then the temporary folders whose owning process is
// gone are removed. Those of a Formsift process still running are left alone, and so is
// whatever is not this user's: a group is ended only when every process of it runs as this
// user, a folder removed only when it is a real folder (never a link, nor anything through
// one) that this user owns. What is left for that reason is left without a problem. Both
// programs call it at start-up.
SweepOutcome sweepLeftovers();

// Ends this process's own conversions at once: their process groups are killed, then their
// temporary folders removed, under the same rules. For an interrupted run, just before the
// process ends.
SweepOutcome endOwnConversions();

} // namespace formsift
