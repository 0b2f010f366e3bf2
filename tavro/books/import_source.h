#pragma once

// Where imported address records come from: a delimited text file whose first line names its
// fields, or a table of an Access database (.MDB), read through mdbtools' libmdb.

#include "platform/result.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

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

// An Access database opened for reading.
class MdbDatabase {
public:
    // Fails when the file cannot be opened or is no database libmdb can read.
    static platform::Result<std::unique_ptr<MdbDatabase>> open(const QString& path);
    ~MdbDatabase();
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    // The tables, in the database's order, without those whose name begins with "MS" in any
    // letter case (the database's own system tables).
    QStringList tables() const;
    // A table's field names in the table's order.
    platform::Result<QStringList> columns(const QString& table);
    // The table's records; the source keeps the database open while it lives. Only the fields
    // at the positions in `wanted` are read (all when it is empty); the others read as empty,
    // which spares converting values nobody asked for.
    platform::Result<std::unique_ptr<RecordSource>> records(const QString& table,
                                                            const QList<int>& wanted = {});

    struct Handle;

private:
    explicit MdbDatabase(std::shared_ptr<Handle> handle);
    std::shared_ptr<Handle> handle_;
};

} // namespace books
