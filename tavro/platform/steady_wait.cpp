#include "platform/steady_wait.h"

#include <thread>

namespace platform {

static_assert(std::chrono::steady_clock::is_steady);

void SteadyClockWait::wait(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    // sleep_until may wake early on a signal; keep going until the moment has come.
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_until(until);
}

} // namespace platform
