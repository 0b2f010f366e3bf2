#pragma once

// A wait that blocks the caller for a while, timed on the steady clock: a change of the wall
// clock, or midnight, neither stretches nor cuts it short. Callers hold a SteadyWait so that
// tests can put one in that records the wait and returns at once.

#include <chrono>

namespace platform {

class SteadyWait {
public:
    virtual ~SteadyWait() = default;
    // Returns once `duration` has passed; handles no window messages meanwhile.
    virtual void wait(std::chrono::milliseconds duration) = 0;
};

// The real wait, on std::chrono::steady_clock.
class SteadyClockWait : public SteadyWait {
public:
    void wait(std::chrono::milliseconds duration) override;
};

} // namespace platform
