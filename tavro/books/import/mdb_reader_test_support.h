#pragma once

// What the tests of the database import share: the reader built with them, and shell scripts
// that play the reader.

#include "books/import/import_source.h"
#include "testing/test_support.h"

#include <QFile>
#include <QString>

namespace testing_support {

// Every test program that includes this finds the reader built with it, unless a test puts
// another in its place.
inline const bool mdbReaderChosen = [] {
    if (qEnvironmentVariableIsEmpty("TAVRO_MDB_READER"))
        qputenv("TAVRO_MDB_READER", TAVRO_MDB_READER_PROGRAM);
    return true;
}();

// Puts another program in the reader's place while it lives.
struct MdbReaderInPlace {
    explicit MdbReaderInPlace(const QString& program) {
        qputenv("TAVRO_MDB_READER", program.toUtf8());
    }
    ~MdbReaderInPlace() { qputenv("TAVRO_MDB_READER", TAVRO_MDB_READER_PROGRAM); }
};

// Sets the time limit of every reader call while it lives.
struct MdbTimeLimit {
    explicit MdbTimeLimit(std::chrono::milliseconds limit) {
        books::MdbDatabase::setTimeLimit(limit);
    }
    ~MdbTimeLimit() { books::MdbDatabase::setTimeLimit(std::chrono::milliseconds(0)); }
};

// A shell script in the program folder that plays the reader.
inline QString fakeMdbReader(const TempFolders& temp, const QByteArray& body) {
    const QString path = temp.program(QStringLiteral("fake-reader.sh"));
    TempFolders::write(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The process id that a fake reader wrote with `echo $$ > FILE`; 0 while there is none.
inline qint64 writtenPid(const QString& file) {
    return TempFolders::read(file).trimmed().toLongLong();
}

} // namespace testing_support
