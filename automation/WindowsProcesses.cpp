#include "automation/WindowsProcesses.h"

#include <QFileInfo>
#include <QDir>

#include <tlhelp32.h>

namespace formsift {

namespace {

// The executable of a command line as the registry holds it: quoted, or up to its first
// space when that names an .exe.
QString commandExecutable(const QString &command)
{
    const QString trimmed = command.trimmed();
    if (trimmed.startsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.indexOf(QLatin1Char('"'), 1) - 1);
    const int exe = trimmed.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    return exe >= 0 ? trimmed.left(exe + 4) : trimmed.section(QLatin1Char(' '), 0, 0);
}

} // namespace

QString localServerExecutable(const CLSID &classId)
{
    wchar_t *text = nullptr;
    if (FAILED(StringFromCLSID(classId, &text)))
        return QString();
    const std::wstring key = L"CLSID\\" + std::wstring(text) + L"\\LocalServer32";
    CoTaskMemFree(text);

    wchar_t value[2048];
    DWORD size = sizeof value;
    // A REG_EXPAND_SZ value comes expanded as REG_SZ; asking for REG_EXPAND_SZ itself
    // without RRF_NOEXPAND is refused as an invalid parameter.
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return QString();
    const QString command = QString::fromWCharArray(value);
    return QFileInfo(QDir::fromNativeSeparators(commandExecutable(command))).fileName();
}

QSet<DWORD> processesNamed(const QString &executable)
{
    QSet<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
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
        const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

} // namespace formsift
