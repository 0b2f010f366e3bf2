/*
 * Keeps address entries in INI-style files, one for each letter and book. An entry is a section
 * with its fields plus a key in the file's index section, and a separate section holds the count
 * of entries. Writing picks the file from the entry's letter, saves there, makes that file the
 * current one in AppState and only then clears replaced records out of other files. Deleting works
 * on the current file, so AppState must point at the right one first. Loading a list takes the
 * index as the truth and rewrites the count from it.
 */
#include "books/letter_file.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/app_state.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace books {

using platform::IniDocument;

namespace {

const QString numberSection = QStringLiteral("Number");

// The letter's part of the names: "S" ... for A to Z, "Sy" for the rest.
QString letterStem(int position) {
    if (position >= 0 && position < 26)
        return QString(QChar(u'A' + position));
    return QStringLiteral("Sy");
}

int readCount(const IniDocument& doc, const QString& countKey) {
    // A count is bookkeeping the list rewrites; a damaged one must not overflow when it is
    // raised or lowered by one.
    const double count = platform::Val(doc.value(numberSection, countKey, QStringLiteral("0")));
    // The limits lie one inside the range of int, so a huge stored count becomes 2147483646 and
    // can still be raised to 2147483647. NaN is tested first, because clamp would let it through
    // and converting it to int is undefined.
    constexpr double lowest = std::numeric_limits<int>::min() + 1;
    constexpr double highest = std::numeric_limits<int>::max() - 1;
    return std::isnan(count) ? 0 : int(std::clamp(count, lowest, highest));
}

// The count key as the entry dialog spells it ("Snu", "Synu"); a file that has the key in
// another spelling keeps that one.
QString writerCountKey(int position) {
    // LetterFile::of() spells this key "SNu" where this gives "Snu". The two name the same count
    // only as long as keys are matched without regard to letter case.
    return letterStem(position) + QStringLiteral("nu");
}

// Removes an entry's section and its index key; the count stays.
void removeRecord(IniDocument& doc, const EntryRef& entry) {
    // Both parts have to go, because entryExists() takes either one as a sign that the entry is
    // still there.
    doc.removeSection(entry.name);
    doc.removeKey(entry.indexSection, entry.name);
}

// Two paths name the same letter file: the same folder and a file name that differs at most
// in letter case (the store finds files without regard to it).
bool sameFile(const QString& a, const QString& b) {
    // The paths are compared as text after cleaning, so neither file has to exist. The folder part
    // must match in letter case; only the file name may differ.
    const QFileInfo first(a);
    const QFileInfo second(b);
    return QDir::cleanPath(first.absolutePath()) == QDir::cleanPath(second.absolutePath()) &&
           first.fileName().compare(second.fileName(), Qt::CaseInsensitive) == 0;
}

void writeFields(IniDocument& doc, const Entry& entry, const LetterFile& file) {
    // The display name serves as section name, index key and index value alike, so a changed name
    // makes a new record and the old one has to be passed to WriteEntry as replaced.
    const QString name = entry.displayName();
    const auto put = [&](const char* key, const QString& value) {
        doc.setValue(name, QString::fromLatin1(key), value);
    };
    const QString countKey = writerCountKey(entry.letterPosition());
    const auto putCount = [&](int count) {
        doc.setValue(numberSection, countKey, platform::Str(count));
    };
    doc.setValue(file.indexSection, name, name);
    const int count = readCount(doc, countKey);
    if (entry.kind == EntryKind::Person) {
        put("Title", entry.Title);
        put("Last", entry.Last);
        put("First", entry.First);
        put("OS", entry.OS);
        put("Company", entry.Company);
        put("Street", entry.Street);
        put("Street2", entry.Street2);
        put("Work", entry.Work);
        put("Country", entry.Country);
        put("Phone", entry.Phone);
        put("Fax", entry.Fax);
        put("Note", entry.Note);
        put("PSal", entry.PSal);
        put("Class", entry.Class);
        putCount(count + 1);
    } else {
        // A company entry gets no Title, Last, First or OS key. readEntry() relies on First and
        // Last being empty to recognize this kind again.
        put("Company", entry.Company);
        put("Street", entry.Street);
        put("Street2", entry.Street2);
        put("Country", entry.Country);
        put("Phone", entry.Phone);
        put("Work", entry.Work);
        put("Fax", entry.Fax);
        put("Note", entry.Note);
        putCount(count + 1);
        put("PSal", entry.PSal);
        put("Class", entry.Class);
    }
}

} // namespace

