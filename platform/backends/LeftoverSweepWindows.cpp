#include "platform/backends/LeftoverSweep.h"

namespace formsift {

// On Windows a conversion starts no converter process group and makes no temporary folder:
// Word (or WPS) is asked over COM and writes the .docx beside the .doc, so a killed run
// leaves nothing of ours to sweep.
SweepOutcome sweepLeftovers()
{
    return {};
}

SweepOutcome endOwnConversions()
{
    return {};
}

} // namespace formsift
