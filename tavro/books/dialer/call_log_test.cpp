/*
 * Checks the log line's exact bytes, that appending keeps what the file already holds, and that a
 * failed append names the path. The format test calls the static line() and needs no file; the
 * others append to files in temporary folders.
 */
#include "books/dialer/call_log.h"

#include "testing/test_support.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

using platform::CivilDate;
using platform::CivilDateTime;
using testing_support::TempFolders;

namespace {

TEST(CallLogTest, LineFormat) {
    // The desktop's language must not change the log.
    const QLocale saved;
    // German month names would show up in the December row ("Dez") if the format followed the
    // default locale. The default is shared by the whole process, so it is put back at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        CivilDateTime when;
        const char* number;
        const char* line;
    } cases[] = {
        {{{1995, 7, 5}, 14, 7, 9}, "(212) 555-1234", "05-Jul-95\t02:07 PM\t(212) 555-1234\r\n"},
        {{{2001, 12, 31}, 0, 5, 0}, "5551234", "31-Dec-01\t12:05 AM\t5551234\r\n"},
        {{{2024, 3, 1}, 12, 0, 0}, "9,555", "01-Mar-24\t12:00 PM\t9,555\r\n"},
        {{{1999, 1, 9}, 9, 30, 59}, "*70", "09-Jan-99\t09:30 AM\t*70\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallLog::line(c.when, QString::fromLatin1(c.number)), QByteArray(c.line))
            << c.line;
    QLocale::setDefault(saved);
}

TEST(CallLogTest, AppendsToWhatIsThere) {
    TempFolders temp;
    const QString path = temp.program(QStringLiteral("phonelog.txt"));
    // The second line stands for a user's note; both appends must land after it.
    TempFolders::write(path, "05-Jul-95\t02:07 PM\t555\r\nCalled back later.\r\n");
    const CallLog log(path);
    EXPECT_TRUE(log.append({{1995, 7, 6}, 8, 0, 0}, QStringLiteral("555-0100")).ok());
    EXPECT_TRUE(log.append({{1995, 7, 6}, 20, 15, 0}, QStringLiteral("555-0101")).ok());
    EXPECT_EQ(TempFolders::read(path),
              QByteArray("05-Jul-95\t02:07 PM\t555\r\nCalled back later.\r\n"
                         "06-Jul-95\t08:00 AM\t555-0100\r\n"
                         "06-Jul-95\t08:15 PM\t555-0101\r\n"));
}

TEST(CallLogTest, AFailedAppendSaysWhy) {
    TempFolders temp;
    const QString inMissingFolder = temp.program(QStringLiteral("gone/phonelog.txt"));
    const QString folder = temp.program(QStringLiteral("phonelog.txt"));
    // A folder at the log's own path cannot be opened as a file, while the other path fails
    // because its parent folder is missing.
    QDir().mkpath(folder);
    for (const QString& path : {inMissingFolder, folder}) {
        const platform::Status status =
            CallLog(path).append({{1995, 7, 6}, 8, 0, 0}, QStringLiteral("1"));
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
    }
}

} // namespace
