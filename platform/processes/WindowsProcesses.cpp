/*
 * Finds processes by executable name in a snapshot of the system, and ends processes by id.
 */
#include "platform/processes/WindowsProcesses.h"

#include <tlhelp32.h>

namespace formsift {

QSet<DWORD> processesNamed(const QString &executable)
{
    QSet<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set first.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (QString::fromWCharArray(entry.szExeFile).compare(executable, Qt::CaseInsensitive) == 0)
            ids.insert(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

void endProcesses(const QSet<DWORD> &ids)
{
    for (const DWORD id : ids) {
        // SYNCHRONIZE is needed for the wait below.
        const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        TerminateProcess(process, 1);
        // TerminateProcess only starts the ending, so each process gets up to five seconds to go.
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

} // namespace formsift
