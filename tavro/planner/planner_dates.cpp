/*
 * Turns a civil date into the planner's file names and English captions. dayFilePath looks up in
 * the program folder the name that dayFileName builds; an invalid date makes that name empty, and
 * the empty result is passed on before any lookup.
 */
#include "planner/planner_dates.h"

#include "planner/day_file.h"
#include "planner/month_calendar.h"
#include "platform/folders.h"
#include "platform/vb_strings.h"

namespace planner {

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString dayFileName(const platform::CivilDate& date) {
    if (!date.isValid())
        return QString();
    // Only the day is padded: 5 July 1995 joins JL, 05 and 1995, with the year written as it is.
    return DayFile::monthCode(platform::englishMonthName(date.month)) + twoDigits(date.day) +
           QString::number(date.year) + QStringLiteral(".dat");
}

QString dayFilePath(const platform::Folders& folders, const platform::CivilDate& date) {
    const QString name = dayFileName(date);
    return name.isEmpty() ? QString() : folders.programFile(name);
}

QString calendarFilePath(const platform::Folders& folders) {
    return folders.programFile(QStringLiteral("CFILE.DAT"));
}

QString longDate(const platform::CivilDate& date) {
    // The same text the planner's long-date label shows, so the index entries agree.
    return MonthCalendar::longDate(date.year, date.month, date.day);
}

QString mediumDate(const platform::CivilDate& date) {
    // The remainder drops the century: 2005 leaves 5, padded to 05, the same as 1905.
    return twoDigits(date.day) + u'-' + platform::englishMonthName(date.month).left(3) + u'-' +
           twoDigits(date.year % 100);
}

QString monthDayYear(const platform::CivilDate& date) {
    return platform::englishMonthName(date.month) + u' ' + twoDigits(date.day) +
           QStringLiteral(", ") + QString::number(date.year);
}

} // namespace planner
