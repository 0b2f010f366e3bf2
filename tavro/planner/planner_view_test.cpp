/*
 * Drives a real PlannerView and its month calendar with clicks and keys, then checks the labels,
 * the page text and the files written to a temporary program folder. The fixture's start() fixes
 * the clock, builds the window and follows the start-up order: today's page first, then the
 * calendar drawn from the date that page set. The tests follow the page through typing, moving
 * between days, months and years, failed stores and an old data folder. Since the folder outlives
 * each start(), a second start in the same test finds the files of the first.
 */
#include "planner/planner_view.h"

#include "core/app_state.h"
#include "core/controls.h"
#include "planner/month_calendar_view.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace testing_support;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

// The planner view and its calendar in a window of their own, started as the main window
// starts them.
class PlannerTest : public ::testing::Test {
protected:
    // Members are destroyed from last to first, so the window and its view go before the state,
    // store and folder they refer to.
    TempFolders temp;
    // The view writes through this store and the checks read through it too.
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    std::unique_ptr<ClockAt> clock;
    std::unique_ptr<QWidget> window;
    PlannerView* planner = nullptr;
    int plannerViewWanted = 0; // how often the view asked to come to the front
    QString lastStatus;        // what the view last put into the status line

    // Starts on that day (at half past nine).
    void start(CivilDate today = CivilDate{1995, 7, 5}) {
        // The old window goes first, while its clock still stands. The clock is then ended before
        // the new one is made; plain assignment would build the new ClockAt while the old one
        // still existed.
        window.reset();
        clock.reset();
        clock = std::make_unique<ClockAt>(CivilDateTime{today, 9, 30, 0});
        // Must be set before the view loads a page, since the paths of the day files and of their
        // index come from these folders.
        state.folders = temp.folders;
        window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(window.get());
        planner = new PlannerView(state, store);
        // The layout gives the window ownership of the view, so this pointer is good only until
        // the next start().
        row->addWidget(planner);
        row->addWidget(planner->calendar());
        // The main window makes the calendar's arrows; plain ones stand in for them here.
        QList<QToolButton*> arrows;
        for (const char* name : {"Command4", "Command5", "Command6", "Command7"})
            arrows.append(named<QToolButton>(name));
        planner->calendar()->placeArrows(arrows);
        // Connected before the first page is loaded, so a failure to store during start-up reaches
        // lastStatus as well.
        QObject::connect(planner, &PlannerView::plannerViewWanted, [this] { ++plannerViewWanted; });
        QObject::connect(planner, &PlannerView::statusChanged,
                         [this](const QString& text) { lastStatus = text; });
        // Sets the shown date in the state to the clock's today. The calendar calls after it read
        // that date, so the order matters.
        planner->loadTodaysPage();
        planner->calendar()->SetCalendarMonth();
        planner->calendar()->FillMonthGrid();
        window->show();
        planner->calendar()->focusDay(today.day);
    }

    // A missing control is reported by its name and null is returned; a test that goes on to use
    // the pointer itself must assert it first.
    template <typename T = QWidget> T* control(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const char* label) { return control<QLabel>(QString::fromLatin1(label))->text(); }
    QPlainTextEdit* text1() { return control<QPlainTextEdit>(QStringLiteral("Text1")); }
    QPushButton* day(int index) { return control<QPushButton>(controlName("DAYs", index)); }
    void click(const char* name) { control<QAbstractButton>(QString::fromLatin1(name))->click(); }
    // Clicks the day button showing that day of the month.
    void clickDay(int dayOfMonth) {
        // The grid has 42 buttons, six weeks of seven days. A caption is a blank and the number,
        // and buttons outside the month have none, so the match is on the text and not on the
        // index.
        for (int i = 0; i < 42; ++i) {
            if (day(i)->text() == u' ' + QString::number(dayOfMonth)) {
                day(i)->click();
                return;
            }
        }
        ADD_FAILURE() << "no button for day " << dayOfMonth;
    }
    // The caption of the focused day button: the day shown.
    QString focusedDay() {
        auto* button = qobject_cast<QPushButton*>(window->focusWidget());
        return button ? button->text() : QString();
    }
    // The backquote is the answer when file or key is missing, which keeps "never stored" apart
    // from a page stored empty.
    QString storedPage(const QString& name) {
        return store.readString(temp.program(name), QStringLiteral("Text"), QStringLiteral("Text"),
                                QStringLiteral("`"));
    }
    // The index has one section per long date, whose File key holds the full path of that day's
    // file.
    QString indexEntry(const QString& longDate) {
        return store.readString(temp.program(QStringLiteral("CFILE.DAT")), longDate,
                                QStringLiteral("File"));
    }
};

