#include "planner/day_file.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <vector>

using platform::Trim;

namespace planner {

namespace {

const QString textSection = QStringLiteral("Text");
const QString textKey = QStringLiteral("Text");
const QString fileKey = QStringLiteral("File");
// What a read returns for a missing key, told apart from an empty one.
const QString missingMarker = QStringLiteral("\n"); // no stored value holds a line break

// A page that would come back with more lost than its end blanks ("Hi" in quotes, a leading
// tab) is written inside one more pair of quotes, which the reader takes off again.
QString protectedValue(const QString& stored) {
    if (platform::profileReadBack(stored) == Trim(stored))
        return stored;
    return platform::profileExactForm(stored);
}

} // namespace

QString DayFile::monthCode(const QString& monthCaption) {
    if (monthCaption.startsWith(u"Jul"))
        return QStringLiteral("JL");
    if (monthCaption.startsWith(u"May"))
        return QStringLiteral("MY");
    return Trim(monthCaption.left(2));
}

QString DayFile::fileName(const QString& monthCaption, const QString& longDate,
                          const QString& yearCaption) {
    // The day is the two characters after the second blank of the long date.
    QString day;
    const qsizetype first = longDate.indexOf(u' ');
    const qsizetype second = first < 0 ? -1 : longDate.indexOf(u' ', first + 1);
    if (second >= 0)
        day = Trim(longDate.mid(second + 1, 2));
    const double year = platform::Val(yearCaption);
    const QString digits = std::isfinite(year) && std::fabs(year) < 1e15
                               ? QString::number(static_cast<long long>(year))
                               : QString();
    return monthCode(monthCaption) + day + digits + QStringLiteral(".dat");
}

QString DayFile::storedForm(const QString& page) {
    // The page is rewritten one break at a time, as it always was: each pass replaces the
    // first CR (with an LF right after it) by the marker and then the first LF by a blank,
    // trimming the text on both sides of each, until no break is left. Pages stored by
    // earlier versions must come out the same, blanks included. The characters are kept in a
    // linked list so that a page of many lines takes one pass over it, not one per line.
    static const QString marker = u' ' + lineBreakMarker + u' ';
    const qsizetype size = page.size();
    const qsizetype breaks = page.count(u'\r');
    std::vector<QChar> chars(page.cbegin(), page.cend());
    chars.reserve(size + breaks * marker.size());
    std::vector<qsizetype> next(size), prev(size);
    for (qsizetype i = 0; i < size; ++i) {
        next[i] = i + 1 < size ? i + 1 : -1;
        prev[i] = i - 1;
    }
    std::vector<char> gone(size, false);
    qsizetype head = size ? 0 : -1, tail = size - 1;

    auto unlink = [&](qsizetype i) {
        (prev[i] >= 0 ? next[prev[i]] : head) = next[i];
        (next[i] >= 0 ? prev[next[i]] : tail) = prev[i];
        gone[i] = true;
    };
    auto blank = [&](qsizetype i) { return i >= 0 && chars[i] == u' '; };
    // Trims the text before and after the break at `at`, then puts `replacement` in its place.
    auto replace = [&](qsizetype at, QStringView replacement) {
        while (head != at && blank(head))
            unlink(head);
        while (prev[at] >= 0 && blank(prev[at]))
            unlink(prev[at]);
        while (next[at] >= 0 && blank(next[at]))
            unlink(next[at]);
        while (tail != at && blank(tail))
            unlink(tail);
        qsizetype before = prev[at], after = next[at];
        unlink(at);
        for (QChar c : replacement) {
            const qsizetype n = qsizetype(chars.size());
            chars.push_back(c);
            next.push_back(after);
            prev.push_back(before);
            gone.push_back(false);
            (before >= 0 ? next[before] : head) = n;
            (after >= 0 ? prev[after] : tail) = n;
            before = n;
        }
    };

    std::vector<qsizetype> crs, lfs;
    for (qsizetype i = 0; i < size; ++i) {
        if (page[i] == u'\r')
            crs.push_back(i);
        else if (page[i] == u'\n')
            lfs.push_back(i);
    }
    qsizetype cr = 0, lf = 0;
    for (;;) {
        bool found = false;
        if (cr < qsizetype(crs.size())) {
            found = true;
            const qsizetype at = crs[cr++];
            if (next[at] >= 0 && chars[next[at]] == u'\n')
                unlink(next[at]);
            replace(at, marker);
        }
        while (lf < qsizetype(lfs.size()) && gone[lfs[lf]])
            ++lf;
        if (lf < qsizetype(lfs.size())) {
            found = true;
            replace(lfs[lf++], u" ");
        }
        if (!found)
            break;
    }

    QString stored;
    stored.reserve(chars.size());
    for (qsizetype i = head; i >= 0; i = next[i])
        stored += chars[i];
    return stored;
}

QString DayFile::shownForm(const QString& stored) {
    QString shown;
    shown.reserve(stored.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = stored.indexOf(lineBreakMarker, from);
        if (p < 0) {
            shown += QStringView(stored).mid(from);
            return shown;
        }
        shown += QStringView(stored).mid(from, p - from);
        shown += QStringLiteral("\r\n");
        // The blank the writer put after the marker goes with it.
        from = std::min(stored.size(), p + lineBreakMarker.size() + 1);
    }
}

std::optional<QString> DayFile::read(platform::ProfileStore& store, const QString& path) {
    const QString value = store.readString(path, textSection, textKey, missingMarker);
    if (value == missingMarker || value.isEmpty())
        return std::nullopt;
    return shownForm(value);
}

platform::Status DayFile::write(platform::ProfileStore& store, const QString& path,
                                const QString& calendarFile, const QString& longDate,
                                const QString& page) {
    // The index entry goes first: a page on disk that the index does not name would outlive
    // the purge, and would be reported as not saved although it is. An index entry whose page
    // could not be written names a file that is missing or holds the last page saved.
    // The entry is the same at every store after the first: looking it up costs far less
    // than the copy of a large index that a write which changes nothing still makes.
    if (store.readString(calendarFile, longDate, fileKey, QString()) != path &&
        !store.writeString(calendarFile, longDate, fileKey, path))
        return platform::Status::failure(store.lastError());
    if (!store.writeString(path, textSection, textKey, protectedValue(storedForm(page))))
        return platform::Status::failure(store.lastError());
    return platform::Status();
}

} // namespace planner
