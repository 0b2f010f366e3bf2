/*
 * Reads records from a source one at a time, turns them into entries and files those in the letter
 * files of one book, in batches. importRecords drives the loop: importedEntry maps a record's
 * fields, EntryBatchWriter::add queues the entry under its letter position, and a flush writes one
 * letter file in a single store update. The loop and the writer share one ImportTotals, the loop
 * adding skipped records and the writer the outcome of its batches. Queued entries reach the disk
 * only with a flush, and a failed one ends the loop.
 */
#include "books/import_records.h"

#include "books/import_source.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace books {

namespace {

// Enough records per write that a large import writes each letter file a few times only, and
// few enough that progress and a kill lose little.
constexpr int recordsPerWrite = 400;
// The shortest wait between writes of all queued files; importRecords lengthens it when writing is
// slow.
constexpr qint64 msPerWrite = 250;
constexpr qint64 msPerReport = 50;
constexpr qsizetype problemsKept = 200;

// Past the limit the line is dropped, but the callers' counters go on, so the counts may exceed
// the lines kept.
void noteProblem(ImportTotals& totals, const QString& line) {
    if (totals.problems.size() < problemsKept)
        totals.problems.append(line);
}

// A value as an entry keeps it: on one line (memo fields often hold breaks), without blanks
// around it.
QString cleaned(QString value) {
    if (value.contains(u'\r') || value.contains(u'\n')) {
        // The pair goes first, so that a Windows line end becomes one blank and not two.
        value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        value.replace(u'\r', u' ').replace(u'\n', u' ');
    }
    return platform::Trim(value);
}

// A name the letter file keeps for itself: the count section and its name index.
} // namespace

// A column that serves several fields is listed once, at its first use: 3, 0, 3 gives 3, 0.
QList<int> ImportMapping::usedColumns() const {
    QList<int> used;
    for (const int column : columns) {
        if (column != noColumn && !used.contains(column))
            used.append(column);
    }
    return used;
}

// Yields nothing when both last name and company are empty; importRecords counts such a record as
// skipped.
std::optional<Entry> importedEntry(const QStringList& fields, const ImportMapping& mapping,
                                   SourceKind kind) {
    const auto mapped = [&](ImportField field) { return mapping[field] != noColumn; };
    const auto value = [&](ImportField field) {
        const int column = mapping[field];
        // A record may have fewer fields than the mapping expects; a column outside it reads as
        // empty.
        if (column < 0 || column >= fields.size())
            return QString();
        return cleaned(fields.at(column));
    };
    // A database joins only what holds a value; a text source whatever is mapped.
    const auto joins = [&](ImportField field) {
        return mapped(field) && (kind == SourceKind::Text || !value(field).isEmpty());
    };

    Entry entry;
    entry.Title = value(ImportField::Title);
    entry.First = value(ImportField::First);
    entry.Last = value(ImportField::Last);
    entry.OS = value(ImportField::OS);
    entry.Company = value(ImportField::Company);
    entry.Street = value(ImportField::Street);
    if (!mapping.addressSplit) {
        entry.Street2 = value(ImportField::Street2);
    } else {
        // City, state and zip share the second street line: "Springfield", "IL" and "62701" give
        // "Springfield, IL 62701". With an empty state a database gives "Springfield 62701", while
        // a text source with the state mapped keeps the comma: "Springfield, 62701".
        entry.Street2 = value(ImportField::City);
        if (joins(ImportField::State))
            entry.Street2 =
                platform::Trim(entry.Street2) + QStringLiteral(", ") + value(ImportField::State);
        if (joins(ImportField::Zip))
            entry.Street2 =
                platform::Trim(entry.Street2) + QStringLiteral(" ") + value(ImportField::Zip);
        entry.Street2 = platform::Trim(entry.Street2);
    }
    entry.Country = value(ImportField::Country);
    entry.Phone = value(ImportField::Phone);
    entry.Work = value(ImportField::Work);
    entry.Fax = value(ImportField::Fax);
    entry.Note = value(ImportField::Note);
    entry.PSal = value(ImportField::PSal);
    entry.Class = value(ImportField::Class);

    // The last name decides: an entry with both a last name and a company is a person.
    if (!entry.Last.isEmpty()) {
        entry.kind = EntryKind::Person;
        return entry;
    }
    if (!entry.Company.isEmpty()) {
        entry.kind = EntryKind::CompanyOnly;
        return entry;
    }
    return std::nullopt;
}

