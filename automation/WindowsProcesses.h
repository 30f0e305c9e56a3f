#pragma once

#include <QSet>
#include <QString>

#include <windows.h>

namespace formsift {

// The file name of the executable registered as the local server of the class
// (HKEY_CLASSES_ROOT\CLSID\{...}\LocalServer32), e.g. "WINWORD.EXE"; empty when the class
// has no local server.
QString localServerExecutable(const CLSID &classId);

// The ids of the running processes whose executable has this file name (letter case aside).
QSet<DWORD> processesNamed(const QString &executable);

// Ends the processes; those already gone are passed over.
void endProcesses(const QSet<DWORD> &ids);

} // namespace formsift
