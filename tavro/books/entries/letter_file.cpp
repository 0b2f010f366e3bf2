#include "books/entries/letter_file.h"

#include "core/app_state.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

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
    constexpr double lowest = std::numeric_limits<int>::min() + 1;
    constexpr double highest = std::numeric_limits<int>::max() - 1;
    return std::isnan(count) ? 0 : int(std::clamp(count, lowest, highest));
}

// The count key as the entry dialog spells it ("Snu", "Synu"); a file that has the key in
// another spelling keeps that one.
QString writerCountKey(int position) {
    return letterStem(position) + QStringLiteral("nu");
}

// Removes an entry's section and its index key; the count stays.
void removeRecord(IniDocument& doc, const EntryRef& entry) {
    doc.removeSection(entry.name);
    doc.removeKey(entry.indexSection, entry.name);
}

// Two paths name the same letter file: the same folder and a file name that differs at most
// in letter case (the store finds files without regard to it).
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    return QDir::cleanPath(first.absolutePath()) == QDir::cleanPath(second.absolutePath()) &&
           first.fileName().compare(second.fileName(), Qt::CaseInsensitive) == 0;
}

} // namespace

void writeEntryRecord(IniDocument& doc, const Entry& entry, const LetterFile& file,
                      EntryCount count) {
    const QString name = entry.displayName();
    const auto put = [&](const char* key, const QString& value) {
        doc.setValue(name, QString::fromLatin1(key), value);
    };
    const QString countKey = writerCountKey(entry.letterPosition());
    doc.setValue(file.indexSection, name, name);
    const int stored = readCount(doc, countKey);
    const auto putCount = [&] {
        if (count == EntryCount::Raise)
            doc.setValue(numberSection, countKey, platform::Str(stored + 1));
    };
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
        putCount();
    } else {
        put("Company", entry.Company);
        put("Street", entry.Street);
        put("Street2", entry.Street2);
        put("Country", entry.Country);
        put("Phone", entry.Phone);
        put("Work", entry.Work);
        put("Fax", entry.Fax);
        put("Note", entry.Note);
        putCount();
        put("PSal", entry.PSal);
        put("Class", entry.Class);
    }
}

namespace {

// A name reduced to its base letters for the list's order, the same on every desktop: accents
// taken off (a letter and its marks decomposed, the marks dropped), the letters that carry
// their accent in their shape spelled plain, and letter case folded.
bool isAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QString baseLetters(const QString& name) {
    // Most names are plain ASCII, which has nothing to take off.
    if (isAscii(name))
        return name.toCaseFolded();
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        switch (c.unicode()) {
        case u'\u00df': // sharp s
            plain += QStringLiteral("ss");
            break;
        case u'\u00c6':
        case u'\u00e6':
            plain += QStringLiteral("ae");
            break;
        case u'\u0152':
        case u'\u0153':
            plain += QStringLiteral("oe");
            break;
        case u'\u00d8':
        case u'\u00f8':
            plain += u'o';
            break;
        case u'\u0141':
        case u'\u0142':
            plain += u'l';
            break;
        case u'\u0110':
        case u'\u0111':
        case u'\u00d0':
        case u'\u00f0':
            plain += u'd';
            break;
        case u'\u00de':
        case u'\u00fe':
            plain += QStringLiteral("th");
            break;
        case u'\u0131': // dotless i
            plain += u'i';
            break;
        default:
            plain += c;
        }
    }
    return plain.toCaseFolded();
}

} // namespace

QString bookExtension(int book) {
    return book == WhitePages ? QStringLiteral(".DAB") : QStringLiteral(".DAT");
}

QString bookName(int book) {
    return book == WhitePages ? QStringLiteral("White Pages") : QStringLiteral("Yellow Pages");
}

LetterFile LetterFile::of(const QString& programFolder, int position, int book) {
    const QString stem = letterStem(position);
    return LetterFile{programFolder + u'/' + stem.toUpper() + QStringLiteral("NAMES") +
                          bookExtension(book),
                      stem + QStringLiteral("Name"), stem + QStringLiteral("Nu")};
}

LetterFile currentLetterFile(const AppState& state) {
    return LetterFile{state.LetterFilePath, state.IndexSection, state.CountKey};
}

void makeCurrent(AppState& state, const LetterFile& file) {
    state.LetterFilePath = file.path;
    state.IndexSection = file.indexSection;
    state.CountKey = file.countKey;
}

