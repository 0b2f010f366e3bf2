// Rounding as the game does it: to the nearest whole number in the current rounding mode
// (halves to the even neighbour by default), as a 32-bit result; a 16-bit field keeps the
// low half of it.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

inline std::int32_t roundHalfEven(double value) {
    const double whole = std::nearbyint(value);
    // Out of range (or not a number) gives the integer-indefinite value, as the FPU does.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return INT32_MIN;
    return static_cast<std::int32_t>(whole);
}

inline std::int16_t low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

inline std::int16_t round16(double value) {
    return low16(roundHalfEven(value));
}
