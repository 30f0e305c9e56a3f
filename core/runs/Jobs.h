#pragma once

namespace formsift {

// How many documents a run reads at once by default: one per core, at most 8.
int defaultJobs();

} // namespace formsift
