#include "platform/backends/LeftoverSweep.h"

namespace formsift {

// On Windows a conversion starts no converter process group and makes no temporary folder:
// Word (or WPS) is asked over COM and writes the .docx into a part file beside the .doc, which
// the next run in that folder sweeps with the other part files, so a killed run leaves nothing
// here to sweep.
SweepOutcome sweepLeftovers()
{
    return {};
}

SweepOutcome endOwnConversions()
{
    return {};
}

} // namespace formsift
