#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// The arguments of a Windows command line, the program's name first. Spaces and tabs
// outside quotes part the arguments; a quote opens or closes a quoted stretch, in which they
// belong to the argument, and is never part of it (no argument of formsift-cli can hold one,
// as no Windows name can); "" gives an empty argument. A backslash is always itself, also
// before a quote: the C runtime's rule would take `"C:\表格\"` (a folder as PowerShell
// completes it) for an escaped quote and run it on into the arguments after it.
QStringList splitCommandLine(const QString &line);

} // namespace formsift
