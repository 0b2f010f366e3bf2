/*
 * Checks the date arithmetic where the calendar's rules change: century years, the end of February
 * and both ends of the years 0 to 9999.
 */
#include "platform/civil_date.h"

#include <gtest/gtest.h>

using platform::CivilDate;

TEST(CivilDate, LeapYearsFollowTheGregorianRules) {
    // Year 0 divides by 400 and is leap; 9000 leaves 200, so the century rule makes it common.
    const std::pair<int, bool> cases[] = {{1900, false}, {1996, true}, {2000, true},
                                          {2100, false}, {0, true},    {9000, false}};
    for (const auto& [year, leap] : cases) {
        EXPECT_EQ(platform::isLeapYear(year), leap) << year;
        EXPECT_EQ(platform::daysInMonth(year, 2), leap ? 29 : 28) << year;
    }
}

TEST(CivilDate, WeekdaysCountFromSunday) {
    // Known weekdays pin the day number itself; an offset shared by toDays() and fromDays() would
    // cancel out in a round trip.
    EXPECT_EQ((CivilDate{1970, 1, 1}.weekday()), 5);   // Thursday
    EXPECT_EQ((CivilDate{1995, 7, 1}.weekday()), 7);   // Saturday
    EXPECT_EQ((CivilDate{2026, 12, 27}.weekday()), 1); // Sunday
    EXPECT_EQ((CivilDate{0, 1, 1}.weekday()), 7);      // proleptic Gregorian: Saturday
}

TEST(CivilDate, DaysRoundTripOverTheWholeRange) {
    for (const CivilDate d :
         {CivilDate{0, 1, 1}, CivilDate{0, 2, 29}, CivilDate{1899, 12, 31}, CivilDate{2000, 2, 29},
          CivilDate{9000, 12, 31}, CivilDate{9999, 12, 31}}) {
        EXPECT_EQ(CivilDate::fromDays(d.toDays()), d);
        // The last date passes through 1 January 10000, which isValid() refuses but the
        // conversions still handle.
        EXPECT_EQ(d.addDays(1).addDays(-1), d);
    }
    EXPECT_EQ((CivilDate{1999, 12, 31}.addDays(1)), (CivilDate{2000, 1, 1}));
    EXPECT_EQ((CivilDate{2100, 2, 28}.addDays(1)), (CivilDate{2100, 3, 1}));
}

TEST(CivilDate, ImpossibleDatesAreInvalid) {
    EXPECT_FALSE((CivilDate{1900, 2, 29}.isValid()));
    EXPECT_FALSE((CivilDate{2026, 13, 1}.isValid()));
    EXPECT_FALSE((CivilDate{2026, 4, 31}.isValid()));
    EXPECT_TRUE((CivilDate{2000, 2, 29}.isValid()));
}
