#include "books/import/import_records.h"

#include "books/import/import_source.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include "platform/text_codec.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <time.h>

namespace books {

namespace {

// A letter file is written when this many of its records wait, or a third of what it got so
// far: each rewrite of the whole file then carries records in proportion to its size. Once a
// write of that many would keep the program from answering too long (one very large letter
// file), fewer go at a time, as many as the writes so far say fit in writeMs, but never fewer
// than a sixteenth of what the file got: the rewrites then still cost in proportion to the
// file's final size.
constexpr int recordsPerWrite = 400;
constexpr int growthPerWrite = 3;
constexpr int leastGrowthPerWrite = 16;
constexpr qint64 writeMs = 40;
// Longest stand-still of the progress before the file of the oldest waiting record is written.
constexpr qint64 msPerProgress = 150;
constexpr qint64 msPerReport = 50;
// The most room that waiting records may take: a quarter of the source's size, but at least
// this.
constexpr qint64 minPendingBytes = qint64(1) << 19;
constexpr qint64 unknownSizePendingBytes = qint64(8) << 20;
constexpr qsizetype problemsKept = 200;

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void noteProblem(ImportTotals& totals, const QString& line) {
    if (totals.problems.size() < problemsKept)
        totals.problems.append(line);
}

bool isControl(char16_t c) {
    return (c < 0x20 && c != u'\t') || c == 0x7F;
}

// A value as a letter file can hold it: on one line (memo fields often hold breaks), without
// control characters (a NUL would make the letter file refuse the whole write), without blanks
// around it.
QString cleaned(QString value) {
    bool controls = false;
    bool surrogates = false;
    for (const QChar c : std::as_const(value)) {
        controls = controls || isControl(c.unicode());
        surrogates = surrogates || c.isSurrogate();
    }
    if (controls) {
        value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar& c : value) {
            if (isControl(c.unicode()))
                c = u' ';
        }
    }
    if (surrogates && !platform::isWellFormedUtf16(value)) {
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                value[i] = QChar::ReplacementCharacter;
        }
    }
    return platform::Trim(value);
}

// Title, First, Last and OS belong to a person; a company-only entry does not store them.
bool storedBy(const Entry& entry, const EntryField& field) {
    if (entry.kind == EntryKind::Person)
        return true;
    const QLatin1String key(field.key);
    return key != "Title" && key != "First" && key != "Last" && key != "OS";
}

// Why the letter files cannot hold the entry's display name or one of its values; empty when
// they can.
QString entryProblem(const Entry& entry) {
    const QString name = entry.displayName();
    if (const QString why = nameProblem(name); !why.isEmpty())
        return QStringLiteral("the name \"%1\" cannot be filed: %2").arg(name, why);
    for (const EntryField& field : entryFields) {
        if (!storedBy(entry, field))
            continue;
        if (const QString why = platform::profileValueProblem(entry.*field.member); !why.isEmpty())
            return QStringLiteral("the %1 field cannot be stored: %2")
                .arg(QLatin1String(field.key), why);
    }
    return {};
}

// A name as the letter files compare it: trimmed, ASCII letters in one case.
QString foldedName(const QString& name) {
    QString folded = platform::profileName(name).toString();
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

// A queued entry and its record's name, packed as UTF-8 pieces separated by NUL (which no
// queued value holds: entryProblem() refuses it).
QByteArray pack(const QString& where, const Entry& entry) {
    QByteArray packed = where.toUtf8();
    for (const EntryField& field : entryFields) {
        packed.append('\0');
        packed.append((entry.*field.member).toUtf8());
    }
    packed.squeeze();
    return packed;
}

Entry unpack(const QByteArray& packed, bool companyOnly, QString* where) {
    Entry entry;
    entry.kind = companyOnly ? EntryKind::CompanyOnly : EntryKind::Person;
    qsizetype from = 0;
    const auto piece = [&] {
        qsizetype end = packed.indexOf('\0', from);
        if (end < 0)
            end = packed.size();
        const QString text = QString::fromUtf8(packed.constData() + from, end - from);
        from = end + 1;
        return text;
    };
    *where = piece();
    for (const EntryField& field : entryFields)
        entry.*field.member = piece();
    return entry;
}
} // namespace

QList<int> ImportMapping::usedColumns() const {
    QList<int> used;
    for (const int column : columns) {
        if (column != noColumn && !used.contains(column))
            used.append(column);
    }
    return used;
}

