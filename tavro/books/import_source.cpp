/*
 * Feeds address records from delimited text and Access tables through one record-by-record
 * interface. The text reader keeps a window of the file in text_ and parses from pos_. When a
 * parse touches the end of the window while the file has more, it goes back to the record's start,
 * enlarges the window and parses again, so line numbers and positions must be restored together.
 * The Access side binds one buffer per wanted column and lets libmdb fill them row by row. Its
 * table sources share the database handle, which closes with its last holder.
 */
#include "books/import_source.h"

#include "platform/text_codec.h"
#include "platform/vb_strings.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace books {

using platform::Result;

bool isTextSourcePath(const QString& path) {
    static const char* const extensions[] = {".TXT", ".CSV", ".PRN", ".DTA", ".DLM"};
    const QString name = QFileInfo(path).fileName();
    for (const char* extension : extensions) {
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// ---- Delimited text ----------------------------------------------------------------------------

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Line breaks in [begin, end): CR LF, a lone LF and a lone CR count one each.
int lineBreaks(const char* begin, const char* end) {
    int breaks = 0;
    for (const char* p = begin; p < end; ++p) {
        // In CR LF the CR is passed over and the LF counts, so "a\r\nb\rc" gives 2. A CR as the
        // last byte of the range counts by itself; parseRecord ends its range at a closing quote,
        // so no LF can follow there.
        if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n')))
            ++breaks;
    }
    return breaks;
}

// The position after the line end (CR LF, LF or a lone CR) that starts at `p`.
qsizetype endOfLine(const char* data, qsizetype size, qsizetype p) {
    // After a CR the code goes on to the LF test, which takes CR LF as one line end. An LF returns
    // at once, so LF LF stays two line ends and the empty line between them is still counted. At
    // the end of the data `p` comes back unchanged.
    if (p < size && data[p] == '\r')
        ++p;
    else if (p < size && data[p] == '\n')
        return p + 1;
    if (p < size && data[p] == '\n')
        ++p;
    return p;
}

} // namespace

namespace {

// What the reader asks of the file at a time; a record longer than that takes more.
constexpr qint64 chunkSize = 1 << 18;

QByteArray withoutBom(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

} // namespace

// file_ stays null here and atEnd_ keeps its default of true, which is what stops readMore()
// before it would use the file.
DelimitedReader::DelimitedReader(QByteArray bytes, char separator)
    : text_(withoutBom(std::move(bytes))), separator_(separator) {
    fileSize_ = text_.size();
    allUtf8_ = platform::isValidUtf8(text_.constData(), text_.size());
}

// The file must already be open. Clearing atEnd_ is what lets readMore() fetch the first piece
// into the still empty text_.
DelimitedReader::DelimitedReader(std::unique_ptr<QFile> file, char separator)
    : file_(std::move(file)), separator_(separator) {
    fileSize_ = file_->size();
    atEnd_ = false;
}

DelimitedReader::~DelimitedReader() = default;

Result<std::unique_ptr<DelimitedReader>> DelimitedReader::open(const QString& path,
                                                               char separator) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return Result<std::unique_ptr<DelimitedReader>>::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file->errorString()));
    std::unique_ptr<DelimitedReader> reader(new DelimitedReader(std::move(file), separator));
    // The first piece now, so that a file that cannot be read fails here.
    reader->readMore();
    // readMore() returns false both for an empty file and for a failed read, so error_ decides. An
    // empty file opens normally and simply yields no records.
    if (!reader->error_.isEmpty())
        return Result<std::unique_ptr<DelimitedReader>>::failure(reader->error_);
    return reader;
}

