#include "rounding.h"

#include <gtest/gtest.h>

#include <cfenv>

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2},    {3.5, 4},  {-0.5, 0},
                 {-1.5, -2},   {-2.5, -2},   {2.49, 2},   {2.51, 3}, {-40.5, -40},
                 {-41.5, -42}, {569.5, 570}, {568.5, 568}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(Rounding, FollowsTheCurrentRoundingMode) {
    // Values known only at run time, as the game's are: a constant would be rounded by the
    // compiler (clang does), in the default mode.
    volatile double up = 2.1, towardZero = -2.9, half = 2.5;
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(roundHalfEven(up), 3);
    std::fesetround(FE_TOWARDZERO);
    EXPECT_EQ(roundHalfEven(towardZero), -2);
    std::fesetround(saved);
    EXPECT_EQ(roundHalfEven(half), 2);
}

TEST(Rounding, SixteenBitFieldsKeepTheLowHalf) {
    EXPECT_EQ(round16(70000.0), static_cast<std::int16_t>(70000 - 65536));
    EXPECT_EQ(round16(32768.0), -32768);
    EXPECT_EQ(round16(-32769.0), 32767);
    EXPECT_EQ(roundHalfEven(1e12), INT32_MIN);
}
