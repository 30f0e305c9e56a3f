/*
 * Gathers the system's backends and the document reader into one RunPlatform.
 */
#include "cli/SystemRunPlatform.h"

#include "platform/backends/SystemBackends.h"

namespace formsift {

RunPlatform systemRunPlatform(int jobs)
{
    return {systemSpreadsheet(), systemDocxConverter(), systemClock(), readTableRows, jobs};
}

} // namespace formsift
