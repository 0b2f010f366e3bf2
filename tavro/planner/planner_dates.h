#pragma once

// The names the planner's windows give a date: the day file that holds its page, the long
// date its index entry is filed under, and the captions the windows show. All from the date's
// numbers, with fixed English names, so neither the host's locale nor a caption's spelling
// can change which file is read or written.

#include "platform/civil_date.h"

#include <QString>

namespace platform {
struct Folders;
}

namespace planner {

// "JL051995.dat" for 5 July 1995; empty for a date that is not valid.
QString dayFileName(const platform::CivilDate& date);
// The day file of `date` in the program folder (found without regard to the letter case of
// its name); empty for a date that is not valid, so no other path can come out of it.
QString dayFilePath(const platform::Folders& folders, const platform::CivilDate& date);
// The calendar file whose index names every stored day file.
QString calendarFilePath(const platform::Folders& folders);

// "Wednesday, July 05, 1995".
QString longDate(const platform::CivilDate& date);
// "05-Jan-95".
QString mediumDate(const platform::CivilDate& date);
// "July 05, 1996".
QString monthDayYear(const platform::CivilDate& date);

} // namespace planner
