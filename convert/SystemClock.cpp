/*
 * Supplies the real Clock: steady_clock does not move when the system time is set, and sleep
 * blocks the calling thread.
 */
#include "convert/Clock.h"

#include <thread>

namespace formsift {

namespace {

class SystemClock : public Clock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleep(std::chrono::seconds duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace

std::shared_ptr<Clock> systemClock()
{
    return std::make_shared<SystemClock>();
}

} // namespace formsift
