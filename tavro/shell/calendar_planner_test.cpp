// The planner's tools and windows as the main window offers them.

#include "books/entries/pim_view.h"
#include "core/job_table.h"
#include "planner/alarm_form.h"
#include "planner/events_today_form.h"
#include "planner/jubilora_form.h"
#include "planner/planner_view.h"
#include "planner/quick_entries.h"
#include "planner/task_list_form.h"
#include "planner/week_view_form.h"
#include "shell/main_window_fixture.h"
#include "testing/recording_printer.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace testing_support;

namespace {

// Runs the main window with a small address book and a printer that records its text. The test
// shares ownership of the printer with the window, so it can read what was printed after each
// command.
class CalendarPlannerTest : public MainWindowTest {
protected:
    std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();

    // The address file must exist before start(). Ann has two phone numbers and Acme Tools one,
    // which gives the quick entries both forms to write.
    void startWithEntries() {
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\nAcme Tools=Acme Tools\r\n"
                           "[Adams, Ann]\r\nTitle=Ms.\r\nFirst=Ann\r\nLast=Adams\r\n"
                           "Phone=555-0100\r\nWork=555-0199\r\n"
                           "[Acme Tools]\r\nCompany=Acme Tools\r\nPhone=555-0000\r\n");
        start();
        window->setPrinterFactory(
            [this] { return std::static_pointer_cast<platform::Printer>(printer); });
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString page() { return window->planner().plannerText(); }
    // The ASSERT leaves only this helper, not the calling test: on a missing or doubled name the
    // test runs on with the earlier selection.
    void select(const char* entry) {
        QListWidget* list = window->pim().entryList();
        const auto items = list->findItems(QString::fromLatin1(entry), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }
    // findChildren searches the whole tree below the window, so a second window of the same type
    // would raise the count to 2.
    template <typename W> int open() { return int(window->findChildren<W*>().size()); }
};

TEST_F(CalendarPlannerTest, QuickEntriesNameTheSelectedEntryAndBringThePlannerToTheFront) {
    startWithEntries();
    window->ShowView(Calendar::Pim);
    select("Adams, Ann");
    action("lunchmnu")->trigger();
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    // Title, first and last name come from the entry's own section, and the two numbers are joined
    // by "or".
    EXPECT_TRUE(page().endsWith("\r\nLunch with Ms.  Ann Adams 555-0100 or 555-0199"));
    select("Acme Tools");
    action("vismnu")->trigger();
    // Acme Tools has no Work number, so neither "or" nor a second number follows.
    EXPECT_TRUE(page().endsWith("\r\nVisit with Acme Tools 555-0000"));
    // The current item and the selection are separate in Qt, so both are cleared to leave no entry
    // for the next command to name.
    window->pim().entryList()->setCurrentItem(nullptr);
    window->pim().entryList()->clearSelection();
    action("Callmnu")->trigger();
    EXPECT_TRUE(page().endsWith("\r\nCall ")) << page().toStdString();
    // The pop-up menu holds the nine items, each writing its own quick entry.
    EXPECT_EQ(window->menus().menu(MenuItem::Chmenu)->actions().size(), 9);
    // Still with no entry selected, each item must add just a line break and its prefix to the
    // page as it stood before.
    for (const planner::QuickEntryItem& item : planner::quickEntryItems()) {
        SCOPED_TRACE(item.name);
        const QString before = page();
        action(item.name)->trigger();
        EXPECT_EQ(page(), before + "\r\n" + QString::fromLatin1(item.prefix));
    }
}

TEST_F(CalendarPlannerTest, InsertTimesFollowsTheTwentyFourHourClockItem) {
    startWithEntries();
    // Start 12 and End 13 give half-hour lines with both ends included: 12:00, 12:30 and 13:00.
    // The range crosses noon because only hours after 12 differ between the two clocks.
    ASSERT_TRUE(store.writeString(state.settingsFile(), "Time", "Start", "12"));
    ASSERT_TRUE(store.writeString(state.settingsFile(), "Time", "End", "13"));
    window->planner().setPlannerText(QStringLiteral("Dentist"));
    action("twentyfourhr")->setChecked(false);
    action("InsTimesmnu")->trigger();
    EXPECT_EQ(page(), "Dentist\r\n12 :00\r\n12 :30\r\n1 :00\r\n");
    // The page is set back first, as the inserted times are added after the text already there.
    window->planner().setPlannerText(QStringLiteral("Dentist"));
    action("twentyfourhr")->setChecked(true);
    action("InsTimesmnu")->trigger();
    EXPECT_EQ(page(), "Dentist\r\n12 :00\r\n12 :30\r\n13 :00\r\n");
}

TEST_F(CalendarPlannerTest, ThePrintButtonOfThePlannerViewPrintsThePage) {
    startWithEntries();
    window->planner().setPlannerText(QStringLiteral("Events of the Day:\r\nDentist"));
    window->buttons().button(ToolButtonId::TButton1)->click();
    // The recorder keeps the texts of earlier printouts, so one print gives a count of 1 here and
    // the menu's print below raises it to 2.
    EXPECT_EQ(printer->texts().filter("Dentist").size(), 1);
    EXPECT_EQ(printer->texts().filter("Page # 1 of 1").size(), 1);
    action("prntcal")->trigger();
    EXPECT_EQ(printer->texts().filter("Dentist").size(), 2);
    EXPECT_EQ(text("Label5"), "Tavelin");
    // While another job holds the printer the page waits for the user to ask again.
    const core::JobHandle other =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    // The handle `other` lives until the end of the test, so this print is refused: the count
    // stays at 2 and the status line carries the refusal.
    action("prntcal")->trigger();
    EXPECT_EQ(printer->texts().filter("Dentist").size(), 2);
    EXPECT_EQ(text("Label5"), core::jobs().refusalBy(core::Job::PrintJob));
}

TEST_F(CalendarPlannerTest, ThePurgeShowsTodayAndAsks) {
    startWithEntries();
    // A day is made of two parts, the page file and its line in the calendar file, and the purge
    // needs a day before today to work on.
    TempFolders::write(temp.program("JL041995.dat"), "[Text]\r\nText=old\r\n");
    ASSERT_TRUE(store.writeString(state.calendarFile(), "Tuesday, July 04, 1995", "File",
                                  "C:\\PLANNER\\JL041995.dat"));
    window->planner().calendar();
    action("purgemnu")->trigger();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, "Purge Data?");
    // The calendar file names the page under C:\PLANNER, yet the copy in the temporary program
    // folder is the one that must go.
    EXPECT_FALSE(QFile::exists(temp.program("JL041995.dat")));
    EXPECT_EQ(text("Label5"), "Tavelin");
}

TEST_F(CalendarPlannerTest, EachPlannerWindowOpensOnceAndTheEventsOfTodayOpenAtStartUp) {
    startWithEntries();
    // Nothing has been clicked yet, so this window can only come from start-up.
    EXPECT_EQ(open<planner::EventsTodayForm>(), 1);
    // Each pair below uses the menu item and then the tool button for the same window; a count of
    // 1 shows that the second command reused the first one's window.
    action("Weekview")->trigger();
    window->buttons().button(ToolButtonId::TButton29)->click();
    EXPECT_EQ(open<planner::WeekViewForm>(), 1);
    action("evmnu")->trigger();
    window->buttons().button(ToolButtonId::TButton33)->click();
    EXPECT_EQ(open<planner::JubiloraForm>(), 1);
    action("TaskList")->trigger();
    window->buttons().button(ToolButtonId::TButton28)->click();
    EXPECT_EQ(open<planner::TaskListForm>(), 1);
    action("alset")->trigger();
    window->buttons().button(ToolButtonId::TButton25)->click();
    EXPECT_EQ(open<planner::AlarmForm>(), 1);
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("Timer3"))->isActive());

    // The task list prints on the program's printer.
    auto* tasks = window->findChild<planner::TaskListForm*>();
    tasks->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Buy milk"));
    tasks->addTask();
    tasks->printTasks();
    EXPECT_EQ(printer->texts().filter("Buy milk").size(), 1);
    // The print job must have been given back by now, or later print commands would be refused.
    EXPECT_TRUE(core::jobs().idle());
}

} // namespace
