#include "platform/processes/LibreOfficeProcesses.h"

#include "platform/processes/WindowsProcesses.h"

namespace formsift {

// Any running LibreOffice counts, whoever runs it: a lock is then kept rather than taken
// for stale.
bool libreOfficeRunsFor(const QString &)
{
    return !processesNamed(libreOfficeOffice).isEmpty();
}

} // namespace formsift
