/*
 * Turns calendar dates into a running day number and back, so that adding days and finding
 * weekdays become integer arithmetic. Both conversions count years from March, which puts the leap
 * day last in its year. They take fields unchecked; isValid() is the separate test for a real
 * date.
 */
#include "platform/civil_date.h"

namespace platform {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

bool CivilDate::isValid() const {
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

// Days from civil and back over 400-year eras (H. Hinnant's well-known method).
std::int64_t CivilDate::toDays() const {
    // January and February belong to the year before: 1 January 1970 gives y 1969, doy 306 and doe
    // 135080, which ends as day 0.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division truncates, so negative years are shifted first: y -1 needs era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilDate::fromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days come out before the division; the era's last day, doe 146096, thus gives 399 and
    // not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return CivilDate{y, m, d};
}

int CivilDate::weekday() const {
    // 1 January 1970 was a Thursday (5 when Sunday is 1).
    const std::int64_t w = (toDays() + 4) % 7; // 0 = Sunday
    // Early dates leave a negative remainder: day -719528 gives -1, then 6, then 7.
    return static_cast<int>(w < 0 ? w + 7 : w) + 1;
}

} // namespace platform
