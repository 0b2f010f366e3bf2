/*
 * Hands out records from delimited text and from Access databases, one SourceRecord at a time.
 * Text is read in pieces: next() parses at pos_, and when a record touches the end of the buffer
 * it fetches more and parses that record again, so text_, pos_ and line_ must move together. A
 * database is read by a separate program: MdbDatabase::run() starts one MdbReaderCall per
 * question, waits for it and returns the collected MdbAnswer or the reason for failure. Database
 * rows are handed out only after that program has ended well, whereas a text file can still fail
 * midway through its records.
 */
#include "books/import/import_source.h"

#include "books/import/mdb_reader_protocol.h"
#include "platform/text_codec.h"
#include "platform/vb_strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace books {

using platform::Result;

// Decided by the end of the file name alone, in upper or lower case; the file is not opened.
// "data.csv" passes, "data.csv.bak" does not.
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
    // A CR followed by LF inside the range is left for the LF to count, so "a\r\nb\rc" gives 2. A
    // CR as the last byte counts by itself.
    int breaks = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n')))
            ++breaks;
    }
    return breaks;
}

// The position after the line end (CR LF, LF or a lone CR) that starts at `p`.
qsizetype endOfLine(const char* data, qsizetype size, qsizetype p) {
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

// A byte order mark left in place would become part of the first field, and it would also hide an
// opening quote there, since parseRecord() looks for the quote after blanks only.
QByteArray withoutBom(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

} // namespace

// Reads from memory: the whole text is present from the start, so one UTF-8 check covers it. The
// size is taken after the byte order mark is gone, so share() still reaches 1 at the end.
DelimitedReader::DelimitedReader(QByteArray bytes, char separator)
    : text_(withoutBom(std::move(bytes))), separator_(separator) {
    fileSize_ = text_.size();
    allUtf8_ = platform::isValidUtf8(text_.constData(), text_.size());
}

// The file must already be open. Nothing is read here; clearing atEnd_ is what lets readMore()
// fetch the first piece.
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
    if (!reader->error_.isEmpty())
        return Result<std::unique_ptr<DelimitedReader>>::failure(reader->error_);
    return reader;
}

// Drops what was read before pos_ and appends the next piece of the file; false at its end.
bool DelimitedReader::readMore() {
    if (atEnd_)
        return false;
    // Offsets into text_ shift with the removed bytes, and dropped_ keeps their sum so that
    // share() can still tell the place in the file. A caller that wants to parse a record again
    // must set pos_ back to its start first, or its beginning is lost here.
    if (pos_ > 0) {
        text_.remove(0, pos_);
        dropped_ += pos_;
        lineBegin_ -= pos_;
        lineEnd_ -= pos_;
        pos_ = 0;
    }
    // Only the very first piece can hold the byte order mark; the same three bytes later in the
    // file are ordinary text.
    const bool first = dropped_ == 0 && text_.isEmpty();
    // Reads at least as much as is still held, so the buffer doubles while one long record is
    // being collected: 256 KiB, 512 KiB, 1 MiB. With a fixed piece, parsing the record again after
    // each read would cost time in the square of its length.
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
        // The mark counts as consumed, because fileSize_ includes it.
        dropped_ = 3;
    }
    // Set as soon as the last byte is in, so that next() accepts a record that ends with the file
    // instead of trying to read on.
    atEnd_ = file_->atEnd();
    // A character cut at the end of the piece makes this false for the whole buffer. That only
    // sends decoding through the slower check by line, and the cut line is parsed again once the
    // rest of it has arrived.
    allUtf8_ = platform::isValidUtf8(text_.constData(), text_.size());
    lineEnd_ = -1; // lines may have grown
    return true;
}

// Measured in bytes of the file, not in records. An empty file counts as done, which also avoids
// dividing by zero.
double DelimitedReader::share() const {
    return fileSize_ <= 0 ? 1.0 : std::min(1.0, double(dropped_ + pos_) / double(fileSize_));
}

// Returns false both at the end and on a read error; error_ tells them apart. Empty lines are
// skipped here, while a spoilt record is handed out with its problem set, so the caller sees it
// and can go on.
bool DelimitedReader::next(SourceRecord& record) {
    for (;;) {
        if (pos_ >= text_.size() && !readMore())
            return false;
        const qsizetype start = pos_;
        const int startLine = line_;
        const bool got = parseRecord(record);
        // A record that reaches the end of what is read may go on in the file: read more and
        // take it again from its start.
        if (pos_ >= text_.size() && !atEnd_) {
            // Both must go back before readMore(), which discards everything before pos_. Trying
            // again also covers a CR LF pair split between two pieces: the CR is then the last
            // byte held, so the record is not accepted until the LF can be seen, and the line is
            // not counted twice.
            pos_ = start;
            line_ = startLine;
            readMore();
            if (!error_.isEmpty())
                return false;
            continue;
        }
        if (got)
            return true;
    }
}

