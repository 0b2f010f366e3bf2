/*
 * Checks quick entries and inserted times mainly through PlannerView, so that a case covers the
 * reading of the letter or settings file, the text on the page and the stored day file together.
 * The fixture fixes the clock, writes the address entries and opens the page, and each case resets
 * the page text before it acts. The menu list and the full twelve-hour column are checked directly
 * on the functions that make them.
 */
#include "planner/quick_entries.h"

#include "core/app_state.h"
#include "planner/day_file.h"
#include "planner/planner_view.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace testing_support;
using planner::QuickEntry;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

// The planner view on 5 July 1995, with a letter file holding a person and a company.
class QuickEntryTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    ClockAt clock{CivilDateTime{CivilDate{1995, 7, 5}, 9, 30, 0}};
    // The view is built in the constructor body, after the folders, the letter file path and the
    // entries are in place. Being declared after state and store, it is also destroyed before
    // them.
    std::unique_ptr<PlannerView> planner;
    bool twentyFour = false;

    QuickEntryTest() {
        state.folders = temp.folders;
        state.LetterFilePath = temp.program(QStringLiteral("SNAMES.DAT"));
        // The entries differ in what they lack: John has both names, a title and both numbers,
        // Jane has no title, Joe no numbers, and Acme Tools no personal names, which brings in its
        // company.
        entry("Smith, John", {{"Title", "Mr."},
                              {"First", "John"},
                              {"Last", "Smith"},
                              {"Phone", "555-1234"},
                              {"Work", "555-9876"}});
        entry("Smith, Jane",
              {{"First", "Jane"}, {"Last", "Smith"}, {"Phone", "555-1234"}, {"Work", "555-9876"}});
        entry("Smith, Joe", {{"Title", "Mr."}, {"First", "Joe"}, {"Last", "Smith"}});
        entry("Acme Tools", {{"Company", "Acme Tools"}, {"Phone", "555-0000"}});
        planner = std::make_unique<PlannerView>(state, store);
        // The function reads the member at each call, so a test changes the clock form by
        // assigning twentyFour, without building another view.
        planner->setTwentyFourHourClock([this] { return twentyFour; });
        planner->loadTodaysPage();
        planner->setPlannerText(QStringLiteral("Events of the Day:"));
    }

    // ASSERT_TRUE needs a function that returns void, so the constructor could not use it
    // directly. A failure leaves this helper only, and the caller goes on.
    void entry(const char* section, std::initializer_list<std::pair<const char*, const char*>> f) {
        for (const auto& [key, value] : f)
            ASSERT_TRUE(store.writeString(state.LetterFilePath, QString::fromUtf8(section),
                                          QString::fromLatin1(key), QString::fromUtf8(value)));
    }
    // The page after "Events of the Day:" and its line break.
    QString added() const {
        // The cut is made by length alone, so the page must still begin with that heading and its
        // line break.
        return planner->plannerText().mid(QStringLiteral("Events of the Day:\r\n").size());
    }
    QString stored() {
        // A day file that gives no page reads as empty text here, which then fails the comparison
        // with the expected page.
        return planner::DayFile::read(store, planner->DayFilePath()).value_or(QString());
    }
    // What the day file gives back of a page (a blank stays before each line break).
    static QString readBack(const QString& page) {
        return planner::DayFile::shownForm(planner::DayFile::storedForm(page));
    }
    // The hours are stored as text, so a case can hold blanks, a minus sign or a number far beyond
    // the day.
    void setHours(const char* start, const char* end) {
        ASSERT_TRUE(store.writeString(state.settingsFile(), "Time", "Start", start));
        ASSERT_TRUE(store.writeString(state.settingsFile(), "Time", "End", end));
    }
};

TEST_F(QuickEntryTest, EachItemNamesTheSelectedEntryAsTheMenuSaysAndTheLineIsStored) {
    struct Case {
        QuickEntry item;
        const char* entry;
        const char* line;
    };
    // The double blanks are expected. The title is followed by two, and Call puts one after the
    // first name in addition to the one before the last name. An entry without further fields
    // keeps the blank at the end of its prefix.
    const Case cases[] = {
        {QuickEntry::Lunch, "Smith, John", "Lunch with Mr.  John Smith 555-1234 or 555-9876"},
        {QuickEntry::Call, "Smith, John", "Call Mr.  John  Smith 555-1234 or 555-9876"},
        {QuickEntry::Other, "Smith, John", "Mr.  John Smith 555-1234 or 555-9876"},
        {QuickEntry::Meeting, "Smith, Jane", "Meeting with Jane Smith 555-1234 or 555-9876"},
        {QuickEntry::Meeting, "Smith, Joe", "Meeting with Mr.  Joe Smith"},
        {QuickEntry::Visit, "Acme Tools", "Visit with Acme Tools 555-0000"},
        {QuickEntry::ScheduleMeeting, "Acme Tools", "Schedule meeting with Acme Tools 555-0000"},
        // No entry selected, or one the letter file does not have: the prefix alone.
        {QuickEntry::Dinner, "", "Dinner with "},
        {QuickEntry::Appointment, "Nobody, Here", "Appointment with "},
        {QuickEntry::Go, "", "Go with "},
    };
    for (const Case& c : cases) {
        // Quick entries append to the page, so without this reset a case would also see the lines
        // of the cases before it.
        planner->setPlannerText(QStringLiteral("Events of the Day:"));
        planner->addQuickEntry(c.item, QString::fromUtf8(c.entry));
        EXPECT_EQ(added(), QString::fromUtf8(c.line)) << c.entry;
        EXPECT_EQ(stored(), readBack(planner->plannerText())) << c.entry;
    }
}