// ---- EntryBatchWriter --------------------------------------------------------------------------

EntryBatchWriter::EntryBatchWriter(platform::ProfileStore& store, QString programFolder, int book)
    : store_(store), programFolder_(std::move(programFolder)), book_(book) {}

// Returns the letter position the entry was queued under, or -1 when it was refused; a refused
// entry is counted as skipped and never queued.
int EntryBatchWriter::add(const Entry& entry, const QString& where) {
    const QString name = entry.displayName();
    const int position = entry.letterPosition();
    QString problem = nameProblem(name);
    if (problem.isEmpty() && !fieldWithLineBreak(entry).isEmpty())
        problem = QStringLiteral("a field holds a line break");
    if (!problem.isEmpty()) {
        ++totals_.skipped;
        noteProblem(
            totals_,
            QStringLiteral("%1: the name \"%2\" cannot be filed: %3").arg(where, name, problem));
        return -1;
    }
    // The order number runs across all positions, so that write can tell which file got the latest
    // entry.
    queue_[position].append(Queued{entry, where, added_++});
    ++pending_;
    return position;
}

bool EntryBatchWriter::flush() {
    bool allWritten = true;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it)
        allWritten = write(it.key(), it.value()) && allWritten;
    queue_.clear();
    pending_ = 0;
    return allWritten;
}

// The queue is emptied before the write, so entries that fail are counted as failed and not tried
// again. An empty queue is a success without a write.
bool EntryBatchWriter::flush(int position) {
    const QList<Queued> queued = queue_.take(position);
    pending_ -= int(queued.size());
    return queued.isEmpty() || write(position, queued);
}

bool EntryBatchWriter::write(int position, const QList<Queued>& queued) {
    const LetterFile file = LetterFile::of(programFolder_, position, book_);
    int imported = 0;
    int replaced = 0;
    const bool written = store_.update(file.path, [&](platform::IniDocument& doc) {
        // Counted afresh inside the callback, so the numbers stay right even if it is run more
        // than once.
        imported = 0;
        replaced = 0;
        for (const Queued& q : queued) {
            const QString name = q.entry.displayName();
            // A name found as a section or in the index is replaced and leaves the file's count as
            // it is; only a new name raises it.
            const bool there = doc.hasSection(name) || doc.hasKey(file.indexSection, name);
            writeEntryRecord(doc, q.entry, file, there ? EntryCount::Keep : EntryCount::Raise);
            ++(there ? replaced : imported);
        }
    });
    if (!written) {
        totals_.failed += int(queued.size());
        const QString why = store_.lastError();
        for (const Queued& q : queued)
            noteProblem(totals_, QStringLiteral("%1: not written: %2").arg(q.where, why));
        // The first failure stays as the error of the whole import; later ones show only among the
        // problems.
        if (totals_.error.isEmpty())
            totals_.error = QStringLiteral("%1 could not be written: %2")
                                .arg(QFileInfo(file.path).fileName(), why);
        return false;
    }
    totals_.imported += imported;
    totals_.replaced += replaced;
    writtenIn_[position] += int(queued.size());
    // Files need not be written in the order their records came. If record 7 went to one file and
    // record 8 to another, the file of record 8 stays the last written, whichever is flushed
    // first.
    if (queued.back().order > lastOrder_) {
        lastOrder_ = queued.back().order;
        lastWritten_ = file;
    }
    return true;
}

// ---- The import --------------------------------------------------------------------------------