TEST_F(PlannerTest, StartUpShowsAndStoresTodaysPage) {
    start(CivilDate{1995, 7, 5});
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Today's Events:"));
    EXPECT_EQ(text("TextMonth"), QStringLiteral("July"));
    EXPECT_EQ(text("Yr"), QStringLiteral(" 1995"));
    EXPECT_EQ(text("Mnth"), QStringLiteral(" 7"));
    EXPECT_EQ(text("Label1"), QStringLiteral("Wednesday, July 05, 1995"));
    EXPECT_EQ(text("Label3"), QStringLiteral(" 7/5/95"));
    // 1 July 1995 was a Saturday, so the first lies on button 6 and day n on button n + 5: the
    // 31st on 36, today's 5th on 10. The buttons before 6 and after 36 stay empty and disabled.
    EXPECT_EQ(day(6)->text(), QStringLiteral(" 1"));
    EXPECT_EQ(day(36)->text(), QStringLiteral(" 31"));
    for (int i : {0, 5, 37, 41}) {
        EXPECT_TRUE(day(i)->text().isEmpty()) << i;
        EXPECT_FALSE(day(i)->isEnabled()) << i;
    }
    EXPECT_EQ(window->focusWidget(), day(10));
    EXPECT_EQ(state.plannerDate.day, 5);
    // Showing the opening text already counts as a change from the empty box, so the day file and
    // its index entry exist before anything is typed.
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("Today's Events:"));
    EXPECT_EQ(indexEntry(QStringLiteral("Wednesday, July 05, 1995")),
              temp.program(QStringLiteral("JL051995.dat")));
}

TEST_F(PlannerTest, TypedLinesAreStoredWithTheMarker) {
    start();
    text1()->selectAll();
    QTest::keyClick(text1(), Qt::Key_Delete);
    QTest::keyClicks(text1(), QStringLiteral("Meeting"));
    QTest::keyClick(text1(), Qt::Key_Return);
    QTest::keyClicks(text1(), QStringLiteral("Lunch"));
    // A page is kept on one line of the file, with each line break written as the marker between
    // two blanks.
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("Meeting Chr$(13) Lunch"));
    EXPECT_EQ(planner->plannerText(), QStringLiteral("Meeting\r\nLunch"));

    // Shown again: the line keeps the blank before the marker.
    clickDay(6);
    clickDay(5);
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Meeting \nLunch"));
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("Meeting Chr$(13) Lunch"));
}

TEST_F(PlannerTest, AnEmptiedPageDoesNotComeBack) {
    start();
    text1()->selectAll();
    QTest::keyClick(text1(), Qt::Key_Delete);
    // An empty string and not the backquote: the page was stored, and stored empty.
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QString());
    clickDay(6);
    clickDay(5);
    // A day stored empty is shown like a day without a page, with the opening text and not the
    // deleted one.
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Events of the Day:"));
}

TEST_F(PlannerTest, TheSameTextAgainIsNoChange) {
    start();
    // With the file gone, any store would bring it back, so its absence afterwards proves that
    // neither call stored. The box does report a change for the same text; the view compares it
    // with the text last seen.
    QFile::remove(temp.program(QStringLiteral("JL051995.dat")));
    text1()->setPlainText(QStringLiteral("Today's Events:"));
    planner->setPlannerText(QStringLiteral("Today's Events:"));
    EXPECT_FALSE(QFile::exists(temp.program(QStringLiteral("JL051995.dat"))));
    // A text set on the box by others is stored like a typed one.
    text1()->setPlainText(QStringLiteral("Call\nBob"));
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("Call Chr$(13) Bob"));
}

TEST_F(PlannerTest, ADayWithoutADayFileGetsOne) {
    start();
    clickDay(12);
    EXPECT_EQ(state.plannerDate.day, 12);
    EXPECT_EQ(text("Label1"), QStringLiteral("Wednesday, July 12, 1995"));
    // After a click the short date carries the blank of the day's caption, " 12"; at start-up the
    // day stands without one.
    EXPECT_EQ(text("Label3"), QStringLiteral(" 7/ 12/95"));
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Events of the Day:"));
    // The opening text differs from the page shown before, so merely visiting the day stores it
    // and enters it in the index.
    EXPECT_EQ(storedPage(QStringLiteral("JL121995.dat")), QStringLiteral("Events of the Day:"));
    EXPECT_EQ(indexEntry(QStringLiteral("Wednesday, July 12, 1995")),
              temp.program(QStringLiteral("JL121995.dat")));
}

