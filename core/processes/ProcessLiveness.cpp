#include "core/processes/ProcessLiveness.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace formsift {

bool processRuns(qint64 id)
{
    if (id <= 0 || id != qint64(pid_t(id)))
        return false;
    // Signal 0 sends nothing and only asks; a process of another user refuses it.
    return ::kill(pid_t(id), 0) == 0 || errno == EPERM;
}

} // namespace formsift
