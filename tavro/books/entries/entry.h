#pragma once

// One address-book entry: its fields, its kind, and the names it is filed under.

#include <QString>

#include <array>

namespace books {

enum class EntryKind {
    Person,      // saved with a first and a last name: all 14 fields
    CompanyOnly, // "Just A Company; No Name Needed": no Title, First, Last or OS
};

struct Entry {
    EntryKind kind = EntryKind::Person;
    QString Title;
    QString First;
    QString Last;
    QString OS; // job title
    QString Company;
    QString Street;
    QString Street2; // town, state and postal code
    QString Country;
    QString Phone;
    QString Work; // work or pager number
    QString Fax;
    QString Note;
    QString PSal; // salutation
    QString Class;

    // "Last, First" for a person, the company for a company-only entry, exactly as typed.
    QString displayName() const;
    // The rolodex position the entry is filed under (0 = A ... 25 = Z, 26 = the rest).
    int letterPosition() const;
};

// A field of an entry: its key in the entry's section and its member.
struct EntryField {
    const char* key;
    QString Entry::*member;
};

// All 14 fields, in the order the entry dialog reads them.
extern const std::array<EntryField, 14> entryFields;

// The rolodex position of a name: its first character upper-cased, "A" to "Z" giving 0 to 25
// and anything else (a digit, a blank, punctuation, an accented letter) 26.
int letterPosition(const QString& name);

// Why a display name cannot be an entry's section and index key, as a phrase ("it starts with
// \"[\""); empty when it can. The letter files would not read such a name back as written.
QString nameProblem(const QString& displayName);

// The key of the first field the entry stores that holds a line break; empty when none does.
QString fieldWithLineBreak(const Entry& entry);

} // namespace books
