/*
 * Checks the calendar arithmetic on its own, without widgets or a clock. The tests run tables of
 * dates through the static functions and compare grids, moves, kept days and captions with fixed
 * answers. Cases sit where the rules change: leap years, four to six rows, and both ends of the
 * year range.
 */
#include "planner/month_calendar.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

using planner::MonthCalendar;
using Month = planner::MonthCalendar::Month;

namespace {

TEST(MonthCalendarTest, GridsOfFiveAndSixRows) {
    const struct {
        int year, month;
        int first, last; // buttons of the 1st and of the last day
    } cases[] = {
        {1995, 7, 6, 36},  // starts on a Saturday: six rows
        {1995, 3, 3, 33},  // five rows
        {1998, 2, 0, 27},  // four rows
        {1900, 2, 4, 31},  // 28 days
        {1996, 2, 4, 32},  // 29 days
        {2000, 2, 2, 30},  // 29 days
        {2100, 2, 1, 28},  // 28 days
        {0, 1, 6, 36},     // the first month the arrows reach
        {9000, 12, 1, 31}, // the last
    };
    // July 1995 starts on a Saturday, so the 1st is on button 6 and button 36 shows 36 - 6 + 1 =
    // 31. Buttons outside first to last must hold 0.
    for (const auto& c : cases) {
        const auto days = MonthCalendar::grid(c.year, c.month);
        for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
            const int expected = i >= c.first && i <= c.last ? i - c.first + 1 : 0;
            EXPECT_EQ(days[i], expected) << c.year << "-" << c.month << " button " << i;
        }
    }
    const auto none = MonthCalendar::grid(1995, 13);
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](int d) { return d == 0; }));
}

// At a limit the month comes back unchanged; it does not wrap round.
TEST(MonthCalendarTest, MovesStopAtTheLimits) {
    EXPECT_EQ(MonthCalendar::nextMonth({1995, 12}), (Month{1996, 1}));
    EXPECT_EQ(MonthCalendar::previousMonth({1996, 1}), (Month{1995, 12}));
    EXPECT_EQ(MonthCalendar::nextMonth({9000, 12}), (Month{9000, 12}));
    EXPECT_EQ(MonthCalendar::previousMonth({0, 1}), (Month{0, 1}));

    // The blank goes as soon as a step lands on a limit: 8999 already gives "9000", and 1 gives
    // "0".
    const std::pair<int, const char*> next[] = {
        {1995, " 1996"}, {8998, " 8999"}, {8999, "9000"}, {9000, "9000"}};
    for (const auto& [year, caption] : next)
        EXPECT_EQ(MonthCalendar::nextYearCaption(year), QString::fromLatin1(caption)) << year;
    const std::pair<int, const char*> previous[] = {{1995, " 1994"}, {2, " 1"}, {1, "0"}, {0, "0"}};
    for (const auto& [year, caption] : previous)
        EXPECT_EQ(MonthCalendar::previousYearCaption(year), QString::fromLatin1(caption)) << year;
}

TEST(MonthCalendarTest, TheDayIsKeptWhereTheMonthAllows) {
    // The last case raises day 0 to the 1st.
    const struct {
        int year, month, day, kept;
    } cases[] = {
        {1995, 2, 31, 28}, {1996, 2, 31, 29}, {1997, 2, 29, 28},
        {1995, 4, 31, 30}, {1995, 5, 15, 15}, {1995, 5, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthCalendar::keptDay(c.year, c.month, c.day), c.kept) << c.month << c.day;
}

TEST(MonthCalendarTest, DateCaptions) {
    EXPECT_EQ(MonthCalendar::longDate(1995, 4, 30), QStringLiteral("Sunday, April 30, 1995"));
    EXPECT_EQ(MonthCalendar::longDate(1995, 7, 5), QStringLiteral("Wednesday, July 05, 1995"));
    EXPECT_EQ(MonthCalendar::longDate(2000, 1, 1), QStringLiteral("Saturday, January 01, 2000"));
    // The day's text is used as given, so " 30" keeps its blank after the slash and "5" has none.
    EXPECT_EQ(MonthCalendar::shortDate(4, QStringLiteral(" 30"), QStringLiteral(" 1995")),
              QStringLiteral(" 4/ 30/95"));
    EXPECT_EQ(MonthCalendar::shortDate(7, QStringLiteral("5"), QStringLiteral(" 1995")),
              QStringLiteral(" 7/5/95"));
}

} // namespace
