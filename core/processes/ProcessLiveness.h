#pragma once

#include <QtGlobal>

namespace formsift {

// Whether a process with this id runs on this machine, as the system tells it; one that
// runs under another user counts. An id that a new process has taken over counts too, so a
// caller that removes what a gone process left only ever leaves too much.
bool processRuns(qint64 id);

} // namespace formsift
