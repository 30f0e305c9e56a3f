#include "core/processes/ProcessLiveness.h"

#include <windows.h>

namespace formsift {

bool processRuns(qint64 id)
{
    if (id <= 0 || id > qint64(MAXDWORD))
        return false;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
    if (!process) {
        // A process that exists but may not be looked at by this user still runs.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

} // namespace formsift
