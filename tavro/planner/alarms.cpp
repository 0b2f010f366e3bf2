/*
 * Keeps alarms as sections of a day file, reading and writing them through the profile store. Each
 * call works out the file's path from the folders and the date, and no list of alarms is held
 * here. Writes report the store's last error, and names are zero-padded times, so comparing text
 * orders them by time.
 */
#include "planner/alarms.h"

#include "planner/planner_dates.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QFileInfo>

namespace planner {

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The write runs while the arguments are evaluated, so lastError() is read after it and only when
// it failed.
platform::Status statusOf(bool ok, platform::ProfileStore& store) {
    return ok ? platform::Status() : platform::Status::failure(store.lastError());
}

} // namespace

QString AlarmFile::timeText(int hour, int minute) {
    return twoDigits(hour) + u':' + twoDigits(minute) + QStringLiteral(":00");
}

// Plain text order works because both sides are padded: "09:30:00" sorts before "14:00:00",
// whereas "9:30:00" would sort after it and not be due.
bool AlarmFile::isDue(const QString& name, const platform::CivilDateTime& now) {
    const QString time =
        twoDigits(now.hour) + u':' + twoDigits(now.minute) + u':' + twoDigits(now.second);
    return platform::Trim(name) < time;
}

QString AlarmFile::dayFile(const platform::CivilDate& date) const {
    return dayFilePath(folders_, date);
}

platform::Status AlarmFile::writeIndexEntry(const platform::CivilDate& date) {
    return statusOf(store_.writeString(calendarFilePath(folders_), longDate(date),
                                       QStringLiteral("File"), dayFile(date)),
                    store_);
}

platform::Status AlarmFile::markStart(const platform::CivilDate& date) {
    return statusOf(store_.writeString(dayFile(date), QStringLiteral("Start"),
                                       QStringLiteral("Text1"), QStringLiteral("Start")),
                    store_);
}

platform::Result<QStringList> AlarmFile::alarms(const platform::CivilDate& date) {
    const QString path = dayFile(date);
    const QFileInfo info(path);
    // A missing file is no failure and goes on to the section loop; a directory at that path is
    // one.
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        return platform::Result<QStringList>::failure(
            QStringLiteral("Cannot read \"%1\".").arg(path));
    QStringList names;
    for (const QString& name : store_.sections(path)) {
        // The colon tells alarms from the file's other sections, such as "Start" and "Text".
        if (name.contains(u':'))
            names << platform::Trim(name);
    }
    return names;
}

QString AlarmFile::message(const platform::CivilDate& date, const QString& name) {
    return store_.readString(dayFile(date), name, name, QString()).left(messageLength);
}

platform::Status AlarmFile::set(const platform::CivilDate& date, const QString& name,
                                const QString& message) {
    return statusOf(store_.writeString(dayFile(date), name, name, message), store_);
}

platform::Status AlarmFile::remove(const platform::CivilDate& date, const QString& name) {
    return statusOf(store_.deleteSection(dayFile(date), name), store_);
}

} // namespace planner
