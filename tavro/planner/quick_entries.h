#pragma once

// Writing into the planner page without typing: a quick entry appends one line naming an
// address-book entry ("Lunch with Mr.  John Smith 555-1234 or 555-9876"), and the inserted
// times append a column of hour and half-hour slots. Both are given as the pieces that are
// appended one after the other; the page is stored after every piece.

#include <QString>
#include <QStringList>

#include <span>

namespace platform {
class ProfileStore;
}

namespace planner {

enum class QuickEntry {
    ScheduleMeeting,
    Meeting,
    Call,
    Lunch,
    Dinner,
    Appointment,
    Visit,
    Go,
    Other
};

struct QuickEntryItem {
    QuickEntry entry;
    const char* name;   // the menu item's control name
    const char* prefix; // what the line starts with
};

// The items of the quick-entry menu, in menu order.
std::span<const QuickEntryItem> quickEntryItems();

// The pieces of a quick entry for the entry `entryName` (a section of the letter file at
// `letterFile`): a line break and the prefix, then the title, first name, last name, the
// company of an entry without a first name, the phone and work numbers, as far as the entry
// has them. No entry (an empty name) gives the prefix alone.
QStringList quickEntryPieces(QuickEntry entry, platform::ProfileStore& store,
                             const QString& letterFile, const QString& entryName);

// An hour of the time settings as stored ("8", " 17", "100000"): its number, kept within
// 0 to 23.
int slotHour(const QString& stored);

// The pieces of the inserted times from hour `start` to hour `end` (each kept within 0 to
// 23): a line break, then one line per full and half hour ("8 :00", "8 :30", ... "5 :00" in
// 12-hour form, "17 :00" in 24-hour form), the last hour without its half. Nothing but the
// line break when `end` is below `start`.
QStringList insertTimesPieces(int start, int end, bool twentyFourHour);

} // namespace planner
