#pragma once

// The letter files: each address book keeps its entries in 27 INI files in the program folder,
// one per rolodex letter (ANAMES ... ZNAMES, and SYNAMES for names that begin with anything
// else), with the book's extension (.DAT for the Yellow Pages, .DAB for the White Pages).
//
// A letter file holds the entry count (section "Number", key "ANu" ... "SyNu"), the name index
// (section "AName" ... "SyName", one key per display name) and one section per entry, named by
// its display name. Every write below is one flush of the profile store, so a file on disk
// always holds whole entries.

#include "books/entries/entry.h"
#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;

namespace platform {
class IniDocument;
class ProfileStore;
} // namespace platform

namespace books {

inline constexpr int YellowPages = 1;
inline constexpr int WhitePages = 2;
inline constexpr int LetterPositions = 27; // 0 = A ... 25 = Z, 26 = the rest

QString bookExtension(int book); // ".DAT", or ".DAB" for the White Pages
QString bookName(int book);      // "Yellow Pages", "White Pages"

struct LetterFile {
    QString path;         // program folder, base name, extension: ".../SNAMES.DAT"
    QString indexSection; // "SName"
    QString countKey;     // "SNu"

    static LetterFile of(const QString& programFolder, int position, int book);
};

// The letter file the main window's list shows (LetterFilePath, IndexSection, CountKey).
LetterFile currentLetterFile(const AppState& state);
void makeCurrent(AppState& state, const LetterFile& file);

// The same letter file in `book`: a path ending in "B" ends in "T" for the Yellow Pages, and
// one ending in "T" ends in "B" for the White Pages; the path is trimmed of blanks.
QString alignedLetterFilePath(const QString& path, int book);

// An entry as it is filed: the letter file's path and index section, and its display name.
struct EntryRef {
    QString path;
    QString indexSection;
    QString name;
};

// True when both name the same entry: the same file, and names that the letter files do not
// tell apart (surrounding blanks and ASCII letter case do not count).
bool sameEntry(const EntryRef& a, const EntryRef& b);

// True when the letter file holds the name in its index or as a section.
bool entryExists(platform::ProfileStore& store, const EntryRef& entry);

// The 14 fields of an entry as the entry dialog reads them (missing ones empty); an entry whose
// first and last names both read empty is company-only.
Entry readEntry(platform::ProfileStore& store, const EntryRef& entry);

// A saved entry, and what else could not be done.
struct SavedEntry {
    QString cleanupError; // why an old record in another file could not be removed, or empty
};

// Stores the entry in its letter file of the current book and makes that file current. The
// records in `replaced` (a changed entry's old record, an entry of the same name being
// replaced) are removed first: those in the same file in the same flush, those in other files
// after the entry is on disk, so that no failure loses it. The count goes up by one (a new count
// key is spelled "Snu", "Synu", as the entry dialog has always written it). When the write
// fails nothing changes, not even the current letter file.
[[nodiscard]] platform::Result<SavedEntry> WriteEntry(platform::ProfileStore& store,
                                                      AppState& state, const Entry& entry,
                                                      const QList<EntryRef>& replaced = {});

// WriteEntry's record in a letter file's content: the index key, the fields in WriteEntry's
// order and, unless `count` is Keep (an entry that was there already), the count raised by one.
enum class EntryCount { Raise, Keep };
void writeEntryRecord(platform::IniDocument& doc, const Entry& entry, const LetterFile& file,
                      EntryCount count = EntryCount::Raise);

// Removes the entry of that display name from the current letter file and lowers the count by
// one. A failure when the file could not be written; then it is as it was.
[[nodiscard]] platform::Status DeleteEntry(platform::ProfileStore& store, const AppState& state,
                                           const QString& name);

struct EntryList {
    QStringList names; // trimmed, sorted as sortNames() does
    QString error;     // why the file could not be read or its count not rewritten
};

// The display names of a letter file's index, every one of them; the count is rewritten as the
// number of names found.
EntryList LoadEntryList(platform::ProfileStore& store, const LetterFile& file);

// Sorts names as the entry list shows them, the same on every desktop (not by its language):
// without regard to accents and letter case, so that "Mäder" stands beside "Mader"; names
// that differ only in those are ordered plain before accented, then by letter case. The
// printed lists and the export keep a sort of their own (upper-cased texts by character
// code), which this does not change.
void sortNames(QStringList& names);

} // namespace books
