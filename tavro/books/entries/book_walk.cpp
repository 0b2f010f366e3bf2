/*
 * Steps through the letter files of a list of books and lets the caller hand time back to the
 * message loop. Each call of next takes one document from the store, and names, field and record
 * answer from that document until the following call. WalkPace measures the time since the last
 * yield and runs the given function once the interval has passed.
 */
#include "books/entries/book_walk.h"

namespace books {

LetterFileCursor::LetterFileCursor(platform::ProfileStore& store, QString programFolder,
                                   QList<int> books)
    : store_(store), folder_(std::move(programFolder)), books_(std::move(books)) {}

bool LetterFileCursor::next() {
    if (bookIndex_ >= books_.size())
        return false;
    // The position starts at -1, so the first call opens position 0. After position 26 it returns
    // to 0 in the next book; after the last book the old content is dropped and further calls stay
    // false.
    if (++position_ >= LetterPositions) {
        position_ = 0;
        if (++bookIndex_ >= books_.size()) {
            names_.clear();
            content_ = platform::IniDocument();
            return false;
        }
    }
    file_ = LetterFile::of(folder_, position_, books_.at(bookIndex_));
    error_.clear();
    // The copy shares the store's bytes; it is the walk's snapshot of the file.
    if (const platform::Status readable = store_.readable(file_.path); readable.ok()) {
        content_ = store_.document(file_.path);
    } else {
        // The empty document keeps field from answering with values of the file visited before.
        error_ = readable.error();
        content_ = platform::IniDocument();
    }
    names_ = content_.keys(file_.indexSection);
    return true;
}

QString LetterFileCursor::field(const QString& name, const QString& key, const QString& def) const {
    return content_.value(name, key, def);
}

namespace {

// Key names are ASCII in every letter file the program writes; other letters compare as they
// are.
bool sameKey(const QString& name, QLatin1StringView key) {
    if (name.size() != key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        char16_t a = name[i].unicode();
        char16_t b = char16_t(uchar(key[i].toLatin1()));
        if (a >= u'a' && a <= u'z')
            a = char16_t(a - (u'a' - u'A'));
        if (b >= u'a' && b <= u'z')
            b = char16_t(b - (u'a' - u'A'));
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

QString LetterFileCursor::recordField(const Record& record, QLatin1StringView key,
                                      const QString& def) {
    for (const auto& [name, value] : record) {
        if (sameKey(name, key))
            return value;
    }
    return def;
}

WalkPace::WalkPace(std::function<void()> yield, int intervalMs)
    : yield_(std::move(yield)), interval_(intervalMs) {
    since_.start();
}

bool WalkPace::step() {
    if (since_.elapsed() < interval_)
        return false;
    yieldNow();
    return true;
}

void WalkPace::yieldNow() {
    if (yield_)
        yield_();
    // Restarted after the yield, so time spent in the message loop does not count towards the next
    // interval.
    since_.restart();
}

} // namespace books
