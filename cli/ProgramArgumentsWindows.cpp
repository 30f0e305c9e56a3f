/*
 * Splits the raw Windows command line instead of using Qt's list.
 */
#include "cli/ProgramArguments.h"

#include "cli/CommandLineSplit.h"

#include <windows.h>

namespace formsift {

QStringList programArguments()
{
    return splitCommandLine(QString::fromWCharArray(GetCommandLineW()));
}

} // namespace formsift
