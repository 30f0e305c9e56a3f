#pragma once

#include <chrono>
#include <memory>

namespace formsift {

// The time and the sleeping of the wait for Word.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() = 0;
    // Blocks the calling thread for the duration.
    virtual void sleep(std::chrono::seconds duration) = 0;
};

// The system's steady clock; sleeping blocks the thread.
std::shared_ptr<Clock> systemClock();

} // namespace formsift