TEST_F(PlannerTest, AMonthButtonKeepsTheDayWhereTheMonthAllows) {
    TempFolders::write(temp.program(QStringLiteral("Ap301995.dat")),
                       "[Text]\r\nText=Taxes Chr$(13) Bank\r\n");
    start(CivilDate{1995, 3, 31});
    // Month buttons count from 0, so 3 is April. It has no 31st, so the day drops to the 30th,
    // whose file was written above.
    control<QPushButton>(controlName("Command3", 3))->click();
    EXPECT_EQ(state.plannerDate.day, 30);
    EXPECT_EQ(text("TextMonth"), QStringLiteral("April"));
    EXPECT_EQ(text("Label1"), QStringLiteral("Sunday, April 30, 1995"));
    EXPECT_EQ(text("Label3"), QStringLiteral(" 4/ 30/95"));
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Taxes \nBank"));
    EXPECT_EQ(focusedDay(), QStringLiteral(" 30"));
}

TEST_F(PlannerTest, ArrowsMoveTheShownDay) {
    const struct {
        CivilDate today;
        std::vector<const char*> arrows;
        const char* year;
        const char* longDate;
        int currentDay;
    } cases[] = {
        {{1995, 1, 31}, {"Command4"}, " 1995", "Tuesday, February 28, 1995", 28},
        {{1995, 12, 15}, {"Command4"}, " 1996", "Monday, January 15, 1996", 15},
        {{1996, 1, 15}, {"Command5"}, " 1995", "Friday, December 15, 1995", 15},
        {{1996, 2, 29}, {"Command6"}, " 1997", "Friday, February 28, 1997", 28},
        {{1995, 7, 5}, {"Command7"}, " 1994", "Tuesday, July 05, 1994", 5},
        // The limits: the year arrows stop at 9000 and 0, the month arrows with them.
        {{8999, 12, 15},
         {"Command6", "Command6", "Command4"},
         " 9000",
         "Monday, December 15, 9000",
         15},
        {{1, 1, 15}, {"Command7", "Command7", "Command5"}, " 0", "Saturday, January 15, 0", 15},
    };
    for (const auto& c : cases) {
        // Each case starts afresh on its own date, as the moves change the shared state.
        start(c.today);
        for (const char* arrow : c.arrows)
            click(arrow);
        EXPECT_EQ(text("Yr"), QString::fromLatin1(c.year)) << c.longDate;
        EXPECT_EQ(text("Label1"), QString::fromLatin1(c.longDate));
        EXPECT_EQ(state.plannerDate.day, c.currentDay) << c.longDate;
        EXPECT_EQ(focusedDay(), u' ' + QString::number(c.currentDay)) << c.longDate;
    }
}

TEST_F(PlannerTest, AMoveAlwaysEndsOnADayOfTheMonth) {
    start();
    // Written straight into the state to give the move a day no month has: 0 is raised to 1, and
    // 40 is cut to February's 28.
    state.plannerDate.day = 0;
    click("Command4");
    EXPECT_EQ(state.plannerDate.day, 1);
    EXPECT_EQ(focusedDay(), QStringLiteral(" 1"));
    state.plannerDate.day = 40;
    control<QPushButton>(controlName("Command3", 1))->click();
    EXPECT_EQ(state.plannerDate.day, 28);
    EXPECT_EQ(text("Label1"), QStringLiteral("Tuesday, February 28, 1995"));
}

