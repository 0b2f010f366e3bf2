/*
 * Works out what a month calendar shows: the day on each button, the names and date texts, and
 * where the arrows lead. The functions keep no state; the caller passes in the month shown and
 * takes the new one from the result. Stepping stays between firstYear and lastYear.
 */
#include "planner/month_calendar.h"

#include "platform/civil_date.h"
#include "platform/vb_strings.h"

#include <algorithm>

namespace planner {

namespace {

bool isShownYear(int year) {
    return year >= MonthCalendar::firstYear && year <= MonthCalendar::lastYear;
}

} // namespace

std::array<int, MonthCalendar::buttonCount> MonthCalendar::grid(int year, int month) {
    // Starts with zeros, and 0 marks a button without a day; a year or month outside the range
    // returns them all.
    std::array<int, buttonCount> days{};
    if (!isShownYear(year) || month < 1 || month > 12)
        return days;
    // The first button of the month: a 1st with weekday 4 gives 3, so buttons 0 to 2 stay empty.
    int k = platform::CivilDate{year, month, 1}.weekday() - 1;
    const int length = platform::daysInMonth(year, month);
    for (int d = 1; d <= length && k < buttonCount; ++d, ++k)
        days[k] = d;
    return days;
}

QString MonthCalendar::monthName(int month) {
    return month >= 1 && month <= 12 ? platform::englishMonthName(month) : QString();
}

QString MonthCalendar::monthAbbreviation(int month) {
    return monthName(month).left(3);
}

QString MonthCalendar::weekdayName(int weekday) {
    return weekday >= 1 && weekday <= 7 ? platform::englishWeekdayName(weekday) : QString();
}

MonthCalendar::Month MonthCalendar::nextMonth(Month shown) {
    shown.month = std::clamp(shown.month, 1, 12);
    if (shown.month < 12)
        return {shown.year, shown.month + 1};
    // December of the last year leads to itself, so the arrow never leaves the range.
    if (shown.year >= lastYear)
        return {lastYear, 12};
    return {shown.year + 1, 1};
}

MonthCalendar::Month MonthCalendar::previousMonth(Month shown) {
    shown.month = std::clamp(shown.month, 1, 12);
    if (shown.month > 1)
        return {shown.year, shown.month - 1};
    // January of the first year stays where it is.
    if (shown.year <= firstYear)
        return {firstYear, 1};
    return {shown.year - 1, 12};
}

MonthCalendar::YearStep MonthCalendar::nextYear(int year) {
    // The arrow stops one year early: from 8999 it goes to 9000 and stays there.
    if (year + 1 + 1 > lastYear)
        return {lastYear, true};
    return {year + 1, false};
}

MonthCalendar::YearStep MonthCalendar::previousYear(int year) {
    // The mirror of nextYear: the year after firstYear already steps to the limit, and firstYear
    // stays there.
    if (year - 1 - 1 < firstYear)
        return {firstYear, true};
    return {year - 1, false};
}

QString MonthCalendar::yearCaption(YearStep step) {
    // Str puts a blank before the number and QString::number does not, so only a caption at the
    // limit begins with a digit.
    return step.atLimit ? QString::number(step.year) : platform::Str(step.year);
}

int MonthCalendar::keptDay(int year, int month, int day) {
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. Day 31
    // carried into February 2023 becomes 28.
    return std::clamp(day, 1, std::max(1, platform::daysInMonth(year, month)));
}

QString MonthCalendar::longDate(int year, int month, int day) {
    const platform::CivilDate date{year, month, day};
    // For 2023, 7, 5 this gives "Wednesday, July 05, 2023".
    return weekdayName(date.weekday()) + QStringLiteral(", ") + monthName(month) + u' ' +
           QString::number(day).rightJustified(2, u'0') + QStringLiteral(", ") +
           QString::number(year);
}

QString MonthCalendar::shortDate(int month, const QString& day, const QString& yearCaption) {
    // Month 7, day "05" and caption " 2023" give " 7/05/23"; taking the last two characters works
    // with or without the caption's blank.
    return platform::Str(month) + u'/' + day + u'/' + yearCaption.right(2);
}

} // namespace planner
