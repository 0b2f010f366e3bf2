#pragma once

#include "random_source.h"

#include <cstdint>

// A linear congruential generator: the same seed always gives the same numbers, on every
// machine.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : m_seed(seed) {}
    // A seed taken from the clock.
    static std::uint32_t clockSeed();

    int Random(int n) override;
    std::uint32_t seed() const { return m_seed; }

private:
    std::uint32_t m_seed;
};
