/*
 * Builds the .doc step from the platform's converter, clock and jobs.
 */
#include "run/RunPlatform.h"

namespace formsift {

DocSteps platformDocSteps(const RunPlatform &platform)
{
    return converterSteps({platform.converter, platform.clock}, platform.jobs);
}

} // namespace formsift
