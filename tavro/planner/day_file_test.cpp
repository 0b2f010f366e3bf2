/*
 * Checks how a planner page gets into its file and back: the file name built from calendar
 * captions, the one-line form a page takes, and the write that stores a page with its index entry.
 * The first two tests run tables through plain string functions; the rest write through a
 * ProfileStore into temporary folders and look at the files, the page read back or the returned
 * status. Each of those tests makes its own folders and store, so none leans on what another left
 * behind.
 */
#include "planner/day_file.h"

#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using planner::DayFile;
using testing_support::TempFolders;

namespace {

// A name is a month code, the day out of the long date and the year without its leading blank: JL
// + 05 + 1995. The first two letters would give March and May the same code, and June and July
// too, so May is MY and July is JL. The year is not padded, hence Ja010.dat for year 0.
TEST(DayFileTest, NamesFollowTheCalendarCaptions) {
    const struct {
        const char* month;
        const char* longDate;
        const char* year;
        const char* name;
    } cases[] = {
        {"July", "Wednesday, July 05, 1995", " 1995", "JL051995.dat"},
        {"Jul", "Wednesday, July 05, 1995", "1995", "JL051995.dat"}, // at start-up
        {"May", "Friday, May 12, 1995", " 1995", "MY121995.dat"},
        {"March", "Wednesday, March 01, 1995", " 1995", "Ma011995.dat"},
        {"June", "Thursday, June 01, 1995", " 1995", "Ju011995.dat"},
        {"December", "Friday, December 31, 9000", "9000", "De319000.dat"},
        {"January", "Saturday, January 01, 0", "0", "Ja010.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayFile::fileName(QString::fromLatin1(c.month), QString::fromLatin1(c.longDate),
                                    QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.name))
            << c.longDate;
    }
}

// A CR LF becomes Chr$(13) between blanks and the lines around it are trimmed, while a lone LF
// becomes one blank. Text without a CR LF keeps its end blanks. Reading back leaves a blank before
// each CR LF, which the next storing trims, so the second trip gives the same line.
TEST(DayFileTest, StoredAndShownForms) {
    const struct {
        const char* page;   // CR LF text
        const char* stored; // one line
        const char* shown;  // read back
    } cases[] = {
        {"Meeting\r\nLunch", "Meeting Chr$(13) Lunch", "Meeting \r\nLunch"},
        {"  Call Bob  \r\n  noon", "Call Bob Chr$(13) noon", "Call Bob \r\nnoon"},
        {"Dentist\r\n", "Dentist Chr$(13) ", "Dentist \r\n"},
        {"a\r\n\r\nb", "a Chr$(13) Chr$(13) b", "a \r\n\r\nb"},
        {"ab\ncd", "ab cd", "ab cd"},
        {"x\r\ny\nz", "x Chr$(13) y z", "x \r\ny z"},
        {"  no break  ", "  no break  ", "  no break  "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString stored = DayFile::storedForm(QString::fromLatin1(c.page));
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.page;
        EXPECT_EQ(DayFile::shownForm(stored), QString::fromLatin1(c.shown)) << c.page;
        // A page read and stored again does not change.
        EXPECT_EQ(DayFile::storedForm(DayFile::shownForm(stored)), stored) << c.page;
    }
}

TEST(DayFileTest, WritesThePageAndItsIndexEntry) {
    TempFolders temp;
    platform::ProfileStore store;
    const QString path = temp.program(QStringLiteral("JL051995.dat"));
    const QString index = temp.program(QStringLiteral("CFILE.DAT"));

    EXPECT_FALSE(DayFile::read(store, path).has_value());
    ASSERT_TRUE(DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"),
                               QStringLiteral("Meeting\r\nLunch"))
                    .ok());
    EXPECT_EQ(TempFolders::read(path), QByteArray("[Text]\r\nText=Meeting Chr$(13) Lunch\r\n"));
    EXPECT_EQ(TempFolders::read(index),
              QByteArray("[Wednesday, July 05, 1995]\r\nFile=") + path.toUtf8() + "\r\n");
    EXPECT_EQ(DayFile::read(store, path), QStringLiteral("Meeting \r\nLunch"));

    // An emptied page is stored empty and reads as no page.
    ASSERT_TRUE(
        DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"), QString())
            .ok());
    EXPECT_FALSE(DayFile::read(store, path).has_value());

    // What the profile reader would take off comes back all the same.
    const struct {
        const char* page;
        const char* line; // in the file
        const char* read;
    } kept[] = {
        {"\"Carpe diem\"", "Text=\"\"Carpe diem\"\"", "\"Carpe diem\""},
        {"'a'\r\n'b'", "Text=\"'a' Chr$(13) 'b'\"", "'a' \r\n'b'"},
        {"\tIndented", "Text=\"\tIndented\"", "\tIndented"},
        {"  no break  ", "Text=  no break  ", "no break"}, // end blanks go, as they always did
    };
    // The reader takes off blanks and one pair of enclosing quotes, so a page that begins and ends
    // with a quote, or begins with a tab, is written inside an extra pair. The inner quotes then
    // survive.
    for (const auto& c : kept) {
        ASSERT_TRUE(DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"),
                                   QString::fromLatin1(c.page))
                        .ok());
        EXPECT_TRUE(TempFolders::read(path).contains(QByteArray(c.line) + "\r\n")) << c.page;
        EXPECT_EQ(DayFile::read(store, path), QString::fromLatin1(c.read)) << c.page;
    }

    // A long page is kept whole.
    const QString longPage = QString(40000, u'x') + QStringLiteral("\r\nend");
    ASSERT_TRUE(
        DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"), longPage)
            .ok());
    EXPECT_EQ(DayFile::read(store, path), QString(40000, u'x') + QStringLiteral(" \r\nend"));
}