// Drops what was read before pos_ and appends the next piece of the file; false at its end.
bool DelimitedReader::readMore() {
    if (atEnd_)
        return false;
    // pos_ and the cached line are offsets into text_, so they move down with the bytes that are
    // dropped. next() sets pos_ back to the start of an unfinished record before it calls, which
    // keeps that record whole at the front of the window.
    if (pos_ > 0) {
        text_.remove(0, pos_);
        dropped_ += pos_;
        lineBegin_ -= pos_;
        lineEnd_ -= pos_;
        pos_ = 0;
    }
    // True for the first piece only, since a byte-order mark means something only at the start of
    // the file. Its three bytes go into dropped_, so that share() still counts in bytes of the
    // file.
    const bool first = dropped_ == 0 && text_.isEmpty();
    // Reads at least as much as is already held, so the window doubles for a long record: 256 KiB,
    // 512 KiB, 1 MiB. As the record is parsed again from its start each time, fixed steps would
    // make the work grow with the square of its length.
    const QByteArray piece = file_->read(std::max(chunkSize, qint64(text_.size())));
    if (file_->error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Cannot read %1: %2").arg(file_->fileName(), file_->errorString());
        atEnd_ = true;
        return false;
    }
    if (piece.isEmpty()) {
        atEnd_ = true;
        return false;
    }
    text_.append(piece);
    if (first && text_.startsWith("\xEF\xBB\xBF")) {
        text_.remove(0, 3);
        dropped_ = 3;
    }
    atEnd_ = file_->atEnd();
    // A character cut in two at the end of the window makes this false, and the text is then
    // judged line by line. The cut line belongs to a record that reaches the end of the window,
    // which next() parses again once more is read.
    allUtf8_ = platform::isValidUtf8(text_.constData(), text_.size());
    lineEnd_ = -1; // lines may have grown
    return true;
}

double DelimitedReader::share() const {
    // An empty file counts as fully read, which also avoids dividing by zero. The upper limit
    // holds the result at 1 if the file has grown since its size was taken.
    return fileSize_ <= 0 ? 1.0 : std::min(1.0, double(dropped_ + pos_) / double(fileSize_));
}

bool DelimitedReader::next(SourceRecord& record) {
    for (;;) {
        // False here means either the end or a failed read; error() tells them apart.
        if (pos_ >= text_.size() && !readMore())
            return false;
        const qsizetype start = pos_;
        // parseRecord() advances line_ as well as pos_, so both are kept for a second try.
        // Restoring only the position would count the record's lines twice.
        const int startLine = line_;
        const bool got = parseRecord(record);
        // A record that reaches the end of what is read may go on in the file: read more and
        // take it again from its start.
        if (pos_ >= text_.size() && !atEnd_) {
            pos_ = start;
            line_ = startLine;
            // The result is not needed. If nothing more came, atEnd_ is now set and the next round
            // parses the same bytes as final, which turns a quote still open into a reported
            // problem.
            readMore();
            if (!error_.isEmpty())
                return false;
            continue;
        }
        // An empty line was consumed and counted but is not handed out, so the loop takes the next
        // one.
        if (got)
            return true;
    }
}

void DelimitedReader::skipToNextLine(qsizetype from) {
    const char* data = text_.constData();
    const qsizetype size = text_.size();
    qsizetype p = from;
    while (p < size && !isLineEnd(data[p]))
        ++p;
    pos_ = endOfLine(data, size, p);
}

// True when the line of text_ that holds `offset` is valid UTF-8.
bool DelimitedReader::utf8LineAt(qsizetype offset) {
    if (allUtf8_)
        return true;
    // Keeps the verdict for the line, so that a line with many fields is checked once. A lineEnd_
    // of -1 makes this test fail for any offset and so clears the cache.
    if (offset >= lineBegin_ && offset < lineEnd_)
        return lineUtf8_;
    const char* data = text_.constData();
    const qsizetype size = text_.size();
    // The search goes back past the field to the start of the line, because the whole line is
    // judged. One byte that is not valid UTF-8 in any field makes all fields on that line read as
    // Windows-1252. The window begins at the start of a line, so stopping at 0 cuts nothing off.
    qsizetype begin = offset;
    while (begin > 0 && !isLineEnd(data[begin - 1]))
        --begin;
    qsizetype end = offset;
    while (end < size && !isLineEnd(data[end]))
        ++end;
    lineBegin_ = begin;
    lineEnd_ = end;
    lineUtf8_ = platform::isValidUtf8(data + begin, end - begin);
    return lineUtf8_;
}

