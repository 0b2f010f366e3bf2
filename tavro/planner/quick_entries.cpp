/*
 * Builds the pieces of text for a quick entry or a column of hours and leaves the appending to the
 * caller. A quick entry takes its prefix from a fixed table and its fields from one section of the
 * letter file, where a marker value tells an absent field from an empty one. Hours are brought
 * into 0 to 23 before any slot is made.
 */
#include "planner/quick_entries.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Trim;

namespace planner {

namespace {

const std::array<QuickEntryItem, 9> items = {{
    {QuickEntry::ScheduleMeeting, "schedmnu", "Schedule meeting with "},
    {QuickEntry::Meeting, "meetmnu", "Meeting with "},
    {QuickEntry::Call, "Callmnu", "Call "},
    {QuickEntry::Lunch, "lunchmnu", "Lunch with "},
    {QuickEntry::Dinner, "dinmnu", "Dinner with "},
    {QuickEntry::Appointment, "aptmnu", "Appointment with "},
    {QuickEntry::Visit, "vismnu", "Visit with "},
    {QuickEntry::Go, "gomnu", "Go with "},
    {QuickEntry::Other, "othmnu", ""},
}};

// What a read gives for a field the entry does not have.
const QString missing = QStringLiteral("`");
const QString blank = QStringLiteral(" ");
const QString nul = QString(QChar(0));

// A name counts as absent when it is missing, empty, a single blank or a single null character.
// Longer runs of blanks still count as present.
bool namePresent(const QString& v) {
    return v != missing && v != blank && v != nul && !v.isEmpty();
}

} // namespace

std::span<const QuickEntryItem> quickEntryItems() {
    return items;
}

QStringList quickEntryPieces(QuickEntry entry, platform::ProfileStore& store,
                             const QString& letterFile, const QString& entryName) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [entry](const QuickEntryItem& i) { return i.entry == entry; });
    const QString prefix = found != items.end() ? QString::fromLatin1(found->prefix) : QString();
    // No entry selected, or no letter file: every field reads as missing.
    const bool readable = !Trim(entryName).isEmpty() && !letterFile.isEmpty();
    auto field = [&](const char* key) {
        return readable ? store.readString(letterFile, entryName, QString::fromLatin1(key), missing)
                        : missing;
    };

    QStringList pieces{QStringLiteral("\r\n") + prefix};
    const QString title = field("Title");
    if (namePresent(title))
        pieces << Trim(title) + blank;
    // This second blank comes on top of the one after the title, so "Mr." and "John" give "Mr.
    // John" with two blanks.
    if (!title.isEmpty() && title != missing)
        pieces << blank;
    const QString first = field("First");
    // The last name brings its own blank in front, so a Call line has two between the names: "Call
    // John  Smith".
    if (namePresent(first))
        pieces << (entry == QuickEntry::Call ? Trim(first) + blank : Trim(first));
    const QString last = field("Last");
    if (namePresent(last))
        pieces << blank + last;
    const bool firstAbsent = first.isEmpty() || first == missing || first == blank || first == nul;
    if (firstAbsent) {
        const QString company = field("Company");
        if (company != missing && company != blank && !company.isEmpty())
            pieces << company;
    }
    const QString phone = field("Phone");
    if (phone != missing && phone != blank && !phone.isEmpty())
        pieces << blank + phone;
    const QString work = field("Work");
    if (work != missing && work != blank && !work.isEmpty())
        pieces << QStringLiteral(" or ") + work;
    return pieces;
}

int slotHour(const QString& stored) {
    const double value = platform::Val(Trim(stored));
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // Large values are caught before the conversion, because turning a double beyond the range of
    // int into an int is undefined.
    if (value >= 23)
        return 23;
    // Under the default rounding mode halves go to the even number: 8.5 becomes 8 and 9.5 becomes
    // 10.
    return int(std::nearbyint(value));
}

QStringList insertTimesPieces(int start, int end, bool twentyFourHour) {
    start = std::clamp(start, 0, 23);
    end = std::clamp(end, 0, 23);
    QStringList pieces{QStringLiteral("\r\n")};
    for (int h = start; h <= end; ++h) {
        // Hours 0 and 12 both leave the remainder 0 and are written as 12; 17 becomes 5.
        const QString hour = QString::number(twentyFourHour ? h : (h % 12 == 0 ? 12 : h % 12));
        pieces << hour + QStringLiteral(" :00\r\n");
        if (h != end)
            pieces << hour + QStringLiteral(" :30\r\n");
    }
    return pieces;
}

} // namespace planner