TEST_F(PlannerTest, YearArrowsShowTheLimitsWithoutABlank) {
    // A year arrow that reaches a limit shows the year without the leading blank. In the arrow
    // table above a month arrow comes last, and the year is shown as " 9000" again.
    start(CivilDate{8999, 6, 1});
    click("Command6");
    EXPECT_EQ(text("Yr"), QStringLiteral("9000"));
    click("Command6");
    EXPECT_EQ(text("Yr"), QStringLiteral("9000"));
    EXPECT_EQ(text("Label1"), QStringLiteral("Sunday, June 01, 9000"));
    EXPECT_EQ(storedPage(QStringLiteral("Ju019000.dat")), QStringLiteral("Events of the Day:"));
    start(CivilDate{1, 6, 1});
    click("Command7");
    EXPECT_EQ(text("Yr"), QStringLiteral("0"));
    EXPECT_EQ(text("Label3"), QStringLiteral(" 6/ 1/0"));
    // The year is not padded in a file name: code Ju, day 01 and year 0 make Ju010.dat.
    EXPECT_EQ(storedPage(QStringLiteral("Ju010.dat")), QStringLiteral("Events of the Day:"));
}

TEST_F(PlannerTest, TodayComesBackAndKeepsTodaysDay) {
    start(CivilDate{1995, 7, 5});
    clickDay(20);
    click("Command5");
    // Clicking a day also asks for the planner view, so the count is cleared to measure the Today
    // button alone.
    plannerViewWanted = 0;
    click("Command1");
    EXPECT_EQ(plannerViewWanted, 1);
    EXPECT_EQ(text("Label1"), QStringLiteral("Wednesday, July 05, 1995"));
    EXPECT_EQ(text("Label3"), QStringLiteral(" 7/5/95"));
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Today's Events:"));
    EXPECT_EQ(window->focusWidget(), day(10));
    // The next month opens on the 5th, which shows that going back to today replaced the 20th
    // chosen earlier and did not just redraw the labels.
    click("Command4");
    EXPECT_EQ(text("Label1"), QStringLiteral("Saturday, August 05, 1995"));
}

TEST_F(PlannerTest, ALongPageIsShownAndStoredWhole) {
    const QByteArray longPage = QByteArray(40000, 'x') + " Chr$(13) end";
    TempFolders::write(temp.program(QStringLiteral("JL051995.dat")),
                       "[Text]\r\nText=" + longPage + "\r\n");
    start();
    // The marker and its blanks become a blank and a line feed, and "end" adds three letters: 5
    // characters after the 40000.
    EXPECT_EQ(text1()->toPlainText().size(), 40000 + 5);
    QTest::keyClick(text1(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text1(), QStringLiteral("!"));
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QString::fromLatin1(longPage + "!"));
}

TEST_F(PlannerTest, AFailedStoreSaysSoAndKeepsTheText) {
    // A folder where the day file should be: it cannot be written.
    QDir(temp.folders.program).mkdir(QStringLiteral("JL051995.dat"));
    start();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(u"The planner page could not be saved."));
    // Typing on while the disk refuses: no box per keystroke, the status line says it, and
    // nothing typed is lost.
    QTest::keyClicks(text1(), QStringLiteral("xy"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(lastStatus, QStringLiteral("The planner page could not be saved."));
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("xyToday's Events:"));
    // Once the page can be written the next change stores all of it.
    QDir(temp.folders.program).rmdir(QStringLiteral("JL051995.dat"));
    // The store writes the whole page and not just the last change, so one key is enough to save
    // the letters typed during the failure.
    QTest::keyClicks(text1(), QStringLiteral("z"));
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("xyzToday's Events:"));
    EXPECT_EQ(lastStatus, QStringLiteral("The planner page is saved."));
    EXPECT_EQ(boxes.shown.size(), 1u);
    // A new failure after a success is told again, once.
    QFile::remove(temp.program(QStringLiteral("JL051995.dat")));
    QDir(temp.folders.program).mkdir(QStringLiteral("JL051995.dat"));
    // The success cleared the mark that the failure was told. Of these two keys the first brings a
    // box and the second none.
    QTest::keyClicks(text1(), QStringLiteral("12"));
    EXPECT_EQ(boxes.shown.size(), 2u);
    // Another day and back: the text that could not be stored is still there.
    clickDay(6);
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Events of the Day:"));
    clickDay(5);
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("xyz12Today's Events:"));
    QDir(temp.folders.program).rmdir(QStringLiteral("JL051995.dat"));
    // With the folder gone, leaving and coming back shows the kept text once more, and showing it
    // stores it, this time into a real file.
    clickDay(6);
    clickDay(5);
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("xyz12Today's Events:"));
    EXPECT_EQ(storedPage(QStringLiteral("JL051995.dat")), QStringLiteral("xyz12Today's Events:"));
}