QString alignedLetterFilePath(const QString& path, int book) {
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
    return store.hasSection(entry.path, entry.name) ||
           store.readString(entry.path, entry.indexSection, entry.name, QStringLiteral("`")) !=
               QStringLiteral("`");
}

Entry readEntry(platform::ProfileStore& store, const EntryRef& entry) {
    Entry read;
    for (const EntryField& field : entryFields)
        read.*field.member =
            store.readString(entry.path, entry.name, QString::fromLatin1(field.key), QString());
    read.kind =
        read.First.isEmpty() && read.Last.isEmpty() ? EntryKind::CompanyOnly : EntryKind::Person;
    return read;
}

platform::Result<SavedEntry> WriteEntry(platform::ProfileStore& store, AppState& state,
                                        const Entry& entry, const QList<EntryRef>& replaced) {
    const LetterFile file =
        LetterFile::of(state.folders.program, entry.letterPosition(), state.CurrentBook);
    QList<EntryRef> elsewhere;
    const bool written = store.update(file.path, [&](IniDocument& doc) {
        elsewhere.clear(); // the edit may run again on a newer copy of the file
        for (const EntryRef& old : replaced) {
            if (sameFile(old.path, file.path))
                removeRecord(doc, old);
            else
                elsewhere.append(old);
        }
        writeEntryRecord(doc, entry, file);
    });
    if (!written)
        return platform::Result<SavedEntry>::failure(store.lastError());
    makeCurrent(state, file);

    SavedEntry saved;
    for (const EntryRef& old : elsewhere) {
        QString failed;
        if (!store.update(old.path, [&](IniDocument& doc) { removeRecord(doc, old); }))
            failed = store.lastError();
        else if (entryExists(store, old))
            failed = QStringLiteral("The old record \"%1\" is still in %2.")
                         .arg(old.name, QDir::toNativeSeparators(old.path));
        if (!failed.isEmpty())
            saved.cleanupError +=
                (saved.cleanupError.isEmpty() ? QString() : QStringLiteral("\r")) + failed;
    }
    return saved;
}

platform::Status DeleteEntry(platform::ProfileStore& store, const AppState& state,
                             const QString& name) {
    const bool ok = store.update(state.LetterFilePath, [&](IniDocument& doc) {
        removeRecord(doc, EntryRef{state.LetterFilePath, state.IndexSection, name});
        doc.setValue(numberSection, state.CountKey,
                     platform::Str(readCount(doc, state.CountKey) - 1));
    });
    if (!ok)
        return platform::Status::failure(store.lastError());
    // A record the store could not remove (a second section of the same name) is no deletion.
    if (entryExists(store, EntryRef{state.LetterFilePath, state.IndexSection, name}))
        return platform::Status::failure(
            QStringLiteral("The entry \"%1\" is still in %2.")
                .arg(name, QDir::toNativeSeparators(state.LetterFilePath)));
    return platform::Status();
}

EntryList LoadEntryList(platform::ProfileStore& store, const LetterFile& file) {
    EntryList list;
    // A file the store cannot read is left as it is: no count is written into it.
    if (const platform::Status readable = store.readable(file.path); !readable) {
        list.error = readable.error();
        return list;
    }
    // The store hands back every key, each already trimmed of blanks, sorted once while the
    // file is unchanged.
    list.names = store.sortedKeys(file.path, file.indexSection, sortNames);
    const QString count = platform::Str(int(list.names.size()));
    if (!store.writeString(file.path, numberSection, file.countKey, count))
        list.error = store.lastError();
    return list;
}

void sortNames(QStringList& names) {
    struct Keyed {
        QString primary; // letters only: no accents, no letter case
        QString folded;  // accents kept, no letter case
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        QString primary = baseLetters(name);
        QString folded = isAscii(name) ? primary : name.toCaseFolded();
        keyed.push_back(Keyed{std::move(primary), std::move(folded), i});
    }
    // Names that differ only in accents or letter case stand together: the plain letters
    // first, then the accents, then the letter case decide.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int order = a.primary.compare(b.primary); order != 0)
            return order < 0;
        if (const int order = a.folded.compare(b.folded); order != 0)
            return order < 0;
        return names.at(a.index) < names.at(b.index);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& k : keyed)
        sorted.append(names.at(k.index));
    names = std::move(sorted);
}

} // namespace books