// Goes by line ends only and ignores quotes, which is what lets reading resume after a quote that
// has no partner.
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
    // The last line checked is remembered, so a line with hundreds of fields is scanned once and
    // not once per field. readMore() sets lineEnd_ to -1, which no offset can match.
    if (offset >= lineBegin_ && offset < lineEnd_)
        return lineUtf8_;
    const char* data = text_.constData();
    const qsizetype size = text_.size();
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
    // The encoding is judged on the whole line, even for a piece of it, so all fields of a line
    // are decoded alike. If one field holds C3 A9 and another a lone E9, the line is not UTF-8 and
    // both are read as Windows-1252.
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
        qsizetype breaks = stop;
        while (breaks < end && isLineEnd(data[breaks]))
            ++breaks;
        // Line ends inside a quoted field are kept byte for byte, so CR LF stays CR LF.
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
    // The separator is not a blank even when it is a tab; otherwise empty fields in tab-separated
    // text would be swallowed.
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
        qsizetype q = p;
        // Blanks before an opening quote are dropped, but those before an unquoted value stay part
        // of it, since that branch starts again at fieldStart.
        while (q < size && isBlank(data[q]))
            ++q;
        if (q < size && data[q] == '"') {
            QString value;
            qsizetype i = q + 1;
            for (;;) {
                // Jumps from quote to quote; separators and line ends in between are plain
                // content.
                const void* found = std::memchr(data + i, '"', size_t(size - i));
                if (!found) {
                    // Moving pos_ to the end tells next() that the record may go on in the file.
                    // Once atEnd_ is set there is no more to come, and the missing quote is a real
                    // error.
                    pos_ = size; // what is read so far ends inside the field
                    if (!atEnd_)
                        return false;
                    return spoil(QStringLiteral("a quoted field is not closed"));
                }
                const qsizetype close = static_cast<const char*>(found) - data;
                appendText(value, i, close);
                // A doubled quote stands for one. In "a""b" the quote at position 2 is followed by
                // another, so the value becomes a" and the search goes on at position 4, where b
                // is added before the closing quote at 5.
                if (close + 1 < size && data[close + 1] == '"') {
                    value.append(u'"');
                    i = close + 2;
                    continue;
                }
                // Line breaks inside the field move the line count on, so that the next record
                // reports its true line.
                line_ += lineBreaks(data + q, data + close);
                p = close + 1;
                while (p < size && isBlank(data[p]))
                    ++p;
                if (p < size && data[p] != sep && !isLineEnd(data[p])) {
                    // Undoes the count just made, because only the first line is given up and the
                    // lines after it will be read again.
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
        // A separator promises another field, even at the end of the line: "a," gives two fields,
        // the second one empty.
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
    // A line of blanks is no record, but a line holding just "" is one, with a single empty field.
    // That is why the quoted flag is asked.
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
        // The first name and quoted names keep their blanks; the others are trimmed. A first line
        // of " a, b" gives " a" and "b".
        const bool asIs = i == 0 || source.quoted().at(size_t(i));
        names.append(asIs ? first.fields.at(i) : platform::Trim(first.fields.at(i)));
    }
    return names;
}

// ---- Access databases --------------------------------------------------------------------------

namespace {

namespace protocol = mdb_reader;

// Shared by all databases in the process. Zero means that the limit follows from the file size.
std::chrono::milliseconds fixedTimeLimit{0};

QString seconds(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0);
}

// The records of a table as the reader handed them out.
class MdbTableRows : public RecordSource {
public:
    // Takes over the complete answer; count only serves share() and does not limit how many rows
    // are handed out.
    MdbTableRows(MdbAnswer answer, qint64 count) : answer_(std::move(answer)), count_(count) {}

    bool next(SourceRecord& record) override {
        while (at_ < answer_.size()) {
            const qsizetype i = at_++;
            // Messages of other kinds, such as the row count at the front, are passed over and do
            // not use up a record number.
            if (answer_.kind(i) != protocol::Row)
                continue;
            ++read_;
            record.problem.clear();
            record.where = QStringLiteral("record %1").arg(read_);
            record.fields = answer_.fields(i);
            return true;
        }
        return false;
    }
    // Nothing can fail here any more: the reader program had to end well before this object was
    // made.
    QString error() const override { return {}; }
    double share() const override {
        return count_ <= 0 ? 1.0 : std::min(1.0, double(read_) / double(count_));
    }

private:
    MdbAnswer answer_;
    qint64 count_;
    qsizetype at_ = 0;
    qint64 read_ = 0;
};

QString fromUtf8(const std::string& value) {
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

} // namespace

QString MdbAnswer::field(qsizetype i) const {
    const QByteArrayView message = at(i);
    const auto values =
        protocol::splitFields(std::string_view(message.data(), size_t(message.size())));
    return values.empty() ? QString() : fromUtf8(values.front());
}

QStringList MdbAnswer::fields(qsizetype i) const {
    const QByteArrayView message = at(i);
    QStringList list;
    for (const std::string& value :
         protocol::splitFields(std::string_view(message.data(), size_t(message.size()))))
        list.append(fromUtf8(value));
    return list;
}

// Data arrives in arbitrary pieces. A message counts once its newline has come; a partial one
// waits in text_ for the next call. The search starts at the new bytes, so old text is not scanned
// again.
void MdbAnswer::append(const QByteArray& data) {
    const qsizetype from = text_.size();
    text_.append(data);
    for (qsizetype end = text_.indexOf('\n', from); end >= 0; end = text_.indexOf('\n', end + 1))
        ends_.append(end);
}

// Cuts back to just after the newline before: with "ab\nE\n" the ends are 2 and 4, and 3 bytes
// remain. An unfinished message at the end goes too.
void MdbAnswer::dropLast() {
    if (ends_.isEmpty())
        return;
    ends_.removeLast();
    text_.truncate(ends_.isEmpty() ? 0 : ends_.back() + 1);
}

// The environment variable, when set, is the only place tried; an unusable path there does not
// fall back to the program's own folders. An empty result means not found, and looked then holds
// the places for the error message.
QString mdbReaderProgram(QString* looked) {
    const QString fromEnvironment = qEnvironmentVariable("TAVRO_MDB_READER");
    if (!fromEnvironment.isEmpty()) {
        if (looked)
            *looked = fromEnvironment;
        const QFileInfo info(fromEnvironment);
        return info.isFile() && info.isExecutable() ? fromEnvironment : QString();
    }
    QStringList places;
    if (QCoreApplication::instance()) {
        const QString folder = QCoreApplication::applicationDirPath();
        places << folder << QDir::cleanPath(folder + QStringLiteral("/../libexec/tavro"));
    }
    for (const QString& place : places) {
        const QString program = place + u'/' + QLatin1String(protocol::programName);
        const QFileInfo info(program);
        if (info.isFile() && info.isExecutable())
            return program;
    }
    if (looked)
        *looked = places.join(QStringLiteral(" and "));
    return QString();
}

// Ten seconds plus one for each full MiB: a file of 5.5 MiB gets 15 s.
std::chrono::milliseconds mdbReaderTimeLimit(qint64 fileSize) {
    return std::chrono::seconds(10 + std::max<qint64>(0, fileSize) / (1 << 20));
}

MdbReaderCall::MdbReaderCall(QString program, QStringList arguments,
                             std::chrono::milliseconds timeLimit, qint64 outputLimit)
    : program_(std::move(program)), arguments_(std::move(arguments)), timeLimit_(timeLimit),
      outputLimit_(outputLimit) {}

// The callback is dropped first, so that stopping a running reader does not call back into an
// owner that is destroying this object.
MdbReaderCall::~MdbReaderCall() {
    onFinished_ = {};
    if (process_ && !done_)
        cancel();
}

qint64 MdbReaderCall::processId() const {
    return process_ && process_->state() != QProcess::NotRunning ? process_->processId() : 0;
}

// May be called without a callback; wait() can add its own afterwards. A reader that cannot be
// started ends the call through errorOccurred, because QProcess does not send finished in that
// case.
void MdbReaderCall::start(std::function<void()> finished) {
    onFinished_ = std::move(finished);
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardInputFile(QProcess::nullDevice());
    // Discarded, since reasons for failure come as messages on standard output.
    process_->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
                     [this] { readOutput(); });
    QObject::connect(process_.get(), &QProcess::finished, process_.get(), [this] {
        // Output may still be unread when the process ends, and verdict() needs the last messages.
        readOutput();
        end(verdict());
    });
    QObject::connect(process_.get(), &QProcess::errorOccurred, process_.get(),
                     [this](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             end(platform::Status::failure(
                                 QStringLiteral("The database reader %1 cannot be started: %2.")
                                     .arg(program_, process_->errorString())));
                     });
    // Without an application object there are no timers: wait() keeps the limit then.
    if (QCoreApplication::instance()) {
        deadline_ = std::make_unique<QTimer>();
        deadline_->setSingleShot(true);
        QObject::connect(deadline_.get(), &QTimer::timeout, deadline_.get(), [this] {
            // Only marks the call and kills the process; the finished signal then leads to
            // verdict() and end().
            timedOut_ = true;
            process_->kill();
        });
        deadline_->start(timeLimit_);
    }
    // The program and its arguments as they are: no shell sees them.
    process_->start(program_, arguments_, QIODevice::ReadOnly);
}

