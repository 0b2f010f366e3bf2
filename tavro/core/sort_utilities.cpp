/*
 * Sorts part of a text list in place by exchanging elements a shrinking gap apart, and tells
 * whether a path or a file name pattern leads to a file. SortStrings splits the letter-case flag
 * from the order, then compares the texts as they are or through compareUpper. Ranges and options
 * it cannot use leave the list as it was.
 */
#include "core/sort_utilities.h"

#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

char16_t upper(QChar c) {
    const char16_t u = c.unicode();
    // Plain ASCII skips Qt's character tables.
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
    return c.toUpper().unicode();
}

// Compares as the upper-cased texts would, one character at a time, without making them.
int compareUpper(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t x = upper(a.at(k));
        const char16_t y = upper(b.at(k));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first: "Ann" before "Anna".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int ClearFlag(int value, int flag) {
    return value & ~flag;
}

void SortStrings(QStringList& list, int first, int last, int options,
                 const std::function<void(int, int)>& onCompare) {
    if (first < 0 || last >= list.size())
        return;
    const int n = last - first + 1;
    if (n <= 1)
        return;
    const bool ignoreCase = (options & SortIgnoreCase) != 0;
    // Options 5 leave 1, ascending, and 6 leave 2, descending; 3 or 0 match neither order.
    const int order = ClearFlag(options, SortIgnoreCase);
    if (order != SortAscending && order != SortDescending)
        return;

    int gap = n;
    bool swapped = false;
    do {
        // The cast cuts off the fraction: 10 gives 7, then 5, 3, 2, 1. From 1 it gives 0, which is
        // lifted back to 1.
        gap = int(double(gap) / 1.3);
        if (gap == 0)
            gap = 1;
        else if (gap == 9 || gap == 10)
            gap = 11;
        // Cleared for each pass, because the loop may end only after a pass at gap 1 without an
        // exchange.
        swapped = false;
        for (int i = first; i <= last - gap; ++i) {
            const int j = i + gap;
            if (onCompare)
                onCompare(i, j);
            const int c = ignoreCase ? compareUpper(list.at(i), list.at(j))
                                     : QString::compare(list.at(i), list.at(j));
            // Strict in both directions: exchanging equal texts would set `swapped` on every pass
            // and the loop would not end.
            const bool outOfOrder = order == SortAscending ? c > 0 : c < 0;
            if (outOfOrder) {
                list.swapItemsAt(i, j);
                swapped = true;
            }
        }
    } while (swapped || gap > 1);
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(u'*') || name.contains(u'?')) {
        // A pattern only in the name; a folder part with wildcards finds nothing.
        const QString folder = info.path();
        if (folder.contains(u'*') || folder.contains(u'?'))
            return false;
        // Name filters match without regard to letter case unless told otherwise.
        return !QDir(folder, name, QDir::Name, QDir::Files).entryList().isEmpty();
    }
    return QFileInfo(platform::resolvePath(path)).isFile();
}

} // namespace core