TEST_F(QuickEntryTest, TheMenuItemsAreTheNineOfTheQuickEntryMenuInOrder) {
    QStringList names;
    for (const auto& item : planner::quickEntryItems())
        names << QString::fromLatin1(item.name);
    EXPECT_EQ(names, QStringList({"schedmnu", "meetmnu", "Callmnu", "lunchmnu", "dinmnu", "aptmnu",
                                  "vismnu", "gomnu", "othmnu"}));
}

TEST_F(QuickEntryTest, InsertTimesFollowsTheClockSwitchAndTheStoredHours) {
    struct Case {
        const char* start;
        const char* end;
        bool twentyFour;
        QStringList lines;
    };
    const QStringList eightToFive = {"8 :00",  "8 :30",  "9 :00",  "9 :30",  "10 :00",
                                     "10 :30", "11 :00", "11 :30", "12 :00", "12 :30",
                                     "1 :00",  "1 :30",  "2 :00",  "2 :30",  "3 :00",
                                     "3 :30",  "4 :00",  "4 :30",  "5 :00"};
    // Hours 8 to 17 give ten full hours and nine halves, 19 lines, because the last hour has no
    // half; the twelve-hour list above has the same length.
    QStringList eightToSeventeen;
    for (int h = 8; h <= 17; ++h) {
        eightToSeventeen << QString::number(h) + " :00";
        if (h < 17)
            eightToSeventeen << QString::number(h) + " :30";
    }
    // The hours pass through slotHour's limits first: "-5" becomes 0 and "100000" becomes 23.
    // "1e300" also becomes 23, which the twelve-hour form writes as 11.
    const Case cases[] = {
        {"8", "17", false, eightToFive},
        {" 8", "17 ", true, eightToSeventeen},
        // Missing hours read as 0: one slot.
        {"", "", false, {"12 :00"}},
        {"", "", true, {"0 :00"}},
        // End below Start: only the line break.
        {"17", "8", false, {}},
        // Hours beyond the day are kept within it, so the column ends at 23.
        {"22", "100000", true, {"22 :00", "22 :30", "23 :00"}},
        {"-5", "0", true, {"0 :00"}},
        {"1e300", "1e300", false, {"11 :00"}},
    };
    for (const Case& c : cases) {
        setHours(c.start, c.end);
        twentyFour = c.twentyFour;
        planner->setPlannerText(QStringLiteral("Dentist"));
        planner->InsertTimes();
        // The line break comes before the first slot, so the page grows by it even when there are
        // no slots.
        QString expected = QStringLiteral("Dentist\r\n");
        for (const QString& slot : c.lines)
            expected += slot + QStringLiteral("\r\n");
        EXPECT_EQ(planner->plannerText(), expected) << c.start << "-" << c.end;
        EXPECT_EQ(stored(), readBack(expected)) << c.start << "-" << c.end;
    }
}

TEST(InsertTimes, TwelveHourFormRunsThroughMiddayAndMidnight) {
    const QStringList pieces = planner::insertTimesPieces(0, 23, false);
    EXPECT_EQ(pieces.first(), QStringLiteral("\r\n"));
    // Piece 0 is the line break and each hour then takes two pieces, so hour 0 starts at index 1
    // and hour 1 at index 3. The total is one line break, 24 full hours and 23 halves, 48 pieces.
    EXPECT_EQ(pieces.at(1), QStringLiteral("12 :00\r\n"));
    EXPECT_EQ(pieces.at(3), QStringLiteral("1 :00\r\n"));
    EXPECT_EQ(pieces.last(), QStringLiteral("11 :00\r\n"));
    // One slot per line, each one a change of its own.
    EXPECT_EQ(pieces.size(), 1 + 24 + 23);
    EXPECT_EQ(planner::insertTimesPieces(0, 23, true).last(), QStringLiteral("23 :00\r\n"));
}

} // namespace