std::optional<Entry> importedEntry(const QStringList& fields, const ImportMapping& mapping,
                                   SourceKind kind) {
    const auto mapped = [&](ImportField field) { return mapping[field] != noColumn; };
    const auto value = [&](ImportField field) {
        const int column = mapping[field];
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

EntryBatchWriter::EntryBatchWriter(QString programFolder, int book)
    : store_(std::make_unique<platform::ProfileStore>()), programFolder_(std::move(programFolder)),
      book_(book) {}

EntryBatchWriter::~EntryBatchWriter() = default;

int EntryBatchWriter::add(const Entry& entry, const QString& where, double shareBefore) {
    if (const QString problem = entryProblem(entry); !problem.isEmpty()) {
        ++totals_.skipped;
        noteProblem(totals_, QStringLiteral("%1: %2").arg(where, problem));
        return -1;
    }
    const int position = entry.letterPosition();
    QByteArray packed = pack(where, entry);
    pendingBytes_ += packed.size() + qint64(sizeof(Queued));
    queue_[position].append(
        Queued{std::move(packed), added_++, shareBefore, entry.kind == EntryKind::CompanyOnly});
    ++pending_;
    return position;
}

int EntryBatchWriter::oldestPosition() const {
    int oldest = -1;
    qint64 order = 0;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
        if (!it->isEmpty() && (oldest < 0 || it->front().order < order)) {
            oldest = it.key();
            order = it->front().order;
        }
    }
    return oldest;
}

int EntryBatchWriter::fullestPosition() const {
    int fullest = -1;
    qsizetype most = 0;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
        if (it->size() > most) {
            fullest = it.key();
            most = it->size();
        }
    }
    return fullest;
}

double EntryBatchWriter::shareDone(double readShare) const {
    const int oldest = oldestPosition();
    return oldest < 0 ? readShare : queue_.value(oldest).front().shareBefore;
}

bool EntryBatchWriter::flush() {
    bool allWritten = true;
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it)
        allWritten = write(it.key(), it.value()) && allWritten;
    queue_.clear();
    pending_ = 0;
    pendingBytes_ = 0;
    return allWritten;
}

bool EntryBatchWriter::flush(int position) {
    const QList<Queued> queued = queue_.take(position);
    pending_ -= int(queued.size());
    for (const Queued& q : queued)
        pendingBytes_ -= q.packed.size() + qint64(sizeof(Queued));
    return queued.isEmpty() || write(position, queued);
}

bool EntryBatchWriter::write(int position, const QList<Queued>& queued) {
    // The store holds the content of the file it wrote last, for the next write of that file
    // (one large letter file is written again and again); another file's write lets it go.
    if (cachedPosition_ != position)
        store_->clearCache();
    cachedPosition_ = position;
    const LetterFile file = LetterFile::of(programFolder_, position, book_);
    const qsizetype count = queued.size();
    std::vector<Entry> entries;
    QStringList where;
    entries.reserve(size_t(count));
    for (const Queued& q : queued) {
        QString w;
        entries.push_back(unpack(q.packed, q.companyOnly, &w));
        where.append(w);
    }
    // An entry that the file refuses alone (the checks before queuing should leave none) is
    // left out, and the others are written without it.
    std::vector<char> left(size_t(count), 0);
    int imported = 0;
    int replaced = 0;
    for (;;) {
        qsizetype refused = -1;
        QString refusal;
        const bool written = store_->update(file.path, [&](platform::IniDocument& doc) {
            imported = 0;
            replaced = 0;
            refused = -1;
            // Which entries are there already (on disk, or earlier in this batch), and the
            // index keys of the new names, all added in one step: the index is a long section.
            std::vector<char> there(size_t(count), 0);
            QList<std::pair<QString, QString>> newNames;
            QSet<QString> seen;
            for (qsizetype i = 0; i < count; ++i) {
                if (left[size_t(i)])
                    continue;
                const QString name = entries[size_t(i)].displayName();
                const QString folded = foldedName(name);
                const bool inBatch = seen.contains(folded);
                const bool indexed = inBatch || doc.hasKey(file.indexSection, name);
                there[size_t(i)] = inBatch || indexed || doc.hasSection(name);
                if (!indexed)
                    newNames.append({name, name});
                seen.insert(folded);
            }
            if (!doc.setValues(file.indexSection, newNames))
                return;
            for (qsizetype i = 0; i < count; ++i) {
                if (left[size_t(i)])
                    continue;
                writeEntryRecord(doc, entries[size_t(i)], file,
                                 there[size_t(i)] ? EntryCount::Keep : EntryCount::Raise);
                if (!doc.error().isEmpty()) {
                    refused = i;
                    refusal = doc.error();
                    return;
                }
                ++(there[size_t(i)] ? replaced : imported);
            }
        });
        if (written)
            break;
        if (refused >= 0) {
            left[size_t(refused)] = 1;
            ++totals_.skipped;
            noteProblem(totals_,
                        QStringLiteral("%1: not written: %2").arg(where.at(refused), refusal));
            continue;
        }
        const QString why = store_->lastError();
        store_->clearCache();
        for (qsizetype i = 0; i < count; ++i) {
            if (left[size_t(i)])
                continue;
            ++totals_.failed;
            noteProblem(totals_, QStringLiteral("%1: not written: %2").arg(where.at(i), why));
        }
        if (totals_.error.isEmpty())
            totals_.error = QStringLiteral("%1 could not be written: %2")
                                .arg(QFileInfo(file.path).fileName(), why);
        return false;
    }
    totals_.imported += imported;
    totals_.replaced += replaced;
    writtenIn_[position] += imported + replaced;
    for (qsizetype i = count - 1; i >= 0; --i) {
        if (left[size_t(i)])
            continue;
        if (queued.at(i).order > lastOrder_) {
            lastOrder_ = queued.at(i).order;
            lastWritten_ = file;
        }
        break;
    }
    return true;
}

