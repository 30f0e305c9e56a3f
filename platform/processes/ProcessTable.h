// Processes: the system's process table (this file, on Linux) and its process groups
// (ProcessGroups.h), Windows' processes (WindowsProcesses.h), LibreOffice's process names and
// whether a LibreOffice of a user runs (LibreOfficeProcesses.h), and the private profile that
// tells a converter of ours (ConverterProfile.h, on Linux). It may use core/. Its entry point
// is runningProcesses below; on Windows, WindowsProcesses.h.

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace formsift {

// One live process of the system's process table.
struct RunningProcess {
    qint64 id = 0;
    qint64 group = 0;
    // The program name the kernel keeps (at most 15 bytes), or the name it was started
    // under when that one is longer and begins with it.
    QString name;
    // The arguments it was started with, the program first; empty when they cannot be read.
    QStringList arguments;
    // The user it runs for and the user whose rights it has (real and effective user id);
    // -1 when they cannot be read.
    qint64 realUser = -1;
    qint64 effectiveUser = -1;
};

// The live processes, those that have ended but not yet been collected left out.
// Throws FormsiftError when the process table cannot be read.
std::vector<RunningProcess> runningProcesses();

} // namespace formsift
