/*
 * Checks which events are announced for a given day and what the window does with the result. The
 * earlier tests call announceEvents on a temporary events.dat and look at the returned page; the
 * later ones set the clock, build an EventsTodayForm and look at its rows, the fake planner, the
 * day files, the printout or the message boxes. The clock has to be set before a form is built,
 * because the constructor already loads. Events go in through EventsFile::add except where a test
 * needs keys that are not dates.
 */
#include "planner/day_file.h"
#include "planner/events_today_form.h"
#include "planner/jubilora_events.h"
#include "planner/planner_dates.h"
#include "planner/recording_printer_test_support.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using planner::EventsFile;
using planner::EventsTodayForm;
using planner::ShownPage;
using platform::CivilDate;
using testing_support::ClockAt;
using testing_support::MessageBoxes;
using testing_support::TempFolders;

namespace {

// Google Test makes a new fixture for each test, so folders, store and recorded message boxes
// start empty.
class EventsTodayTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
    // event.
    void add(const char* month, const char* day, const QString& description) {
        EventsFile events(store, EventsFile::pathIn(temp.folders));
        ASSERT_TRUE(events.add(QString::fromLatin1(month), QString::fromLatin1(day), description));
    }
    platform::Result<planner::TodaysEvents> announce(const CivilDate& today, const QString& page) {
        EventsFile events(store, EventsFile::pathIn(temp.folders));
        return planner::announceEvents(events, today, page);
    }
    std::optional<QString> dayPage(const CivilDate& date) {
        return planner::DayFile::read(store, planner::dayFilePath(temp.folders, date));
    }

    // The planner view as Form8 sees it: a day and its page, stored when it is set.
    struct Planner {
        CivilDate shown;
        QString page;
        int stores = 0;
        // The functions hold this, so a Planner must outlive the forms that got its access.
        ShownPage access() {
            return {[this] { return shown; }, [this] { return page; },
                    [this](const QString& p) {
                        page = p;
                        ++stores;
                    }};
        }
    };

    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
};

TEST_F(EventsTodayTest, AnnouncesTheNextThreeDays) {
    // A on 5 July stored before B on 3 July; today is 2 July.
    add("July", "05", QStringLiteral("A"));
    add("July", "03", QStringLiteral("B"));
    const auto found = announce({1996, 7, 2}, QStringLiteral("Today's Events:"));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->today.isEmpty());
    // Lines are put in front as keys are read: first "In 3 days: A", then "In 1 day: B" before it.
    // The order comes from the file, not from the dates.
    EXPECT_EQ(found->page, QStringLiteral("In 1 day: B\r\nIn 3 days: A\r\nToday's Events:"));
    EXPECT_TRUE(found->changed);

    // A second time the page holds the lines already.
    const auto again = announce({1996, 7, 2}, found->page);
    EXPECT_EQ(again->page, found->page);
    EXPECT_FALSE(again->changed);

    // The day after, A is two days ahead.
    EXPECT_EQ(announce({1996, 7, 3}, QString())->page,
              QStringLiteral("Today: B\r\nIn 2 days: A\r\n"));
}