// Appends the text of the bytes [begin, end), each line in its own encoding.
void DelimitedReader::appendText(QString& out, qsizetype begin, qsizetype end) {
    const char* data = text_.constData();
    if (allUtf8_) {
        out.append(QString::fromUtf8(data + begin, end - begin));
        return;
    }
    while (begin < end) {
        qsizetype stop = begin;
        while (stop < end && !isLineEnd(data[stop]))
            ++stop;
        if (stop > begin) {
            if (utf8LineAt(begin))
                out.append(QString::fromUtf8(data + begin, stop - begin));
            else
                out.append(platform::decodeWindows1252(data + begin, stop - begin));
        }
        // Line ends inside a quoted field are copied byte for byte, so a CR LF stays CR LF in the
        // value. Each round takes at least one byte, either text or a line end, so the loop comes
        // to an end.
        qsizetype breaks = stop;
        while (breaks < end && isLineEnd(data[breaks]))
            ++breaks;
        out.append(QLatin1StringView(data + stop, breaks - stop));
        begin = breaks;
    }
}

// Reads one record from pos_; false when it was an empty line (nothing to hand out).
bool DelimitedReader::parseRecord(SourceRecord& record) {
    const char* data = text_.constData();
    const qsizetype size = text_.size();
    const qsizetype start = pos_;
    const int startLine = line_;
    const char sep = separator_;
    // The separator is never a blank. With tab as the separator, skipping tabs here would swallow
    // the empty fields in front of a quoted one.
    const auto isBlank = [sep](char c) { return (c == ' ' || c == '\t') && c != sep; };

    record.fields.clear();
    record.problem.clear();
    record.where = QStringLiteral("line %1").arg(startLine);
    quoted_.clear();

    const auto spoil = [&](const QString& why) {
        record.fields.clear();
        quoted_.clear();
        record.problem = QStringLiteral("line %1: %2").arg(startLine).arg(why);
        // Only the line the record starts on is given up.
        skipToNextLine(start);
        line_ = startLine + 1;
        return true;
    };

    qsizetype p = start;
    for (;;) {
        qsizetype fieldStart = p;
        // `q` only looks ahead past blanks for an opening quote. An unquoted field is taken from
        // fieldStart and keeps its leading blanks.
        qsizetype q = p;
        while (q < size && isBlank(data[q]))
            ++q;
        if (q < size && data[q] == '"') {
            QString value;
            qsizetype i = q + 1;
            for (;;) {
                const void* found = std::memchr(data + i, '"', size_t(size - i));
                if (!found) {
                    // Moving pos_ to the end is the signal for next() to read more and start this
                    // record over; the fields gathered so far are discarded.
                    pos_ = size; // what is read so far ends inside the field
                    if (!atEnd_)
                        return false;
                    return spoil(QStringLiteral("a quoted field is not closed"));
                }
                const qsizetype close = static_cast<const char*>(found) - data;
                appendText(value, i, close);
                // The value is built in pieces around each doubled quote: "a ""b"" c" gives a "b"
                // c. A quote in the last byte of the window is taken as closing, and next()
                // repeats the parse if the file goes on.
                if (close + 1 < size && data[close + 1] == '"') {
                    value.append(u'"');
                    i = close + 2;
                    continue;
                }
                // Counts the line breaks inside the quoted field, so that the next record is
                // reported with its true line number.
                line_ += lineBreaks(data + q, data + close);
                p = close + 1;
                while (p < size && isBlank(data[p]))
                    ++p;
                if (p < size && data[p] != sep && !isLineEnd(data[p])) {
                    line_ = startLine;
                    return spoil(QStringLiteral("text follows the closing quote of a field"));
                }
                break;
            }
            record.fields.append(value);
            quoted_.push_back(true);
        } else {
            p = fieldStart;
            while (p < size && data[p] != sep && !isLineEnd(data[p]))
                ++p;
            QString value;
            appendText(value, fieldStart, p);
            record.fields.append(value);
            quoted_.push_back(false);
        }
        // Going round again after a separator means that one at the end of the line adds a last
        // empty field: "a,b," has three fields.
        if (p < size && data[p] == sep) {
            ++p;
            continue;
        }
        break;
    }
    // The line end (CR LF, LF or CR) or the end of the text.
    if (p < size) {
        p = endOfLine(data, size, p);
        ++line_;
    }
    pos_ = p;
    // A line of blanks is dropped, but a lone pair of quotes is a record with one empty field, and
    // a line holding just a separator is a record with two.
    const bool emptyLine = record.fields.size() == 1 && !quoted_.front() &&
                           platform::Trim(record.fields.front()).isEmpty();
    return !emptyLine;
}

