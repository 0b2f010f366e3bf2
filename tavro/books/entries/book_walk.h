#pragma once

// What the walks over whole address books share (the associates search, the search window and
// the export): a cursor of their own over the letter files and a pace that lets the message loop
// run by time. Each walk runs as a job of the program's job table (core/job_table.h), which
// lets one walk run at a time.
//
// A walk never touches the current book or the current letter file: whatever the user does
// while it yields (a click on the rolodex, Delete, Change) acts on the entry the window shows,
// in the file that holds it, and nothing has to be put back afterwards.

#include "books/entries/letter_file.h"
#include "platform/profile_store.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace books {

// Walks the 27 letter files of each book in turn (positions 0 to 26, book by book), reading
// each file once: its index names and its entries come from that one reading, so a write made
// while the walk yields does not tear what it sees. A letter file that does not exist reads as
// empty, in silence.
class LetterFileCursor {
public:
    LetterFileCursor(platform::ProfileStore& store, QString programFolder, QList<int> books);

    // Moves on to the next letter file; false after the last one. When a file cannot be read
    // it is still visited, with no names, and error() says why.
    bool next();

    int book() const { return books_.value(bookIndex_); }
    int position() const { return position_; }
    const LetterFile& file() const { return file_; }
    // The names of the file's index, in file order (trimmed).
    const QStringList& names() const { return names_; }
    // A field of an entry of the file; `def` when it is missing.
    QString field(const QString& name, const QString& key, const QString& def = QString()) const;
    // Every field of an entry at once (for walks that read many of them).
    using Record = QList<std::pair<QString, QString>>;
    Record record(const QString& name) const { return content_.entries(name); }
    // The value of a key in a record: the first key of that name, without regard to ASCII letter
    // case; `def` when there is none.
    static QString recordField(const Record& record, QLatin1StringView key,
                               const QString& def = QString());
    // Why the current file could not be read; empty when it was read (or does not exist).
    const QString& error() const { return error_; }

private:
    platform::ProfileStore& store_;
    QString folder_;
    QList<int> books_;
    int bookIndex_ = 0;
    int position_ = -1;
    LetterFile file_;
    platform::IniDocument content_;
    QStringList names_;
    QString error_;
};

// Lets the message loop run while a walk goes on: at most every `interval` milliseconds, not
// after every entry, so the walk spends its time on the entries and the window still answers.
class WalkPace {
public:
    explicit WalkPace(std::function<void()> yield, int intervalMs = 10);

    // Runs the message loop when the interval has passed since it last ran; true when it ran.
    bool step();
    // Runs the message loop now.
    void yieldNow();

private:
    std::function<void()> yield_;
    int interval_;
    QElapsedTimer since_;
};

} // namespace books
