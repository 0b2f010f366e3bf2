#pragma once

// The purge of old planner days: every day before today loses its day file (alarms left in it
// included) and its section of the day-file index in CFILE.DAT. Pages of today and later, and
// every other file, stay.
//
// Only day files in the program folder are deleted. An index entry's value may be a path of
// the folder an old version ran in (File=C:\PLANNER\JL051995.dat): its last component is taken,
// and only when it is the day-file name of that section's own date is that name deleted in the
// program folder. A value naming anything else (another folder's file with another name, "..",
// a letter file, ZEMI.INI) deletes no file.

#include "platform/civil_date.h"
#include "platform/folders.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class ProfileStore;
}

namespace planner {

struct PurgeResult {
    // False when the purge could not run to its end (the index could not be read or
    // written): `error` says why.
    bool finished = false;
    QString error;
    int daysPurged = 0;          // index sections deleted
    QStringList filesNotDeleted; // day files that exist but could not be deleted
};

class Purge {
public:
    // The date of an index section named by a long date ("Wednesday, July 05, 1995"): the text
    // two characters after its first ",", read as "July 05, 1995" with English month names
    // (full or three letters), whatever the host's locale. Nothing for a name that is no date
    // ("Picture", "Start", "Clock").
    static std::optional<platform::CivilDate> sectionDate(const QString& sectionName);

    // The day-file name an index value stands for, when it is the day-file name of `date`:
    // the value's last path component (after "\" or "/"), compared without regard to case.
    // Empty for any other value.
    static QString acceptedFileName(const QString& value, const platform::CivilDate& date);

    // Purges every day before `today`. Writes the start mark first. A day file that exists but
    // cannot be deleted keeps its index section, so a later purge tries again; one that is
    // missing loses its section all the same. Every section is deleted in one write of the
    // index. `progress` is told how many of the index's sections have been looked at.
    static PurgeResult run(platform::ProfileStore& store, const platform::Folders& folders,
                           const platform::CivilDate& today,
                           const std::function<void(int done, int total)>& progress = {});
};

} // namespace planner