Result<QStringList> ReadTextFieldNames(const QString& path, char separator) {
    // The wizard asks for the names at every step: the start of a large file is enough.
    constexpr qint64 headLimit = 1 << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QStringList>::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QByteArray head = file.read(headLimit);
    if (file.error() != QFileDevice::NoError)
        return Result<QStringList>::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // The head is handed to the reader as if it were the whole text, so a partial last line would
    // be taken as complete. Without any LF in the head it is used as it stands.
    if (!file.atEnd()) {
        // Whole lines only, so that no character is cut in two.
        const qsizetype lineEnd = head.lastIndexOf('\n');
        if (lineEnd >= 0)
            head.truncate(lineEnd + 1);
    }
    DelimitedReader source(head, separator);
    SourceRecord first;
    // The first line decides; a spoilt first line has no names.
    if (!source.next(first) || first.where != QStringLiteral("line 1") || !first.problem.isEmpty())
        return QStringList();
    QStringList names;
    for (qsizetype i = 0; i < first.fields.size(); ++i) {
        // quoted() has one flag for each field of the record, so the same index fits both. An
        // unquoted " City " as the second name becomes "City", while as the first name it keeps
        // its blanks.
        const bool asIs = i == 0 || source.quoted().at(size_t(i));
        names.append(asIs ? first.fields.at(i) : platform::Trim(first.fields.at(i)));
    }
    return names;
}

// ---- Access databases --------------------------------------------------------------------------