QString bookExtension(int book) {
    // Any book other than WhitePages is treated as the Yellow Pages, here and in bookName().
    return book == WhitePages ? QStringLiteral(".DAB") : QStringLiteral(".DAT");
}

QString bookName(int book) {
    return book == WhitePages ? QStringLiteral("White Pages") : QStringLiteral("Yellow Pages");
}

LetterFile LetterFile::of(const QString& programFolder, int position, int book) {
    // Position 18 in the White Pages gives SNAMES.DAB with index section "SName" and count key
    // "SNu". A position outside 0 to 25 gives SYNAMES, "SyName" and "SyNu"; only the file name is
    // put in capitals.
    const QString stem = letterStem(position);
    return LetterFile{programFolder + u'/' + stem.toUpper() + QStringLiteral("NAMES") +
                          bookExtension(book),
                      stem + QStringLiteral("Name"), stem + QStringLiteral("Nu")};
}

LetterFile currentLetterFile(const AppState& state) {
    return LetterFile{state.LetterFilePath, state.IndexSection, state.CountKey};
}

// The three values belong together. DeleteEntry takes all of them from the state, so changing one
// alone would edit the index or count of another letter.
void makeCurrent(AppState& state, const LetterFile& file) {
    state.LetterFilePath = file.path;
    state.IndexSection = file.indexSection;
    state.CountKey = file.countKey;
}

QString alignedLetterFilePath(const QString& path, int book) {
    // The two extensions differ only in their last letter, so swapping it changes the book: with
    // WhitePages, "snames.dat" becomes "snames.dab", keeping its letter case. A path that ends in
    // anything but the other book's letter is returned unchanged.
    const QChar from = book == WhitePages ? u'T' : u'B';
    const QChar to = book == WhitePages ? u'B' : u'T';
    if (path.isEmpty() || path.back().toUpper() != from)
        return path;
    const QChar last = path.back().isLower() ? to.toLower() : to;
    return platform::Trim(path.chopped(1)) + last;
}

bool sameEntry(const EntryRef& a, const EntryRef& b) {
    return sameFile(a.path, b.path) && platform::sameProfileName(a.name, b.name);
}

bool entryExists(platform::ProfileStore& store, const EntryRef& entry) {
    // The backtick is a default value that shows the key is missing, which an empty string could
    // not do for a key with an empty value. An entry with just its section or just its index key
    // left still counts as existing.
    return store.hasSection(entry.path, entry.name) ||
           store.readString(entry.path, entry.indexSection, entry.name, QStringLiteral("`")) !=
               QStringLiteral("`");
}

Entry readEntry(platform::ProfileStore& store, const EntryRef& entry) {
    Entry read;
    for (const EntryField& field : entryFields)
        read.*field.member =
            store.readString(entry.path, entry.name, QString::fromLatin1(field.key), QString());
    // The kind is not stored but worked out from the names. A record that does not exist therefore
    // reads as a company entry with empty fields.
    read.kind =
        read.First.isEmpty() && read.Last.isEmpty() ? EntryKind::CompanyOnly : EntryKind::Person;
    return read;
}

