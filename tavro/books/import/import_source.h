#pragma once

// Where imported address records come from: a delimited text file whose first line names its
// fields, or a table of an Access database (.MDB), read by a program of ours over mdbtools'
// libmdb.

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QProcess;
class QTimer;

namespace books {

// True when the file name ends in one of the extensions of a text source (.TXT, .CSV, .PRN,
// .DTA, .DLM, in any letter case); a folder of that name elsewhere in the path does not count.
bool isTextSourcePath(const QString& path);

// One record of a source: its values in the order of the source's fields.
struct SourceRecord {
    QStringList fields;
    QString where;   // "line 12" or "record 12", for messages about the record
    QString problem; // why the record cannot be read (its fields are then empty); it is skipped
};

// A source read record by record.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record; false at the end, or when the source cannot go on (then error() says
    // why).
    virtual bool next(SourceRecord& record) = 0;
    virtual QString error() const = 0;
    // How much of the source has been read, from 0 to 1.
    virtual double share() const = 0;
    // The source's size in bytes; 0 when it is not known.
    virtual qint64 sizeInBytes() const { return 0; }
};

// Delimited text. Fields are separated by one character (a tab or ','); a field that starts
// with '"' (after blanks) is quoted: it may hold the separator, line breaks, and doubled quotes
// that stand for one. A quote that is never closed, or text after a closing quote, spoils only
// the record it starts on: that record is reported by its line number and reading goes on at
// the next line. An empty line is no record. Each line is read as UTF-8 when it is valid UTF-8,
// else as Windows-1252 (a file put together from two programs may hold both); a UTF-8
// byte-order mark at the start is dropped. A file is read a piece at a time, so that only the
// records being read are held in memory.
class DelimitedReader : public RecordSource {
public:
    // The bytes of a whole file.
    DelimitedReader(QByteArray bytes, char separator);
    ~DelimitedReader() override;

    // Opens the file for reading; fails with a message naming the file when it cannot be read.
    static platform::Result<std::unique_ptr<DelimitedReader>> open(const QString& path,
                                                                   char separator);

    bool next(SourceRecord& record) override;
    QString error() const override { return error_; }
    double share() const override;
    qint64 sizeInBytes() const override { return fileSize_; }

    // Which fields of the last record read were quoted.
    const std::vector<bool>& quoted() const { return quoted_; }

private:
    DelimitedReader(std::unique_ptr<QFile> file, char separator);
    bool parseRecord(SourceRecord& record);
    void skipToNextLine(qsizetype from);
    bool readMore();
    bool utf8LineAt(qsizetype offset);
    void appendText(QString& out, qsizetype begin, qsizetype end);

    std::unique_ptr<QFile> file_; // null when the reader was given the whole text
    qint64 fileSize_ = 0;
    qint64 dropped_ = 0;  // bytes of the file before text_
    bool atEnd_ = true;   // text_ reaches the end of the file
    bool allUtf8_ = true; // every byte of text_ is valid UTF-8
    QByteArray text_;
    char separator_;
    qsizetype pos_ = 0;
    int line_ = 1;
    // The line of text_ last asked about: [lineBegin_, lineEnd_), and whether it is UTF-8.
    qsizetype lineBegin_ = 0;
    qsizetype lineEnd_ = -1;
    bool lineUtf8_ = true;
    std::vector<bool> quoted_;
    QString error_;
};

// The field names of a text source as its first line gives them: the first field as it
// stands, every later one trimmed of blanks (a quoted name as quoted). Fewer than two names
// mean the line holds no separator.
platform::Result<QStringList> ReadTextFieldNames(const QString& path, char separator);

// ---- Access databases ----------------------------------------------------------------------
//
// libmdb trusts the files it reads, and a damaged one can make it loop or eat memory. So TAVRO
// never runs it itself: the database reader program (tavro-mdb-reader, mdb_reader_main.cpp)
// does, with limits on its time and memory, and TAVRO reads its answer through a pipe while the
// message loop runs. A reader that takes too long is killed.

// The database reader program: $TAVRO_MDB_READER when set, else tavro-mdb-reader beside the
// running program, else in ../libexec/tavro/ of the program's folder (where it is installed).
// Empty when it is nowhere; `looked` then says where it was looked for.
QString mdbReaderProgram(QString* looked = nullptr);

// How long one call of the reader may take on a file of `fileSize` bytes: ten seconds, and one
// more for every megabyte.
std::chrono::milliseconds mdbReaderTimeLimit(qint64 fileSize);