struct MdbDatabase::Handle {
    // Stays null when the database could not be opened, hence the test before closing.
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {

// Walks one table's rows and owns the table definition it is given. Column positions are
// preserved: a column that is not read still adds an empty field, so the fields line up with
// MdbDatabase::columns().
class MdbTableSource : public RecordSource {
public:
    MdbTableSource(std::shared_ptr<MdbDatabase::Handle> handle, MdbTableDef* table,
                   const QList<int>& wanted)
        : handle_(std::move(handle)), table_(table) {
        const size_t bindSize = handle_->mdb->bind_size;
        const unsigned columns = table_->num_cols;
        // Both vectors get their full size before any column is bound. libmdb keeps the addresses
        // of the buffers and lengths and writes to them at each fetch, so neither may be resized
        // afterwards.
        buffers_.resize(columns);
        lengths_.assign(columns, 0);
        for (unsigned i = 0; i < columns; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            // Pictures and other binary values are no text of an entry.
            const bool readable = column->col_type != MDB_OLE && column->col_type != MDB_BINARY &&
                                  (wanted.isEmpty() || wanted.contains(int(i)));
            readable_.push_back(readable);
            if (!readable)
                continue;
            buffers_[i].assign(bindSize + 1, '\0');
            // libmdb numbers columns from 1 when binding.
            mdb_bind_column(table_, int(i) + 1, buffers_[i].data(), &lengths_[i]);
        }
        mdb_rewind_table(table_);
    }
    // The definition is freed before the members are destroyed, and so before handle_ can close
    // the database it belongs to.
    ~MdbTableSource() override { mdb_free_tabledef(table_); }

    bool next(SourceRecord& record) override {
        if (done_)
            return false;
        // The engine ends the walk both at the last record and when it cannot read on; either
        // way the walk stops here.
        if (!mdb_fetch_row(table_)) {
            done_ = true;
            // A walk that ends after 40 rows of a table that declares 50 is reported as
            // incomplete; the 40 records already handed out stay valid.
            if (read_ < table_->num_rows)
                error_ = QStringLiteral("Only %1 of the table's %2 records could be read.")
                             .arg(read_)
                             .arg(table_->num_rows);
            return false;
        }
        // An engine that hands out the same row again cannot advance: stop rather than loop.
        const std::pair<guint32, unsigned> at{table_->cur_phys_pg, table_->cur_row};
        // lastAt_ holds no real position before the first row, hence the test on read_.
        if (read_ > 0 && at == lastAt_) {
            done_ = true;
            error_ =
                QStringLiteral("The table's records could not be read past record %1.").arg(read_);
            return false;
        }
        lastAt_ = at;
        ++read_;
        record.fields.clear();
        record.problem.clear();
        record.where = QStringLiteral("record %1").arg(read_);
        for (size_t i = 0; i < buffers_.size(); ++i) {
            const int length = lengths_[i];
            if (!readable_[i] || length <= 0) {
                record.fields.append(QString());
                continue;
            }
            // Limits the reported length to the bound size, leaving out the extra byte added to
            // each buffer.
            const size_t size = std::min<size_t>(size_t(length), buffers_[i].size() - 1);
            record.fields.append(QString::fromUtf8(buffers_[i].data(), qsizetype(size)));
        }
        return true;
    }
    QString error() const override { return error_; }
    double share() const override {
        return table_->num_rows == 0 ? 1.0
                                     : std::min(1.0, double(read_) / double(table_->num_rows));
    }

private:
    std::shared_ptr<MdbDatabase::Handle> handle_;
    MdbTableDef* table_;
    std::vector<std::vector<char>> buffers_;
    std::vector<int> lengths_;
    std::vector<bool> readable_;
    unsigned read_ = 0;
    std::pair<guint32, unsigned> lastAt_{0, 0};
    bool done_ = false;
    QString error_;
};

MdbTableDef* readTable(MdbHandle* mdb, const QString& name) {
    // A copy that can be modified, because libmdb takes the name as a non-const pointer.
    QByteArray bytes = name.toUtf8();
    MdbTableDef* table = mdb_read_table_by_name(mdb, bytes.data(), MDB_TABLE);
    // The columns are loaded here because both callers walk them. The caller owns a table that is
    // returned; one whose columns cannot be read is freed before null is returned.
    if (table && !mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        return nullptr;
    }
    return table;
}

} // namespace

MdbDatabase::MdbDatabase(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
MdbDatabase::~MdbDatabase() = default;

Result<std::unique_ptr<MdbDatabase>> MdbDatabase::open(const QString& path) {
    auto handle = std::make_shared<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    // On failure the handle goes out of scope here, and its destructor closes the database if it
    // had been opened.
    if (!handle->mdb || !mdb_read_catalog(handle->mdb, MDB_TABLE))
        return Result<std::unique_ptr<MdbDatabase>>::failure(
            QStringLiteral("%1 is no database that can be read.").arg(path));
    return std::unique_ptr<MdbDatabase>(new MdbDatabase(std::move(handle)));
}

QStringList MdbDatabase::tables() const {
    QStringList names;
    GPtrArray* catalog = handle_->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry->object_type != MDB_TABLE)
            continue;
        const QString name = QString::fromUtf8(entry->object_name);
        if (!name.startsWith(QLatin1String("MS"), Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

Result<QStringList> MdbDatabase::columns(const QString& table) {
    MdbTableDef* def = readTable(handle_->mdb, table);
    if (!def)
        return Result<QStringList>::failure(
            QStringLiteral("The table \"%1\" cannot be read.").arg(table));
    QStringList names;
    for (guint i = 0; i < def->num_cols; ++i)
        names.append(
            QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i))->name));
    // The names are already copied into QStrings, so the definition can go.
    mdb_free_tabledef(def);
    return names;
}

Result<std::unique_ptr<RecordSource>> MdbDatabase::records(const QString& table,
                                                           const QList<int>& wanted) {
    MdbTableDef* def = readTable(handle_->mdb, table);
    if (!def)
        return Result<std::unique_ptr<RecordSource>>::failure(
            QStringLiteral("The table \"%1\" cannot be read.").arg(table));
    // Ownership of `def` passes to the source, so it is not freed here as in columns().
    return std::unique_ptr<RecordSource>(std::make_unique<MdbTableSource>(handle_, def, wanted));
}

} // namespace books
