#pragma once

// events.dat: the yearly events and anniversaries of Jubilora. Section [Events] lists one date
// key per date that has events ("July05": the English month name and the two-digit day); each
// date has a section of that name whose keys are its event descriptions (key and value both
// the description) and whose key "Number" counts them; section [Number] counts the events of
// the whole file. Counts are written with a leading blank (" 3") and read by their leading
// digits. Keys keep the order in which they were first written.
//
// Each change is one atomic write of the file. A file that exists but cannot be read is
// never written, so a change cannot replace it with less than it holds.

#include "platform/civil_date.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
struct Folders;
class ProfileStore;
} // namespace platform

namespace planner {

class EventsFile {
public:
    static inline const QString countKey = QStringLiteral("Number");

    EventsFile(platform::ProfileStore& store, QString path);
    // events.dat in the program folder.
    static QString pathIn(const platform::Folders& folders);
    const QString& path() const { return path_; }

    // "July05"; empty for a month outside 1 to 12.
    static QString dateKey(int month, int day);
    // "01" to "09", then "10" to "31".
    static QString dayText(int day);

    // Why a description cannot be stored (the message to show); empty when it can. A stored
    // description is the typed one without blanks or tabs at its ends.
    static QString refusal(const QString& description);

    // The descriptions of one date key, in file order, without the date's count.
    QStringList LoadEventKeys(const QString& section);
    // The date keys of [Events], in file order.
    QStringList dateKeys();

    struct Event {
        QString month; // "July"
        QString day;   // "05"
        QString description;
    };
    struct Listing {
        std::vector<Event> events; // date by date in file order, each date's in file order
        int dateCount = 0;
        QString counterError; // why the counter could not be rewritten; empty when it was
    };
    // Every event, date by date, for the editor; rewrites the file's counter with the number
    // of dates found. Fails, writing nothing, when the file exists but cannot be read.
    platform::Result<Listing> load();

    // Adds the event under the date key `month` + `day`, stepping the date's and the file's
    // counts. Refuses a description that refusal() names.
    platform::Status add(const QString& month, const QString& day, const QString& description);
    // Removes the event, lowering both counts; a date whose count falls below 1 goes with its
    // key in [Events].
    platform::Status remove(const QString& month, const QString& day, const QString& description);

    // True when the file is missing or can be read; `error` says why not.
    bool readable(QString* error = nullptr);

private:
    platform::ProfileStore& store_;
    QString path_;
};

// The events of today and of the next three days, as the events-for-today window shows and
// announces them.
struct TodaysEvents {
    QStringList today; // today's descriptions, in file order
    // The planner page with a reminder line in front for each event of today ("Today: ")
    // and of the next three days ("In 1 day: ", "In 2 days: "), unless the page holds it.
    QString page;
    bool changed = false; // the page got a line
};

// Reads the file once and announces its events into `page`. A date key that is no date of
// today's year (February29 in another year, or garbage) is passed over; dates of the next
// year are not announced. Fails when the file exists but cannot be read.
platform::Result<TodaysEvents> announceEvents(EventsFile& events, const platform::CivilDate& today,
                                              const QString& page);

} // namespace planner
