/*
 * Checks the purge at three levels: how section names and file values are read, what Purge::run
 * does to a temporary program folder, and how the whole command asks, reports and returns. The
 * PurgeTest fixture writes an index whose sections hold different kinds of file values, and its
 * tests then compare the files and sections that remain. Today is passed in as a fixed date, so
 * the results do not depend on the day of the run.
 */
#include "planner/purge.h"

#include "planner/purge_command.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

using namespace testing_support;
using planner::Purge;
using platform::CivilDate;

namespace {

// Runs the test under a German locale, for the program and for the C library.
struct GermanLocale {
    // These initialisers run before the constructor body, so they hold the state from before the
    // switch. The result of setlocale is copied into a string because a later setlocale call may
    // overwrite the buffer it points to.
    QLocale saved = QLocale();
    std::string savedC = std::setlocale(LC_ALL, nullptr);
    QByteArray savedEnv = qgetenv("LC_ALL");
    GermanLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        qputenv("LC_ALL", "de_DE.UTF-8");
        // On a system without this locale setlocale changes nothing, and the test goes on with
        // just the Qt default and the environment variable switched.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~GermanLocale() {
        QLocale::setDefault(saved);
        // A null array means the variable was not set at all, which differs from set but empty, so
        // it is removed again instead of being written back as an empty value.
        if (savedEnv.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", savedEnv);
        std::setlocale(LC_ALL, savedC.c_str());
    }
};

TEST(PurgeDates, SectionNamesAreReadAsDatesWithEnglishNamesOnly) {
    GermanLocale german;
    struct Case {
        const char* name;
        std::optional<CivilDate> date;
    };
    // The accepted rows cover full and short month names, a day with and without a leading zero,
    // and the year 0001. Among the refused ones are a day the month does not have (February 30), a
    // missing second comma and a year of five digits.
    const Case cases[] = {
        {"Wednesday, July 05, 1995", CivilDate{1995, 7, 5}},
        {"Sunday, December 31, 1995", CivilDate{1995, 12, 31}},
        {"Monday, Jan 1, 1996", CivilDate{1996, 1, 1}},
        {"Saturday, January 01, 0001", CivilDate{1, 1, 1}},
        // The host's month names are no dates here, nor are the switch sections.
        {"Mittwoch, Juli 05, 1995", std::nullopt},
        {"Picture", std::nullopt},
        {"Start", std::nullopt},
        {"Clock", std::nullopt},
        {"Monday, February 30, 1995", std::nullopt},
        {"Monday, July 5 1995", std::nullopt},
        {"Monday, July 05, 19950", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Purge::sectionDate(QString::fromLatin1(c.name)), c.date) << c.name;
}

TEST(PurgeDates, OnlyTheDayFileNameOfTheSectionsOwnDateIsAccepted) {
    const CivilDate july4{1995, 7, 4};
    // An empty accepted text means that the value is refused.
    struct Case {
        const char* value;
        const char* accepted;
    };
    // The folder in front of the name is dropped, with backslashes or slashes, and so are outer
    // blanks. Letter case does not matter for the match but is kept in the result, as
    // "jl041995.DAT" shows. A value whose last part is ".." is refused even though a fitting name
    // stands before it.
    const Case cases[] = {
        {"C:\\PLANNER\\JL041995.dat", "JL041995.dat"},
        {"/home/someone/.local/share/tavro/jl041995.DAT", "jl041995.DAT"},
        {"  JL041995.dat  ", "JL041995.dat"},
        {"C:\\PLANNER\\JL051995.dat", ""}, // another day's file
        {"C:\\PLANNER\\ZEMI.INI", ""},
        {"C:\\PLANNER\\ANAMES.DAT", ""},
        {"..", ""},
        {"..\\..\\JL041995.dat\\..", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Purge::acceptedFileName(QString::fromLatin1(c.value), july4),
                  QString::fromLatin1(c.accepted))
            << c.value;
}

// A program folder of an old installation: index entries with Windows paths, entries naming
// other files, a missing day file, and the pages of yesterday, today and tomorrow.
class PurgeTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    QString outside; // a folder beside the program folder
    const CivilDate today{1995, 7, 5};

    PurgeTest() {
        outside = temp.root.path() + QStringLiteral("/outside");
        QDir().mkpath(outside);
        QByteArray index = "[Picture]\r\nPicture=C:\\PLANNER\\ME.BMP\r\n[Clock]\r\nClock=YES\r\n";
        auto day = [&](const char* section, const char* value) {
            index += QByteArray("[") + section + "]\r\nFile=" + value + "\r\n";
        };
        day("Tuesday, July 04, 1995", "C:\\PLANNER\\JL041995.dat");   // yesterday
        day("Wednesday, July 05, 1995", "C:\\PLANNER\\JL051995.dat"); // today
        day("Thursday, July 06, 1995", "C:\\PLANNER\\JL061995.dat");  // tomorrow
        // JL031995.dat exists both here and in the program folder, so the tests can tell which of
        // the two a purge deletes when the index names the outside one.
        day("Monday, July 03, 1995", (outside + "/JL031995.dat").toUtf8().constData());
        day("Sunday, July 02, 1995", "..\\outside\\victim.txt");
        day("Saturday, July 01, 1995", "C:\\PLANNER\\ZEMI.INI");
        day("Friday, June 30, 1995", "C:\\PLANNER\\ANAMES.DAT");
        day("Thursday, June 29, 1995", "C:\\PLANNER\\Ju291995.dat"); // file already gone
        day("Wednesday, June 28, 1995", "");
        index += "[Tips]\r\nTips=NO\r\n";
        TempFolders::write(temp.program("CFILE.DAT"), index);
        // Ju271995.dat gets a file but no index section, while June 29 has a section but no file,
        // so index and folder disagree in both directions.
        for (const char* name : {"JL041995.dat", "JL051995.dat", "JL061995.dat", "JL031995.dat",
                                 "ZEMI.INI", "ANAMES.DAT", "Ju271995.dat"})
            TempFolders::write(temp.program(QString::fromLatin1(name)), "[Text]\r\nText=x\r\n");
        TempFolders::write(outside + "/JL031995.dat", "[Text]\r\nText=theirs\r\n");
        TempFolders::write(outside + "/victim.txt", "keep me");
    }

    bool exists(const QString& path) const { return QFile::exists(path); }
    QStringList sections() { return store.sections(temp.program("CFILE.DAT")); }
};

TEST_F(PurgeTest, DeletesOnlyThePastDayFilesOfTheProgramFolderAndTheirIndexSections) {
    // The section names are English, so the same days must be found while the host's month names
    // are German.
    GermanLocale german;
    const planner::PurgeResult result = Purge::run(store, temp.folders, today);
    EXPECT_TRUE(result.finished) << result.error.toStdString();
    EXPECT_TRUE(result.filesNotDeleted.isEmpty());

    // Yesterday's page and July 3 (named by another folder's path) go from the program folder.
    EXPECT_FALSE(exists(temp.program("JL041995.dat")));
    EXPECT_FALSE(exists(temp.program("JL031995.dat")));
    // Today and later stay; so does every file that is no day file of its section's date,
    // a file of another folder, and a day file without an index section.
    for (const char* name :
         {"JL051995.dat", "JL061995.dat", "ZEMI.INI", "ANAMES.DAT", "Ju271995.dat"})
        EXPECT_TRUE(exists(temp.program(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(exists(outside + "/JL031995.dat"));
    EXPECT_TRUE(exists(outside + "/victim.txt"));

    // The fixture's index has no Start section; the run adds it at the end, and the sections that
    // stay keep their order.
    EXPECT_EQ(sections(), QStringList({"Picture", "Clock", "Wednesday, July 05, 1995",
                                       "Thursday, July 06, 1995", "Tips", "Start"}));
    // Seven sections are dated before July 5: June 28, 29 and 30, and July 1 to 4. They count as
    // purged even where no file was deleted, as with the refused ZEMI.INI or the empty value.
    EXPECT_EQ(result.daysPurged, 7);
    EXPECT_EQ(store.readString(temp.program("CFILE.DAT"), "Start", "Text1"), "Start");
}

TEST_F(PurgeTest, ADayFileThatCannotBeDeletedIsNamedAndKeepsItsSectionForTheNextPurge) {
    // A folder in the day file's place cannot be removed as a file, whoever runs the test.
    QFile::remove(temp.program("JL041995.dat"));
    // The folder takes the exact name that the July 4 section leads to, so the purge accepts the
    // name and then fails at the deletion.
    QDir().mkpath(temp.program("JL041995.dat"));
    std::vector<QString> statuses;
    int showToday = 0;
    const planner::PurgeCommandHooks hooks{[&] { ++showToday; },
                                           [&](const QString& s) { statuses.push_back(s); }};
    EXPECT_TRUE(planner::purgeBeforeToday(nullptr, store, temp.folders, today, hooks));

    EXPECT_EQ(showToday, 1);
    ASSERT_EQ(boxes.shown.size(), 2u); // the question, then one message
    EXPECT_EQ(boxes.shown[0].title, "Purge Data?");
    EXPECT_TRUE(boxes.shown[1].text.contains("JL041995.dat"));
    EXPECT_EQ(boxes.shown[1].text.count("JL041995.dat"), 1);
    EXPECT_TRUE(sections().contains("Tuesday, July 04, 1995"));
    // One failed day does not hold up the others: July 3 comes after July 4 in the index and is
    // still purged.
    EXPECT_FALSE(sections().contains("Monday, July 03, 1995"));
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), QStringLiteral("Finished...")), 0);
    // The last text must be the plain title again, so that no progress text stays on the status
    // line after a failure.
    EXPECT_EQ(statuses.back(), "Tavelin");

    // Once the file can go, the next purge takes the day.
    QDir().rmdir(temp.program("JL041995.dat"));
    // Both records are emptied so that the checks below see just the second run.
    boxes.shown.clear();
    statuses.clear();
    EXPECT_TRUE(planner::purgeBeforeToday(nullptr, store, temp.folders, today, hooks));
    EXPECT_FALSE(sections().contains("Tuesday, July 04, 1995"));
    // Only the question is shown this time, because a purge without problems ends without a second
    // box.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), QStringLiteral("Finished...")),
              statuses.end());
    EXPECT_EQ(statuses.front(), "Purging Data, Please Wait...");
    EXPECT_EQ(statuses.back(), "Tavelin");
}

TEST_F(PurgeTest, AnsweringNoChangesNothingButTheCalendar) {
    boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::No; };
    // The whole file is compared byte by byte, because even a purge that found no past day would
    // have added the Start section.
    const QByteArray before = TempFolders::read(temp.program("CFILE.DAT"));
    int showToday = 0;
    // The status hook is left empty here, and the calendar hook must still run once, since today
    // is shown before the question is asked.
    EXPECT_FALSE(
        planner::purgeBeforeToday(nullptr, store, temp.folders, today, {[&] { ++showToday; }, {}}));
    EXPECT_EQ(showToday, 1);
    EXPECT_EQ(TempFolders::read(temp.program("CFILE.DAT")), before);
    EXPECT_TRUE(exists(temp.program("JL041995.dat")));
}

