#pragma once

// The month calendar's arithmetic: the 42-button grid of a month, the month and year moves of
// the arrows, the day kept when the month changes, and the date captions. Proleptic Gregorian
// dates with fixed English names, for the years the arrows reach (0 to 9000).

#include <QString>

#include <array>

namespace planner {

class MonthCalendar {
public:
    static constexpr int buttonCount = 42;
    static constexpr int firstYear = 0;
    static constexpr int lastYear = 9000;

    struct Month {
        int year = 0;
        int month = 1;
        friend bool operator==(const Month&, const Month&) = default;
    };

    // The day shown on each of the 42 buttons (six rows of seven, Sunday first); 0 for an
    // empty button. All empty for a month that cannot be shown.
    static std::array<int, buttonCount> grid(int year, int month);

    static QString monthName(int month);         // "July"; empty for no month
    static QString monthAbbreviation(int month); // "Jul"
    static QString weekdayName(int weekday);     // 1 = "Sunday"

    // The month arrows: the next or previous month, the year changing with it; they stop at
    // January of the first year and December of the last.
    static Month nextMonth(Month shown);
    static Month previousMonth(Month shown);
    // The year arrows: the next or previous year, and whether the arrow stopped at a limit
    // (the year caption then shows the year without its leading blank).
    struct YearStep {
        int year = 0;
        bool atLimit = false;
    };
    static YearStep nextYear(int year);
    static YearStep previousYear(int year);
    // The year caption those give: " 1996"; "9000" and "0" at the limits.
    static QString yearCaption(YearStep step);
    static QString nextYearCaption(int year) { return yearCaption(nextYear(year)); }
    static QString previousYearCaption(int year) { return yearCaption(previousYear(year)); }

    // The day kept when another month is shown: the same day, or the month's last day when
    // the month is shorter; at least the 1st.
    static int keptDay(int year, int month, int day);

    // "Sunday, April 30, 1995".
    static QString longDate(int year, int month, int day);
    // The hidden short date: the month number with a leading blank, "/", the day as given,
    // "/", the last two characters of the year caption (" 4/ 30/95").
    static QString shortDate(int month, const QString& day, const QString& yearCaption);
};

} // namespace planner
