#pragma once

#include <QSet>
#include <QString>

#include <windows.h>

namespace formsift {

// The ids of the running processes whose executable has this file name (letter case aside).
QSet<DWORD> processesNamed(const QString &executable);

// Ends the processes; those already gone are passed over.
void endProcesses(const QSet<DWORD> &ids);

} // namespace formsift
