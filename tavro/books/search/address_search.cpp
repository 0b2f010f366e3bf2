/*
 * Searches the entries of the chosen address books for a text and reports one line per matching
 * field. runSearch walks the letter files with its own cursor and gives each entry to searchEntry,
 * which tests the selected fields. The lines gather in a batch that goes to the caller's hooks at
 * timed yield points, where the progress colour also moves on and a request to stop is noticed.
 */
#include "books/search/address_search.h"

#include "books/entries/book_walk.h"
#include "platform/vb_strings.h"

namespace books {

// A row's position is its bit in SearchFieldSet and also sets the order of an entry's result
// lines, so moving a row changes what a caller's selection means. The two rows with false leave
// the value out of the line.
const std::array<SearchField, SearchFieldCount> searchFields = {{
    {"Check7", "Title ", "Title", true},
    {"Check2", "First Name", "First", false},
    {"Check3", "Last Name", "Last", false},
    {"Check5", "Job Title", "OS", true},
    {"Check6", "Company", "Company", true},
    {"Check13", "Address", "Street", true},
    {"Check14", "Town, City, State, etc.", "Street2", true},
    {"Check15", "Country", "Country", true},
    {"Check4", "Telephone", "Phone", true},
    {"Check8", "Fax", "Fax", true},
    {"Check10", "Note", "Note", true},
    {"Check9", "Salutation", "PSal", true},
    {"Check12", "Class", "Class", true},
    {"Check16", "Work/Pager", "Work", true},
}};

namespace {

// Guards the in-place comparison, which needs upper-casing to map one character to one; beyond
// ASCII it may not, as ß becomes SS.
bool isAscii(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Strips U+0020 only, not tabs. The result is a view into the caller's text and must not outlive
// it; a text of blanks gives an empty view.
QStringView trimmedOfBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// Whether an ASCII text, upper-cased, holds `upper`; without upper-casing a copy of it.
bool asciiUpperContains(QStringView text, QStringView upper) {
    const qsizetype n = upper.size();
    // The bound keeps i + j inside the text and skips the loop when `upper` is longer. An empty
    // `upper` matches at once if reached.
    for (qsizetype i = 0; i + n <= text.size(); ++i) {
        qsizetype j = 0;
        while (j < n && asciiUpper(text[i + j].unicode()) == upper[j].unicode())
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

// The rule: the value upper-cased and trimmed of blanks holds the text. Most values are
// ASCII and do not hold it: they are judged in place, without a copy.
bool holds(const QString& value, const QString& upperText) {
    if (isAscii(value))
        return asciiUpperContains(trimmedOfBlanks(value), upperText);
    // The full conversion finds "SS" in "straße", which a comparison by character would miss.
    return platform::Trim(value.toUpper()).contains(upperText);
}

} // namespace

QString searchBookWord(int book) {
    return book == 2 ? QStringLiteral("White") : QStringLiteral("Yellow");
}

QStringList searchEntry(int book, const QString& displayName, const QString& upperText,
                        const SearchFieldSet& fields,
                        const std::function<QString(const char* key)>& fieldValue) {
    // A text found in both Company and Note gives two lines. The upper-cased copy of a value is
    // built only after a match.
    QStringList lines;
    for (int i = 0; i < SearchFieldCount; ++i) {
        if (!fields.test(size_t(i)))
            continue;
        const QString raw = fieldValue(searchFields[size_t(i)].key);
        if (!holds(raw, upperText))
            continue;
        const QString value = platform::Trim(raw.toUpper());
        QString line = searchBookWord(book) + QStringLiteral(": ") + platform::Trim(displayName);
        if (searchFields[size_t(i)].withValue)
            line += QStringLiteral("\t\t") + value;
        lines.append(line);
    }
    return lines;
}

SearchOutcome runSearch(platform::ProfileStore& store, const QString& programFolder,
                        const SearchRequest& request, const SearchHooks& hooks) {
    SearchOutcome outcome;
    // An empty text is contained in every value, so each selected field of each entry would match.
    if (request.text.isEmpty())
        return outcome;
    // Converted once for the whole walk and not trimmed: blanks typed around the text count in the
    // match.
    const QString upperText = request.text.toUpper();
    int steps = 0;
    QStringList pending;
    // Hands over what was found, lights the next colour and lets the loop run; false when the
    // user asked the search to stop meanwhile.
    const auto yieldPoint = [&] {
        if (!pending.isEmpty() && hooks.found)
            hooks.found(pending);
        pending.clear();
        if (hooks.light)
            hooks.light(progressColour(steps));
        if (hooks.yield)
            hooks.yield();
        return !(hooks.stopRequested && hooks.stopRequested());
    };
    // The pace only tells when a yield is due. Its own action is empty because yieldPoint does the
    // work and its result is needed here.
    WalkPace pace([] {}, hooks.yieldIntervalMs);
    LetterFileCursor cursor(store, programFolder, request.books);
    while (cursor.next()) {
        // An unreadable letter file is noted and the walk goes on, so a search can return both
        // lines and errors.
        if (!cursor.error().isEmpty())
            outcome.errors.append(cursor.error());
        for (const QString& name : cursor.names()) {
            ++steps;
            const LetterFileCursor::Record record = cursor.record(name);
            const QStringList lines =
                searchEntry(cursor.book(), name, upperText, request.fields, [&](const char* key) {
                    return LetterFileCursor::recordField(record, QLatin1StringView(key));
                });
            outcome.lines += int(lines.size());
            pending += lines;
            // yieldPoint hands over the pending lines before it looks for a stop, so returning
            // here loses none of them.
            if (pace.step() && !yieldPoint()) {
                outcome.end = SearchEnd::Stopped;
                return outcome;
            }
        }
    }
    if (!pending.isEmpty() && hooks.found)
        hooks.found(pending);
    // The last look: a stop asked for at the very end still counts as a stop.
    if (hooks.stopRequested && hooks.stopRequested())
        outcome.end = SearchEnd::Stopped;
    return outcome;
}

QColor progressColour(int n) {
    static const QColor palette[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    // The remainder keeps the sign of n, so 15 is added: -1 gives 14, and 15 starts again at 0.
    return palette[((n % 15) + 15) % 15];
}

QColor restingLightColour() {
    return QColor(192, 192, 192);
}

} // namespace books
