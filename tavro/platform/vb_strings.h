#pragma once

// The string and date helpers of the old run time, with its exact habits.

#include "platform/civil_date.h"

#include <QString>

namespace platform {

// Removes leading and trailing blanks (spaces only; tabs stay).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// The number at the start of a text: blanks, tabs and line feeds are skipped, an optional
// sign, digits, a decimal point and an exponent are read; "&H" and "&O" read hexadecimal and
// octal. A text without a number is 0.
double Val(const QString& text);

// A number as text with a leading blank when it is not negative (" 5", "-1", " 2.5", " .5").
QString Str(double value);
QString Str(long long value);
inline QString Str(int value) {
    return Str(static_cast<long long>(value));
}

// Formats a date and time with the old run time's named patterns and fixed English names:
// d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), y yy yyyy, h hh, n nn, s ss,
// AM/PM am/pm A/P a/p. '/' and ':' are kept as they are; other characters are copied;
// text between double quotes is copied without the quotes.
QString Format(const CivilDateTime& when, const QString& pattern);
QString Format(const CivilDate& date, const QString& pattern);

QString englishMonthName(int month);     // "January"
QString englishWeekdayName(int weekday); // 1 = "Sunday"

} // namespace platform
