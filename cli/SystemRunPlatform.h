#pragma once

#include "run/RunPlatform.h"

namespace formsift {

// What the commands' runs reach: this system's spreadsheet and converter (SystemBackends.h),
// the system's clock and the document reader, with at most `jobs` documents or .doc files
// worked on at once.
RunPlatform systemRunPlatform(int jobs);

} // namespace formsift