// ---- The import --------------------------------------------------------------------------------

ImportTotals importRecords(RecordSource& source, const ImportMapping& mapping, SourceKind kind,
                           platform::ProfileStore& store, AppState& state, int book,
                           const ImportProgress& progress) {
    const core::JobHandle job = core::jobs().start(core::Job::Import, QStringLiteral("the import"));
    if (!job) {
        ImportTotals refused;
        refused.error = job.refusal();
        return refused;
    }
    EntryBatchWriter writer(state.folders.program, book);
    QElapsedTimer sinceReport;
    QElapsedTimer sinceProgress; // since the totals or the share last moved
    sinceReport.start();
    sinceProgress.start();
    // A write on the clock may take a third of the time, not more.
    qint64 progressInterval = msPerProgress;
    const qint64 pendingLimit = source.sizeInBytes() > 0
                                    ? std::max(minPendingBytes, source.sizeInBytes() / 4)
                                    : unknownSizePendingBytes;
    const auto report = [&] {
        // What the caller reads while the import yields comes from the files on disk.
        store.newTurn();
        sinceReport.restart();
        if (progress)
            progress(writer.totals(), writer.shareDone(source.share()));
    };
    // The processor time the last write of each letter file took for each of its records (the
    // wait for the disk does not grow with the records a write carries).
    QHash<int, double> nsPerRecord;
    const auto due = [&](int position) {
        const int written = writer.writtenIn(position);
        int wanted = std::max(recordsPerWrite, written / growthPerWrite);
        if (const double perRecord = nsPerRecord.value(position); perRecord > 0) {
            const int timely = int(double(writeMs) * 1e6 / perRecord);
            wanted = std::min(wanted, std::max(timely, written / leastGrowthPerWrite));
        }
        return writer.pendingIn(position) >= std::max(recordsPerWrite, wanted);
    };
    const auto write = [&](int position) {
        report();
        const int records = writer.pendingIn(position);
        QElapsedTimer took;
        took.start();
        const qint64 cpuBefore = threadCpuNs();
        const bool written = writer.flush(position);
        if (records > 0)
            nsPerRecord.insert(position, double(threadCpuNs() - cpuBefore) / records);
        progressInterval = std::max(msPerProgress, 2 * took.elapsed());
        sinceProgress.restart();
        report();
        return written;
    };

    bool ok = true;
    SourceRecord record;
    double shareBefore = source.share();
    while (ok && source.next(record)) {
        ImportTotals& totals = writer.totals();
        int position = -1;
        if (!record.problem.isEmpty()) {
            ++totals.skipped;
            noteProblem(totals, record.problem);
        } else if (const auto entry = importedEntry(record.fields, mapping, kind)) {
            position = writer.add(*entry, record.where, shareBefore);
        } else {
            ++totals.skipped;
            noteProblem(totals, record.where + QStringLiteral(": no last name and no company"));
        }
        shareBefore = source.share();
        if (position >= 0 && due(position)) {
            ok = write(position);
        } else if (writer.pending() > 0 && sinceProgress.elapsed() >= progressInterval) {
            ok = write(writer.oldestPosition());
        } else if (writer.pendingBytes() > pendingLimit) {
            ok = write(writer.fullestPosition());
        } else if (sinceReport.elapsed() >= msPerReport) {
            report();
        }
    }
    // What was read is written, also after a failed write: another file may take its records.
    while (writer.pending() > 0)
        ok = write(writer.oldestPosition()) && ok;

    ImportTotals totals = writer.totals();
    if (ok && !source.error().isEmpty())
        totals.error = source.error();
    totals.complete = ok && totals.error.isEmpty();
    if (const auto last = writer.lastWritten())
        makeCurrent(state, *last);
    store.newTurn();
    if (progress)
        progress(totals, totals.complete ? 1.0 : writer.shareDone(source.share()));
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

void finishImport(AppState& state, int book) {
    state.CurrentBook = book;
    state.LetterFilePath = alignedLetterFilePath(state.LetterFilePath, book);
}

} // namespace books