WriteOutcome WriteEntry(platform::ProfileStore& store, AppState& state, const Entry& entry,
                        const QList<EntryRef>& replaced) {
    const LetterFile file =
        LetterFile::of(state.folders.program, entry.letterPosition(), state.CurrentBook);
    QList<EntryRef> elsewhere;
    const bool written = store.update(file.path, [&](IniDocument& doc) {
        elsewhere.clear(); // the edit may run again on a newer copy of the file
        // Old records in the same file are removed before the new one is written. In the other
        // order, an entry saved under its old name would be deleted straight after it was written.
        for (const EntryRef& old : replaced) {
            if (sameFile(old.path, file.path))
                removeRecord(doc, old);
            else
                elsewhere.append(old);
        }
        writeFields(doc, entry, file);
    });
    // Leaves before anything else is touched: the current file stays as it was and the old records
    // in other files remain, so a failed save loses no entry.
    if (!written)
        return WriteOutcome{false, store.lastError()};
    makeCurrent(state, file);

    // From here on the entry is saved, so the outcome stays a success even if an old record cannot
    // be removed. Such failures are gathered in the error text, separated by CR.
    WriteOutcome outcome{true, {}};
    for (const EntryRef& old : elsewhere) {
        QString failed;
        if (!store.update(old.path, [&](IniDocument& doc) { removeRecord(doc, old); }))
            failed = store.lastError();
        else if (entryExists(store, old))
            failed = QStringLiteral("The old record \"%1\" is still in %2.")
                         .arg(old.name, QDir::toNativeSeparators(old.path));
        if (!failed.isEmpty())
            outcome.error += (outcome.error.isEmpty() ? QString() : QStringLiteral("\r")) + failed;
    }
    return outcome;
}

bool DeleteEntry(platform::ProfileStore& store, const AppState& state, const QString& name,
                 QString* error) {
    const bool ok = store.update(state.LetterFilePath, [&](IniDocument& doc) {
        // The record is removed and the count lowered in one edit of the file. The index section
        // and count key come from the state, not from the name's first letter.
        removeRecord(doc, EntryRef{state.LetterFilePath, state.IndexSection, name});
        doc.setValue(numberSection, state.CountKey,
                     platform::Str(readCount(doc, state.CountKey) - 1));
    });
    if (!ok) {
        if (error)
            *error = store.lastError();
        return false;
    }
    // A record the store could not remove (a second section of the same name) is no deletion.
    if (entryExists(store, EntryRef{state.LetterFilePath, state.IndexSection, name})) {
        if (error)
            *error = QStringLiteral("The entry \"%1\" is still in %2.")
                         .arg(name, QDir::toNativeSeparators(state.LetterFilePath));
        return false;
    }
    return true;
}

EntryList LoadEntryList(platform::ProfileStore& store, const LetterFile& file) {
    EntryList list;
    // A file the store cannot read is left as it is: no count is written into it.
    if (const platform::Status readable = store.readable(file.path); !readable) {
        list.error = readable.error();
        return list;
    }
    // The store hands back every key, each already trimmed of blanks.
    list.names = store.keys(file.path, file.indexSection);
    // Replaces whatever WriteEntry and DeleteEntry had added up with the real number of index
    // keys. If this write fails, the names are still returned along with the error, so an error
    // does not mean that the list is empty.
    const QString count = platform::Str(int(list.names.size()));
    if (!store.writeString(file.path, numberSection, file.countKey, count))
        list.error = store.lastError();
    sortNames(list.names);
    return list;
}

void sortNames(QStringList& names) {
    // Holds the case-folded name so that each is folded once, not at every comparison, and the
    // index that leads back to the original spelling.
    struct Keyed {
        QString folded;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keyed.push_back(Keyed{names.at(i).toCaseFolded(), i});
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int order = a.folded.compare(b.folded);
        if (order != 0)
            return order < 0;
        // Names that differ only in letter case get a fixed order by their exact text: "ADAMS"
        // comes before "Adams". Without this their order could change from one sort to the next.
        return names.at(a.index) < names.at(b.index);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& k : keyed)
        sorted.append(names.at(k.index));
    // The sorted list is built from `names` by index, so `names` may be replaced only at the end.
    names = std::move(sorted);
}

} // namespace books
