/*
 * Builds the text of one entry by reading its fields one at a time from the store and appending
 * those worth showing. The line break is put in front of most fields rather than behind them, so a
 * field left out leaves no empty line and the text does not end in a break. Class is the exception
 * and brings its own break after it.
 */
#include "books/entries/entry_detail.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

namespace books {

namespace {

// Tells a missing key from an empty one.
const QString missing = QStringLiteral("`");
const QString newLine = QStringLiteral("\r\n");

bool shown(const QString& value) {
    return value != missing && value != QStringLiteral(" ") && !value.isEmpty();
}

// The job title and the company keep their line even when empty, so the address block starts
// at the same place for every person.
bool keepsLine(const QString& value) {
    return value != missing && value != QStringLiteral(" ");
}

} // namespace

QString entryDetail(platform::ProfileStore& store, const QString& path, const QString& name) {
    const auto read = [&](const char* key) {
        return store.readString(path, name, QString::fromLatin1(key), missing);
    };
    QString detail;
    if (const QString v = read("Class"); shown(v))
        detail += QStringLiteral("Class: ") + v + newLine;
    const QString title = read("Title");
    if (shown(title))
        detail += title + u' ';
    // "Mr." is followed by two blanks, one from each test. A missing title still adds one, since
    // the marker is not empty; an empty title adds none.
    if (!title.isEmpty())
        detail += u' ';
    if (const QString v = read("First"); shown(v))
        detail += v + u' ';
    if (const QString v = read("Last"); shown(v))
        detail += u' ' + v;
    if (const QString v = read("OS"); keepsLine(v))
        detail += newLine + v;
    if (const QString v = read("Company"); keepsLine(v))
        detail += newLine + v;
    for (const char* key : {"Street", "Street2", "Country"}) {
        if (const QString v = read(key); shown(v))
            detail += newLine + v;
    }
    if (const QString v = platform::Trim(read("Phone")); shown(v))
        detail += newLine + QStringLiteral("Phone: ") + v;
    // Starts no line of its own: it continues the phone's line or, without a phone, whatever line
    // came before.
    if (const QString v = platform::Trim(read("Work")); shown(v))
        detail += QStringLiteral("     Work/Pager: ") + v;
    if (const QString v = read("Fax"); shown(v))
        detail += newLine + QStringLiteral("Fax: ") + v;
    if (const QString v = read("Note"); shown(v))
        detail += newLine + v;
    return detail;
}

} // namespace books