// The messages of an answer of the database reader (see mdb_reader_protocol.h), kept as the
// text that arrived: a message costs only its bytes and one position.
class MdbAnswer {
public:
    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    // A message without its line end; it begins with its kind letter.
    QByteArrayView at(qsizetype i) const {
        const qsizetype begin = i == 0 ? 0 : ends_.at(i - 1) + 1;
        return QByteArrayView(text_.constData() + begin, ends_.at(i) - begin);
    }
    char kind(qsizetype i) const {
        const QByteArrayView message = at(i);
        return message.isEmpty() ? '\0' : message.front();
    }
    // The first field of a message, as text.
    QString field(qsizetype i) const;
    // The values of a message, as text.
    QStringList fields(qsizetype i) const;

    // Appends what arrived; a line whose end has not arrived yet waits for the rest.
    void append(const QByteArray& data);
    void dropLast();

private:
    QByteArray text_;
    QList<qsizetype> ends_; // the position of each message's line end in text_
};

// One call of the database reader program. It runs on its own: its answer arrives through the
// message loop (or, with no application object, while wait() blocks), so nothing waits on it
// unless it asks to.
class MdbReaderCall {
public:
    // `outputLimit`: the answer may be that many bytes at most (a reader that hands out more is
    // stopped: a damaged file can make it hand out the same records without end).
    MdbReaderCall(QString program, QStringList arguments, std::chrono::milliseconds timeLimit,
                  qint64 outputLimit);
    ~MdbReaderCall(); // kills a reader that still runs
    MdbReaderCall(const MdbReaderCall&) = delete;
    MdbReaderCall& operator=(const MdbReaderCall&) = delete;

    // Starts the reader; `finished` runs once at the end (also after a cancel or a failure to
    // start).
    void start(std::function<void()> finished = {});
    // Kills the reader; the call ends as cancelled.
    void cancel();
    // Returns at the end, letting the message loop run meanwhile.
    void wait();

    bool done() const { return done_; }
    bool cancelled() const { return cancelled_; }
    // At the end: whether the reader answered completely, or why not (a sentence for the user).
    const platform::Status& status() const { return status_; }
    // The messages received so far; at the end of a complete answer without its End.
    const MdbAnswer& answer() const { return answer_; }
    MdbAnswer takeAnswer() { return std::move(answer_); }
    // The reader's process id while it runs, else 0.
    qint64 processId() const;

private:
    void readOutput();
    void end(platform::Status status);
    platform::Status verdict() const;

    QString program_;
    QStringList arguments_;
    std::chrono::milliseconds timeLimit_;
    qint64 outputLimit_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTimer> deadline_;
    std::function<void()> onFinished_;
    MdbAnswer answer_;
    qint64 received_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    bool timedOut_ = false;
    bool overflowed_ = false;
    platform::Status status_;
};

// An Access database, read through the database reader. Each call below runs the reader once
// and waits for its answer with the message loop running; cancel() (from an event handled
// meanwhile) ends the call that waits.
class MdbDatabase {
public:
    explicit MdbDatabase(QString path);
    ~MdbDatabase();
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    // Reads the list of tables. Fails when the file cannot be read or is no database the reader
    // can read, when the reader fails, crashes or takes too long, or when it is missing.
    platform::Status load();
    // load() on a new database.
    static platform::Result<std::unique_ptr<MdbDatabase>> open(const QString& path);

    // The tables, in the database's order, without those whose name begins with "MS" in any
    // letter case (the database's own system tables).
    QStringList tables() const;
    // A table's field names in the table's order.
    platform::Result<QStringList> columns(const QString& table);
    // The table's records. They are all read before this returns, so that a table the reader
    // cannot read to its end gives no records at all. Only the fields at the positions in
    // `wanted` are read (all when it is empty); the others read as empty.
    platform::Result<std::unique_ptr<RecordSource>> records(const QString& table,
                                                            const QList<int>& wanted = {});

    // Kills the reader of the call that waits; that call fails and cancelled() is true.
    void cancel();
    // Whether the last call ended by cancel().
    bool cancelled() const { return cancelled_; }
    // Whether a call waits for the reader.
    bool busy() const { return call_ != nullptr; }

    // The time limit of every call; zero (the default) stands for mdbReaderTimeLimit() of the
    // file's size. For tests.
    static void setTimeLimit(std::chrono::milliseconds limit);

private:
    // Runs the reader with these arguments after the call and the file; its messages, or why
    // there are none.
    platform::Result<MdbAnswer> run(const QStringList& arguments);

    QString path_;
    QStringList tables_;
    MdbReaderCall* call_ = nullptr;
    bool cancelled_ = false;
};

} // namespace books