void MdbReaderCall::readOutput() {
    if (!process_ || done_ || overflowed_)
        return;
    const QByteArray data = process_->readAllStandardOutput();
    if (data.isEmpty())
        return;
    // Counted before it is stored, so a piece that crosses the limit is not added and the memory
    // used stays bounded.
    received_ += data.size();
    if (received_ > outputLimit_) {
        overflowed_ = true;
        process_->kill();
        return;
    }
    answer_.append(data);
}

platform::Status MdbReaderCall::verdict() const {
    using platform::Status;
    // The reasons for which this class kills the process come first: a killed process also counts
    // as crashed, and would otherwise be reported as such.
    if (cancelled_)
        return Status::failure(QStringLiteral("Cancelled."));
    if (timedOut_)
        return Status::failure(
            QStringLiteral("The database reader was stopped after %1 s: the database is "
                           "probably damaged.")
                .arg(seconds(timeLimit_)));
    if (overflowed_)
        return Status::failure(QStringLiteral(
            "The database reader handed out more than the file can hold: the database is "
            "probably damaged."));
    // The reader's own reason, when it gave one: the last message, or close to it.
    for (qsizetype i = answer_.size() - 1; i >= 0 && i >= answer_.size() - 4; --i) {
        if (answer_.kind(i) == protocol::Failure) {
            const QString why = answer_.field(i);
            return Status::failure(why.isEmpty() ? QStringLiteral("The database reader failed.")
                                                 : why);
        }
    }
    if (process_->exitStatus() == QProcess::CrashExit)
        return Status::failure(
            QStringLiteral("The database reader crashed: the database is probably damaged."));
    if (process_->exitCode() != 0)
        return Status::failure(QStringLiteral("The database reader failed (exit status %1).")
                                   .arg(process_->exitCode()));
    // Even with exit status 0 the last message must be End, one byte long. This catches an answer
    // that was cut short.
    const qsizetype last = answer_.size() - 1;
    if (last < 0 || answer_.kind(last) != protocol::End || answer_.at(last).size() != 1)
        return Status::failure(QStringLiteral("The database reader's answer is incomplete."));
    return Status();
}