TEST(DayFileTest, AFailedWriteSaysWhy) {
    TempFolders temp;
    platform::ProfileStore store;
    // Nothing makes the folder "gone", so the page has no place to go. The reason must not be
    // empty, because EventsTodayForm shows it to the user as it is.
    const QString missingFolder = temp.program(QStringLiteral("gone/JL051995.dat"));
    const platform::Status status =
        DayFile::write(store, missingFolder, temp.program(QStringLiteral("CFILE.DAT")),
                       QStringLiteral("Wednesday, July 05, 1995"), QStringLiteral("Lunch"));
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().isEmpty());
}

// A page and its index entry are stored together or the failure says the page is not saved:
// no page is left on disk that the index (and so the purge) does not know.
TEST(DayFileTest, APageIsNotStoredWithoutItsIndexEntry) {
    TempFolders temp;
    platform::ProfileStore store;
    const QString path = temp.program(QStringLiteral("JL051995.dat"));
    const QString index = temp.program(QStringLiteral("CFILE.DAT"));
    // A folder under the index's name makes the write fail whatever rights the account has; a
    // read-only file would not stop an administrator on every platform.
    QDir().mkpath(index); // the index cannot be written
    const platform::Status status = DayFile::write(
        store, path, index, QStringLiteral("Wednesday, July 05, 1995"), QStringLiteral("Lunch"));
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(QFile::exists(path));

    // A day whose index entry is in place already is stored while the index stays as it is.
    QDir().rmdir(index);
    ASSERT_TRUE(DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"),
                               QStringLiteral("Lunch"))
                    .ok());
    const QByteArray indexBefore = TempFolders::read(index);
    // With the index read-only, storing Dinner works only if the write leaves the index alone when
    // the day's entry is already there.
    QFile(index).setPermissions(QFileDevice::ReadOwner);
    EXPECT_TRUE(DayFile::write(store, path, index, QStringLiteral("Wednesday, July 05, 1995"),
                               QStringLiteral("Dinner"))
                    .ok());
    EXPECT_EQ(DayFile::read(store, path), QStringLiteral("Dinner"));
    EXPECT_EQ(TempFolders::read(index), indexBefore);
    // Windows does not delete read-only files, so the right to write is given back before the
    // temporary folder goes.
    QFile(index).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
