/*
 * Chooses the default number of jobs from the hardware threads.
 */
#include "core/runs/Jobs.h"

#include <algorithm>
#include <thread>

namespace formsift {

int defaultJobs()
{
    constexpr int mostJobs = 8;
    // The lower bound matters: hardware_concurrency() may return 0 when the count is unknown.
    return std::clamp(int(std::thread::hardware_concurrency()), 1, mostJobs);
}

} // namespace formsift