// The first outcome stands. Several paths can arrive here for one call, such as finished during
// cancel() and then cancel() itself, and the later ones do nothing.
void MdbReaderCall::end(platform::Status status) {
    if (done_)
        return;
    done_ = true;
    if (deadline_)
        deadline_->stop();
    if (status.ok())
        answer_.dropLast(); // End
    status_ = std::move(status);
    if (onFinished_) {
        // The callback may delete this call.
        const auto finished = std::move(onFinished_);
        onFinished_ = {};
        finished();
    }
}

void MdbReaderCall::cancel() {
    if (done_ || !process_)
        return;
    // Set before the kill, because the finished signal can arrive during the wait below and
    // verdict() must then say that the call was cancelled.
    cancelled_ = true;
    process_->kill();
    // A killed process ends at once; waiting for it leaves no process behind.
    process_->waitForFinished(5000);
    // Has an effect only if the process did not report its end within the five seconds.
    end(platform::Status::failure(QStringLiteral("Cancelled.")));
}

void MdbReaderCall::wait() {
    if (done_ || !process_)
        return;
    if (!QCoreApplication::instance()) {
        // No message loop to run: block (a tool or a benchmark, not the program).
        if (!process_->waitForFinished(int(timeLimit_.count()))) {
            if (!done_) {
                timedOut_ = true;
                process_->kill();
                process_->waitForFinished(5000);
            }
        }
        // Waiting normally delivers the finished signal, which has already closed the call; this
        // covers the case where it did not.
        if (!done_)
            end(verdict());
        return;
    }
    // Keeps handling events while the reader works, so that a cancel() from the user interface can
    // get through. The callback given to start() still runs, before the loop is left.
    QEventLoop loop;
    const auto finished = std::move(onFinished_);
    onFinished_ = [&loop, finished] {
        if (finished)
            finished();
        loop.quit();
    };
    loop.exec();
}