ImportTotals importRecords(RecordSource& source, const ImportMapping& mapping, SourceKind kind,
                           platform::ProfileStore& store, AppState& state, int book,
                           const ImportProgress& progress) {
    // The handle is held until the function returns; when the job is refused, nothing is read or
    // written.
    const core::JobHandle job = core::jobs().start(core::Job::Import, QStringLiteral("the import"));
    if (!job) {
        ImportTotals refused;
        refused.error = job.refusal();
        return refused;
    }
    EntryBatchWriter writer(store, state.folders.program, book);
    QElapsedTimer sinceWrite;
    QElapsedTimer sinceReport;
    sinceWrite.start();
    sinceReport.start();
    // Writing every file costs more as the files grow; it may take a third of the time.
    qint64 writeInterval = msPerWrite;
    double writtenShare = 0;
    const auto report = [&] {
        sinceReport.restart();
        if (progress)
            progress(writer.totals(), writtenShare);
    };
    const auto writeAll = [&] {
        // Taken before the writes, when every record read so far is queued or dealt with; it
        // becomes the written share only if all files succeed.
        const double share = source.share();
        QElapsedTimer took;
        took.start();
        // One file at a time, with a report before each: a long write is no long silence.
        bool ok = true;
        for (const int position : writer.queuedPositions()) {
            report();
            ok = writer.flush(position) && ok;
        }
        // A pass of 400 ms makes the next wait 800 ms; passes up to 125 ms leave it at 250 ms.
        writeInterval = std::max(msPerWrite, 2 * took.elapsed());
        sinceWrite.restart();
        if (ok)
            writtenShare = share;
        report();
        return ok;
    };

    bool ok = true;
    SourceRecord record;
    while (ok && source.next(record)) {
        ImportTotals& totals = writer.totals();
        int position = -1;
        if (!record.problem.isEmpty()) {
            ++totals.skipped;
            noteProblem(totals, record.problem);
        } else if (const auto entry = importedEntry(record.fields, mapping, kind)) {
            position = writer.add(*entry, record.where);
        } else {
            ++totals.skipped;
            noteProblem(totals, record.where + QStringLiteral(": no last name and no company"));
        }
        if (writer.pending() > 0 && sinceWrite.elapsed() >= writeInterval) {
            // Batches grow with the file, so a large one is not rewritten for every 400 records:
            // after 2000 written entries it waits for 1000 more.
            ok = writeAll();
        } else if (position >= 0 && writer.pendingIn(position) >=
                                        std::max(recordsPerWrite, writer.writtenIn(position) / 2)) {
            report();
            ok = writer.flush(position);
            // Records of other files may still wait, so the share covered stays.
            report();
        } else if (sinceReport.elapsed() >= msPerReport) {
            report();
        }
    }
    if (ok && writer.pending() > 0)
        ok = writeAll();

    ImportTotals totals = writer.totals();
    // A write error is kept in preference to the source's own.
    if (ok && !source.error().isEmpty())
        totals.error = source.error();
    totals.complete = ok && totals.error.isEmpty();
    // Done after a failed import too, as long as some file was written.
    if (const auto last = writer.lastWritten())
        makeCurrent(state, *last);
    if (progress)
        progress(totals, totals.complete ? 1.0 : writtenShare);
    return totals;
}

ImportTotals ImportTextRecords(const QString& path, char separator, const ImportMapping& mapping,
                               platform::ProfileStore& store, AppState& state, int book,
                               const ImportProgress& progress) {
    auto reader = DelimitedReader::open(path, separator);
    if (!reader) {
        ImportTotals totals;
        totals.error = reader.error();
        return totals;
    }
    SourceRecord names;
    (*reader)->next(names); // the first line names the fields
    return importRecords(**reader, mapping, SourceKind::Text, store, state, book, progress);
}

// Sets book and path together, so that the current letter file belongs to the current book;
// importRecords does not call it.
void finishImport(AppState& state, int book) {
    state.CurrentBook = book;
    state.LetterFilePath = alignedLetterFilePath(state.LetterFilePath, book);
}

} // namespace books
