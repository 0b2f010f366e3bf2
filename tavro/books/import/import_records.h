#pragma once

// Import of address records into a book: each source record becomes one entry, written with
// WriteEntry's record layout, many entries of one letter file in one atomic write.

#include "books/entries/entry.h"
#include "books/entries/letter_file.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AppState;

namespace platform {
class ProfileStore;
}

namespace books {

class RecordSource;

// The entry fields the wizard asks a source field for, in the order it asks. Street2 is the
// combined "city, state, and zipcode" field; City, State and Zip are the separate ones.
enum class ImportField {
    Title,
    First,
    Last,
    OS,
    Company,
    Street,
    Street2,
    City,
    State,
    Zip,
    Country,
    Phone,
    Work,
    Fax,
    Note,
    PSal,
    Class,
};
inline constexpr int importFieldCount = 17;
inline constexpr int noColumn = -1;

// Which source field (by its position in the source's records) feeds each entry field.
struct ImportMapping {
    std::array<int, importFieldCount> columns;
    bool addressSplit = false; // city, state and ZIP code are separate source fields

    ImportMapping() { columns.fill(noColumn); }
    int& operator[](ImportField field) { return columns[size_t(field)]; }
    int operator[](ImportField field) const { return columns[size_t(field)]; }
    // The source positions that feed some entry field.
    QList<int> usedColumns() const;
};

// The two writers differ in one point: a text source joins State and Zip to the city line
// whenever they are mapped, a database only when they hold a value.
enum class SourceKind { Database, Text };

// The entry that a record makes: a person when it has a last name, otherwise a company-only
// entry when it has a company; none when it has neither. Values are made what a letter file can
// hold: a line break inside a value (CR LF, CR or LF) becomes a blank, and so does every other
// control character but the tab (NUL included: old exports pad fields with it); half a
// character (a lone surrogate) becomes U+FFFD; then the value is trimmed of blanks.
std::optional<Entry> importedEntry(const QStringList& fields, const ImportMapping& mapping,
                                   SourceKind kind);

// What an import did. Only records on disk are counted as imported or replaced.
struct ImportTotals {
    int imported = 0;      // new entries
    int replaced = 0;      // entries of a display name that was there already
    int skipped = 0;       // records that make no entry, or cannot be read or filed
    int failed = 0;        // records whose letter file could not be written
    QStringList problems;  // one line per skipped or failed record (the first few hundred)
    bool complete = false; // the whole source was read and every letter file written
    QString error;         // why the import stopped before the end

    int written() const { return imported + replaced; }
};

// Writes entries into the letter files of one book, queued and then written one atomic write
// per letter file, applying WriteEntry's layout. An entry whose display name is there already
// (on disk or earlier in the queue) replaces it and does not raise the count.
//
// It writes through a profile store of its own that keeps only the letter file it wrote last in
// memory: a large import would otherwise hold every letter file of the book at once. Queued
// entries are kept packed, in about the room their text takes in the source.
class EntryBatchWriter {
public:
    EntryBatchWriter(QString programFolder, int book);
    ~EntryBatchWriter();
    EntryBatchWriter(const EntryBatchWriter&) = delete;
    EntryBatchWriter& operator=(const EntryBatchWriter&) = delete;

    // Queues the entry; `where` names its record in messages, `shareBefore` is how much of the
    // source lay before its record. Returns the letter position it was queued for; -1 when the
    // letter files cannot hold its display name or one of its values (it is counted as skipped
    // and named in the problems).
    int add(const Entry& entry, const QString& where, double shareBefore = 0);
    // Writes every letter file with queued entries. False when any of them could not be
    // written: its entries count as failed and the file is as it was.
    bool flush();
    // The same for the letter file of one letter position. An entry that the file refuses
    // alone is skipped and named; the others are written.
    bool flush(int position);

    int pending() const { return pending_; }
    // The room the waiting entries take, in bytes.
    qint64 pendingBytes() const { return pendingBytes_; }
    // The letter position with the most waiting entries; -1 when none waits.
    int fullestPosition() const;
    // The letter positions with queued entries.
    QList<int> queuedPositions() const { return queue_.keys(); }
    int pendingIn(int position) const { return int(queue_.value(position).size()); }
    // The letter position of the entry queued first of all those that wait; -1 when none waits.
    int oldestPosition() const;
    // How much of the source is on disk or skipped: `readShare` when nothing waits, else the
    // share before the record of the oldest waiting entry.
    double shareDone(double readShare) const;
    // How many entries this writer has put on disk into the letter file of a position.
    int writtenIn(int position) const { return writtenIn_.value(position); }
    const ImportTotals& totals() const { return totals_; }
    ImportTotals& totals() { return totals_; }
    // The letter file of the last entry (in the order they were added) that is on disk.
    std::optional<LetterFile> lastWritten() const { return lastWritten_; }

private:
    struct Queued {
        QByteArray packed; // `where`, then the 14 fields, as UTF-8 separated by NUL
        qint64 order;
        double shareBefore;
        bool companyOnly;
    };

    std::unique_ptr<platform::ProfileStore> store_;
    QString programFolder_;
    int book_;
    bool write(int position, const QList<Queued>& queued);

    QMap<int, QList<Queued>> queue_; // by letter position
    QMap<int, int> writtenIn_;
    int pending_ = 0;
    qint64 pendingBytes_ = 0;
    qint64 added_ = 0;
    qint64 lastOrder_ = -1;
    std::optional<LetterFile> lastWritten_;
    int cachedPosition_ = -1; // the letter file whose content the store still holds
    ImportTotals totals_;
};

// Reports progress: the totals so far (records on disk) and the share of the source they
// cover. Called at least every twentieth of a second while records are read, and before and
// after each write: the caller lets the event loop run there.
using ImportProgress = std::function<void(const ImportTotals& totals, double share)>;

// Imports every record of the source into `book`. A letter file is written when a couple of
// hundred of its records are queued, or a third as many as it got so far (so that the cost
// of rewriting a file grows with the records, not with their square); when the progress stood
// still for 0.15 s, the file of the oldest waiting record is written (less often when writing
// takes long); and when the waiting records take more room than a quarter of the source (half
// a megabyte at least), the file with the most of them. A write that fails stops the reading: what
// was read is still written where it can be, and `error` says why it stopped. Afterwards the letter
// file of the last record written is the current letter file, and `store` looks at the letter files
// on disk again at their next use. It runs as the import of the program's job table
// (core/job_table.h): while it runs, the commands that change the books or the current letter
// file are refused, and so is a second import, which then writes nothing and says why.
ImportTotals importRecords(RecordSource& source, const ImportMapping& mapping, SourceKind kind,
                           platform::ProfileStore& store, AppState& state, int book,
                           const ImportProgress& progress = {});

// The text writer: the first line names the fields and is skipped.
ImportTotals ImportTextRecords(const QString& path, char separator, const ImportMapping& mapping,
                               platform::ProfileStore& store, AppState& state, int book,
                               const ImportProgress& progress = {});

// The end of an import: `book` becomes the current book, and the current letter file is that
// book's copy of it.
void finishImport(AppState& state, int book);

} // namespace books