TEST_F(PlannerTest, AnOldDataFolderShowsItsPages) {
    // Copied before start(), which reads today's page at once. The old files keep their own
    // spelling, such as jl051995.DAT.
    for (const QString& name : QDir(QStringLiteral(TAVRO_PLANNER_TESTDATA "/old_folder"))
                                   .entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QStringLiteral(TAVRO_PLANNER_TESTDATA "/old_folder/") + name,
                    temp.program(name));
    start(CivilDate{1995, 7, 5});
    EXPECT_EQ(planner->plannerText(), QStringLiteral("Café at\u00a0noon \r\nCall Bob"));
    QTest::keyClick(text1(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text1(), QStringLiteral("!"));
    // The page goes back into the file of that day, whatever its spelling, its no-break space
    // and the alarms kept.
    EXPECT_EQ(TempFolders::read(temp.program(QStringLiteral("jl051995.DAT"))),
              TempFolders::read(QStringLiteral(TAVRO_PLANNER_TESTDATA "/expected/jl051995.DAT")));
    // The page must go into the file that was found, not into a second one with the usual
    // spelling. This check relies on a file system where names differing only in case are
    // different files.
    EXPECT_FALSE(QFile::exists(temp.program(QStringLiteral("JL051995.dat"))));
    EXPECT_EQ(indexEntry(QStringLiteral("Wednesday, July 05, 1995")),
              temp.program(QStringLiteral("jl051995.DAT")));

    control<QPushButton>(controlName("Command3", 3))->click();
    clickDay(30);
    EXPECT_EQ(text1()->toPlainText(), QStringLiteral("Taxes \nBank £ 20"));
}

TEST_F(PlannerTest, DayButtonsNameTheirDaysAndEmptyOnesNone) {
    start(CivilDate{1995, 7, 5});
    MonthCalendarView* calendar = planner->calendar();
    // The index is the button's place in the grid, not its day: with 1 July on button 6, button 12
    // shows the 7th. A widget that is no day button gives -1.
    EXPECT_EQ(calendar->dayButtonIndex(day(12)), 12);
    EXPECT_EQ(calendar->dayButtonIndex(text1()), -1);
    plannerViewWanted = 0;
    // 1 July 1995 was a Saturday: the first six buttons are empty.
    EXPECT_FALSE(calendar->clickDay(0));
    // Past the last button, which is 41. A refused click neither calls the planner view forward
    // nor changes the shown day.
    EXPECT_FALSE(calendar->clickDay(42));
    EXPECT_EQ(plannerViewWanted, 0);
    EXPECT_EQ(state.plannerDate.day, 5);
    EXPECT_TRUE(calendar->clickDay(12));
    EXPECT_EQ(plannerViewWanted, 1);
    EXPECT_EQ(state.plannerDate.day, 7);
    EXPECT_EQ(text("Label1"), QStringLiteral("Friday, July 07, 1995"));
}

// Other parts of the program and the tests know the view's controls by these names.
TEST_F(PlannerTest, ControlsCarryTheirNames) {
    // The four arrows among these controls come from start(), not from the view.
    start();
    const std::pair<const char*, const char*> controls[] = {{"Label1", "QLabel"},
                                                            {"Label6", "QLabel"},
                                                            {"Label7", "QLabel"},
                                                            {"Text1", "QPlainTextEdit"},
                                                            {"Command1", "QPushButton"},
                                                            {"TextMonth", "QLabel"},
                                                            {"Yr", "QLabel"},
                                                            {"Mnth", "QLabel"},
                                                            {"Label3", "QLabel"},
                                                            {"Command4", "QToolButton"},
                                                            {"Command5", "QToolButton"},
                                                            {"Command6", "QToolButton"},
                                                            {"Command7", "QToolButton"}};
    for (const auto& [name, type] : controls) {
        QWidget* w = control(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // Asks for the class or one derived from it, since Text1 is built as the program's own
        // text box on top of QPlainTextEdit.
        EXPECT_TRUE(w->inherits(type)) << name;
    }
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(planner->calendar()->dayButtonIndex(day(i)), i);
    for (int m = 0; m < 12; ++m)
        EXPECT_NE(control<QPushButton>(controlName("Command3", m)), nullptr) << m;
    // These labels are numbered from 7 to 13, not from 0 as the day and month buttons are.
    for (int h = 7; h <= 13; ++h)
        EXPECT_NE(control<QLabel>(controlName("Label2", h)), nullptr) << h;
}

} // namespace