TEST_F(EventsTodayTest, WhichDatesAreAnnounced) {
    // Today is 2 July 1996, and 0 to 3 days ahead counts. june 02 has today's day number but lies
    // 30 days back, and JULY shows that the case of the month does not matter.
    const struct {
        const char* month;
        const char* day;
        const char* line; // nullptr: none
    } cases[] = {
        {"July", "02", "Today: E"},     {"July", "03", "In 1 day: E"},
        {"July", "04", "In 2 days: E"}, {"July", "05", "In 3 days: E"},
        {"July", "06", nullptr},        {"July", "01", nullptr},
        {"june", "02", nullptr},        {"JULY", "03", "In 1 day: E"},
        {"August", "01", nullptr},
    };
    for (const auto& c : cases) {
        // Folders of its own for each case, or events of earlier cases would be announced as well.
        TempFolders fresh;
        EventsFile events(store, EventsFile::pathIn(fresh.folders));
        ASSERT_TRUE(events.add(QString::fromLatin1(c.month), QString::fromLatin1(c.day),
                               QStringLiteral("E")));
        const auto found = planner::announceEvents(events, {1996, 7, 2}, QStringLiteral("x"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->page, c.line ? QString::fromLatin1(c.line) + QStringLiteral("\r\nx")
                                      : QStringLiteral("x"))
            << c.month << c.day;
    }
}

TEST_F(EventsTodayTest, TheNextYearIsNotAnnounced) {
    add("January", "01", QStringLiteral("New Year"));
    add("January", "02", QStringLiteral("Second"));
    // A key holds no year and gets today's: on 30 December 1996, January 01 means 1 January 1996,
    // 364 days back.
    EXPECT_EQ(announce({1996, 12, 30}, QStringLiteral("x"))->page, QStringLiteral("x"));
}

TEST_F(EventsTodayTest, KeysThatAreNoDatesArePassedOver) {
    // X is too short to hold a month, Garbage and July3x do not end in two digits, Smarch is no
    // month, and 1997 has no 29 February. Garbage has an event, so its line would turn up if the
    // key were let through. The count under Number must not show up as an event either.
    TempFolders::write(EventsFile::pathIn(temp.folders),
                       "[Events]\r\nFebruary29=February29\r\nGarbage=Garbage\r\nX=X\r\n"
                       "Smarch03=Smarch03\r\nJuly3x=July3x\r\nJuly04=July04\r\n"
                       "[February29]\r\nLeap=Leap\r\nNumber= 1\r\n"
                       "[Garbage]\r\nG=G\r\n[July04]\r\nIndependence=Independence\r\n");
    const auto found = announce({1997, 7, 2}, QString());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->page, QStringLiteral("In 2 days: Independence\r\n"));
    // In a leap year, 29 February is a day like any other.
    EXPECT_EQ(announce({1996, 2, 27}, QString())->page, QStringLiteral("In 2 days: Leap\r\n"));
}

TEST_F(EventsTodayTest, TodaysEventsAreListedAndAnnounced) {
    add("July", "05", QStringLiteral("Birthday"));
    add("July", "05", QStringLiteral("Anniversary"));
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    Planner planner{{1995, 7, 5}, QStringLiteral("Today's Events:")};
    EventsTodayForm form(store, temp.folders, planner.access());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Events for Today:"));
    EXPECT_EQ(form.lines(),
              (QStringList{QStringLiteral("Birthday"), QStringLiteral("Anniversary")}));
    // The list keeps the order of the file, while the page has it reversed because each new line
    // goes in front.
    EXPECT_EQ(planner.page,
              QStringLiteral("Today: Anniversary\r\nToday: Birthday\r\nToday's Events:"));
    EXPECT_EQ(planner.stores, 1); // one assignment
    EXPECT_TRUE(boxes.shown.empty());

    // Opened again the same day: nothing more.
    EventsTodayForm again(store, temp.folders, planner.access());
    // The first form put its lines into planner.page, which the second one searches before adding.
    EXPECT_EQ(planner.stores, 1);
}

