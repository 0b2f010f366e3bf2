#pragma once

// Calendar dates without the host's locale or time zone rules: the proleptic Gregorian
// calendar for the years 0 to 9999, which is what the day-file names and every stored date
// text depend on.

#ifndef Q_MOC_RUN // moc cannot read the standard library's concepts
#include <compare>
#endif
#include <cstdint>

namespace platform {

struct CivilDate {
    int year = 0;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;

    bool isValid() const;
    // Days since 1 January 1970 (negative before).
    std::int64_t toDays() const;
    static CivilDate fromDays(std::int64_t days);
    // 1 = Sunday ... 7 = Saturday.
    int weekday() const;
    CivilDate addDays(std::int64_t n) const { return fromDays(toDays() + n); }
};

struct CivilDateTime {
    CivilDate date;
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59

    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

} // namespace platform
