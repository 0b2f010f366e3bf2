/*
 * Produces repeatable random numbers by stepping a 32-bit state and scaling it to the range asked
 * for.
 */
#include "seeded_random.h"

#include <chrono>

std::uint32_t SeededRandom::clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

int SeededRandom::Random(int n) {
    // The state wraps modulo 2^32 and advances even when n is 0 or less, so such a call still
    // shifts the numbers that follow.
    m_seed = m_seed * 134775813u + 1u;
    if (n <= 0)
        return 0;
    // Takes the high half of a 64-bit product, which scales the state to 0..n - 1: a state of
    // 2147483648 with n = 10 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(m_seed) * static_cast<std::uint32_t>(n)) >>
                            32);
}