TEST_F(EventsTodayTest, WritesIntoTodaysFileWhileAnotherDayIsShown) {
    add("July", "06", QStringLiteral("Dentist"));
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    ASSERT_TRUE(planner::DayFile::write(store, planner::dayFilePath(temp.folders, {1995, 7, 5}),
                                        planner::calendarFilePath(temp.folders),
                                        planner::longDate({1995, 7, 5}),
                                        QStringLiteral("Lunch with Ann")));
    Planner planner{{1995, 8, 1}, QStringLiteral("The page of 1 August")};
    EventsTodayForm form(store, temp.folders, planner.access());
    EXPECT_EQ(form.lines(), QStringList{QStringLiteral("No Events Today.")});
    EXPECT_EQ(planner.page, QStringLiteral("The page of 1 August")); // the page shown is left alone
    EXPECT_EQ(planner.stores, 0);
    // The blank after Dentist comes from the stored form of a line break. A later search for the
    // line still matches, because it looks for the line without its break.
    EXPECT_EQ(dayPage({1995, 7, 5}), QStringLiteral("In 1 day: Dentist \r\nLunch with Ann"));
    EXPECT_FALSE(dayPage({1995, 8, 1}));
    EXPECT_EQ(store.readString(planner::calendarFilePath(temp.folders),
                               QStringLiteral("Wednesday, July 05, 1995"), QStringLiteral("File")),
              planner::dayFilePath(temp.folders, {1995, 7, 5}));

    // Today without a page of its own gets the page the planner would show for it.
    ClockAt tomorrow({{1995, 7, 4}, 9, 0, 0});
    EventsTodayForm earlier(store, temp.folders, planner.access());
    // From 4 July the event is two days ahead. That day has no file yet, so the line goes before
    // the text shown for an empty day.
    EXPECT_EQ(dayPage({1995, 7, 4}), QStringLiteral("In 2 days: Dentist \r\nEvents of the Day:"));

    // Opened again: the file holds the line already.
    const QByteArray before = TempFolders::read(planner::dayFilePath(temp.folders, {1995, 7, 5}));
    ClockAt back({{1995, 7, 5}, 9, 0, 0});
    EventsTodayForm again(store, temp.folders, planner.access());
    EXPECT_EQ(TempFolders::read(planner::dayFilePath(temp.folders, {1995, 7, 5})), before);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EventsTodayTest, NoFileNoEvents) {
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    Planner planner{{1995, 7, 5}, QStringLiteral("Today's Events:")};
    EventsTodayForm form(store, temp.folders, planner.access());
    EXPECT_EQ(form.lines(), QStringList{QStringLiteral("No Events Today.")});
    EXPECT_EQ(planner.stores, 0);
    EXPECT_TRUE(boxes.shown.empty());
    // Looking for events must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(EventsFile::pathIn(temp.folders)));
}

TEST_F(EventsTodayTest, AFileThatCannotBeReadIsSaidOnce) {
    // A folder in the place of the file makes it unreadable.
    ASSERT_TRUE(QDir(temp.folders.program).mkdir(QStringLiteral("events.dat")));
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    Planner planner{{1995, 7, 5}, QStringLiteral("Today's Events:")};
    EventsTodayForm form(store, temp.folders, planner.access());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("events.dat")));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Events for Today:"));
    EXPECT_EQ(form.lines(), QStringList{QStringLiteral("No Events Today.")});
    EXPECT_EQ(planner.stores, 0);
}

TEST_F(EventsTodayTest, PrintsTheList) {
    // The blanks are dropped when the event is stored, so Party is printed without them.
    add("July", "05", QStringLiteral("  Party  "));
    ClockAt clock({{1996, 7, 5}, 9, 0, 0});
    Planner planner{{1996, 7, 5}, QString()};
    EventsTodayForm form(store, temp.folders, planner.access());
    testing_support::RecordingPrinter printer;
    form.setPrinter(printer.factory());
    form.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& doc = *printer.documents[0];
    EXPECT_EQ(doc.documentsEnded, 1);
    ASSERT_EQ(doc.texts.size(), 2u);
    EXPECT_EQ(doc.texts[0].text, QStringLiteral("Events and Occasions for July 05, 1996"));
    EXPECT_EQ(doc.texts[0].font, (planner::PrintFont{QString(), 13, true}));
    EXPECT_EQ(doc.texts[1].text, QStringLiteral("Party"));
    // A 13 point line at 1.2 line spacing is 15.6 points or about 0.217 inch; with the skip of 0.3
    // the second line starts at about 0.517.
    EXPECT_DOUBLE_EQ(doc.texts[1].y, 13 * 1.2 / 72 + 0.3);
}

TEST_F(EventsTodayTest, JubiloraOpensTheEditor) {
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    // No planner functions are given, so the form works with the day file alone.
    EventsTodayForm form(store, temp.folders, {});
    QSignalSpy spy(&form, &EventsTodayForm::jubiloraRequested);
    form.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
