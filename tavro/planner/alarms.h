#pragma once

// Alarms: each one is a section of today's day file named by its time ("09:30:00"), whose one
// key of the same name holds the message. An alarm is due from the second after its minute
// begins; only today's file is looked at, so alarms of earlier days never ring.

#include "platform/civil_date.h"
#include "platform/folders.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace platform {
class ProfileStore;
}

namespace planner {

class AlarmFile {
public:
    AlarmFile(platform::ProfileStore& store, platform::Folders folders)
        : store_(store), folders_(std::move(folders)) {}

    // "09:05:00" for 9 and 5.
    static QString timeText(int hour, int minute);
    // True when the alarm `name` is due at `now`: its time sorts before the time of day.
    static bool isDue(const QString& name, const platform::CivilDateTime& now);
    // The longest message read back.
    static constexpr int messageLength = 254;

    // The day file of `date`.
    QString dayFile(const platform::CivilDate& date) const;

    // Names today's day file in the index (CFILE.DAT), under the same section the planner
    // files the day's page under.
    platform::Status writeIndexEntry(const platform::CivilDate& date);
    // Writes the start mark into the day file of `date`, which creates the file.
    platform::Status markStart(const platform::CivilDate& date);
    // The alarm names of the day file of `date`, in file order; a failure when the file
    // exists but cannot be read.
    platform::Result<QStringList> alarms(const platform::CivilDate& date);
    // The message of alarm `name`, cut to its first 254 characters.
    QString message(const platform::CivilDate& date, const QString& name);
    // Stores the alarm (a second one of the same time replaces the message).
    platform::Status set(const platform::CivilDate& date, const QString& name,
                         const QString& message);
    // Deletes the alarm's section.
    platform::Status remove(const platform::CivilDate& date, const QString& name);

private:
    platform::ProfileStore& store_;
    platform::Folders folders_;
};

} // namespace planner
