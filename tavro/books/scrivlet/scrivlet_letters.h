#pragma once

// The texts the editor makes from address-book entries: the business letter's address block,
// the entry's full data, and the address block of a merge letter. Each takes the entry's fields
// as read from its letter file and the letter settings (section Letter of ZEMI.INI); nothing is
// written anywhere. Texts break their lines with CR LF.

#include <QString>

namespace platform {
class ProfileStore;
}

namespace books {

// What a read of a missing key gives back, to tell it from an empty one.
inline constexpr char16_t MissingMarker = u'`';

struct LetterFields {
    QString Title, First, Last, OS, Company, Street, Street2, Country, Phone, Work, Fax, Note,
        Class, PSal;
};

struct LetterSettings {
    bool telephone = false; // Telephone = 1: the phone and work lines
    bool fax = false;       // Fax = 1: the fax line
    bool tab = false;       // Tab = 1: a tab before the salutation
    QString salutation;     // for an entry without a salutation of its own
};

// The settings of section Letter of `settingsFile`; missing switches read as off.
LetterSettings readLetterSettings(platform::ProfileStore& store, const QString& settingsFile);

// An entry's fields from its section of the letter file; a missing key gives `missing`. An
// empty display name (no entry selected) reads every field as missing.
LetterFields readLetterFields(platform::ProfileStore& store, const QString& letterFile,
                              const QString& displayName, const QString& missing);

// The editor's text with the business letter's address block and salutation appended (fields
// read with the missing marker). For an entry without a first name the company takes the
// name's place, joined to the text before it with that text's trailing blanks removed (its
// leading blanks stay).
QString appendBusinessLetter(const QString& text, const LetterFields& fields,
                             const LetterSettings& settings);

// The entry's full data, labelled, one line each (fields read with empty defaults).
QString fullDataText(const LetterFields& fields, const LetterSettings& settings);

// A merge letter: the entry's address block, its blanks at both ends removed, then the
// document unchanged.
QString mergeLetterText(const LetterFields& fields, const LetterSettings& settings,
                        const QString& document);

} // namespace books