TEST(PurgeRun, ANewIndexHoldsOnlyTheStartMarkAndLastYearGoesOnNewYearsDay) {
    TempFolders temp;
    platform::ProfileStore store;
    // There is no index file yet, so this first run has to create it.
    EXPECT_TRUE(Purge::run(store, temp.folders, CivilDate{1996, 1, 1}).finished);
    EXPECT_EQ(TempFolders::read(temp.program("CFILE.DAT")), "[Start]\r\nText1=Start\r\n");

    // December 31 is the day directly before the given today, so the comparison has to take the
    // year into account and not just month and day.
    ASSERT_TRUE(store.writeString(temp.program("CFILE.DAT"), "Sunday, December 31, 1995", "File",
                                  temp.program("De311995.dat")));
    TempFolders::write(temp.program("De311995.dat"), "[Text]\r\nText=x\r\n");
    EXPECT_TRUE(Purge::run(store, temp.folders, CivilDate{1996, 1, 1}).finished);
    EXPECT_FALSE(QFile::exists(temp.program("De311995.dat")));
    EXPECT_EQ(store.sections(temp.program("CFILE.DAT")), QStringList({"Start"}));
}

TEST(PurgeRun, AnIndexThatCannotBeWrittenStopsThePurgeBeforeAnythingIsDeleted) {
    TempFolders temp;
    platform::ProfileStore store;
    // A folder in the index's place: nothing can be written there, whoever runs the test.
    QDir().mkpath(temp.program("CFILE.DAT"));
    const planner::PurgeResult result = Purge::run(store, temp.folders, CivilDate{1996, 1, 1});
    EXPECT_FALSE(result.finished);
    // The command puts this text after "The purge could not be finished: ", so an empty one would
    // leave the user without a reason.
    EXPECT_FALSE(result.error.isEmpty());
}

} // namespace
