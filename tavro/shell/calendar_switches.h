#pragma once

// The switches the main window restores at start-up from CFILE.DAT.

#include <QString>

namespace platform {
class ProfileStore;
}

struct CalendarSwitches {
    QString picture;      // [Picture] Picture: full path of the calendar picture, or ""
    bool clock24 = false; // [Clock] 24hr = "YES"
    bool tipsOff = false; // [Tips] Off = "YES"

    static CalendarSwitches load(platform::ProfileStore& store, const QString& calendarFile);
};