MdbDatabase::MdbDatabase(QString path) : path_(std::move(path)) {}

MdbDatabase::~MdbDatabase() {
    cancel();
}

void MdbDatabase::setTimeLimit(std::chrono::milliseconds limit) {
    fixedTimeLimit = limit;
}

void MdbDatabase::cancel() {
    if (call_)
        call_->cancel();
}

// Expects the name of the call as the first argument. The path goes in second place: a columns
// call with a table becomes call, path, table.
Result<MdbAnswer> MdbDatabase::run(const QStringList& arguments) {
    cancelled_ = false;
    QString looked;
    const QString program = mdbReaderProgram(&looked);
    if (program.isEmpty())
        return Result<MdbAnswer>::failure(
            QStringLiteral("The database reader %1 is missing (looked for it in %2).")
                .arg(QLatin1String(protocol::programName), looked));
    const QFileInfo file(path_);
    if (!file.isFile())
        return Result<MdbAnswer>::failure(QStringLiteral("The file %1 is not there.").arg(path_));
    const qint64 size = file.size();
    const auto limit = fixedTimeLimit.count() > 0 ? fixedTimeLimit : mdbReaderTimeLimit(size);
    // The text of a database takes at most a few times its room in the file.
    const qint64 outputLimit = (qint64(16) << 20) + 8 * size;
    QStringList callArguments = arguments;
    callArguments.insert(1, path_);
    MdbReaderCall call(program, callArguments, limit, outputLimit);
    // cancel() can reach the call only while it is running; the pointer is cleared before the
    // local object goes away.
    call_ = &call;
    call.start();
    call.wait();
    call_ = nullptr;
    cancelled_ = call.cancelled();
    if (!call.status())
        return Result<MdbAnswer>::failure(call.status().error());
    return call.takeAnswer();
}

platform::Status MdbDatabase::load() {
    const auto answer = run({QLatin1String(protocol::tablesCall)});
    if (!answer)
        return platform::Status::failure(answer.error());
    // Cleared only after a successful answer, so a failed load() keeps the earlier list.
    tables_.clear();
    for (qsizetype i = 0; i < answer->size(); ++i) {
        if (answer->kind(i) == protocol::Table)
            tables_.append(answer->field(i));
    }
    return {};
}

Result<std::unique_ptr<MdbDatabase>> MdbDatabase::open(const QString& path) {
    auto database = std::make_unique<MdbDatabase>(path);
    const platform::Status loaded = database->load();
    if (!loaded)
        return Result<std::unique_ptr<MdbDatabase>>::failure(loaded.error());
    return database;
}

// Access's own system tables, such as MSysObjects, begin with MS. They stay in tables_ and are
// left out only here.
QStringList MdbDatabase::tables() const {
    QStringList names;
    for (const QString& name : tables_) {
        if (!name.startsWith(QLatin1String("MS"), Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

Result<QStringList> MdbDatabase::columns(const QString& table) {
    const auto answer = run({QLatin1String(protocol::columnsCall), table});
    if (!answer)
        return Result<QStringList>::failure(answer.error());
    QStringList names;
    for (qsizetype i = 0; i < answer->size(); ++i) {
        if (answer->kind(i) == protocol::Column)
            names.append(answer->field(i));
    }
    return names;
}

Result<std::unique_ptr<RecordSource>> MdbDatabase::records(const QString& table,
                                                           const QList<int>& wanted) {
    QStringList arguments{QLatin1String(protocol::rowsCall), table};
    // With no wanted positions the argument is omitted altogether, which differs from sending an
    // empty one. Negative positions are dropped: 2, -1, 0 is sent as "2,0", and a lone -1 as an
    // empty list.
    if (!wanted.isEmpty()) {
        QStringList positions;
        for (const int position : wanted) {
            if (position >= 0)
                positions.append(QString::number(position));
        }
        // An empty list reads none of them.
        arguments.append(positions.join(u','));
    }
    auto answer = run(arguments);
    if (!answer)
        return Result<std::unique_ptr<RecordSource>>::failure(answer.error());
    // The first message is the number of records the table says it has.
    const qint64 count = answer->isEmpty() || answer->kind(0) != protocol::RowCount
                             ? -1
                             : answer->field(0).toLongLong();
    if (count < 0)
        return Result<std::unique_ptr<RecordSource>>::failure(
            QStringLiteral("The database reader's answer is not understood."));
    // The rows own the answer and do not refer back to this database.
    return std::unique_ptr<RecordSource>(
        std::make_unique<MdbTableRows>(std::move(answer).value(), count));
}

} // namespace books
