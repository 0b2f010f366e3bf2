/*
 * Checks the alarm rules, the timer's ticks and the alarm dialog against real files in a temporary
 * folder. The timer tests call tick() by hand on a fixed clock, and hooks record each message and
 * beep instead of showing anything. The dialog tests build on the same fixture, so one test can
 * set an alarm in the dialog and let the timer ring it. Failing writes are brought about by a file
 * size limit held for one block.
 */
#include "planner/alarm_form.h"
#include "planner/alarm_timer.h"
#include "planner/alarms.h"

#include "core/app_state.h"
#include "planner/planner_dates.h"
#include "planner/planner_view.h"
#include "platform/clock.h"
#include "platform/profile_store.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;
using planner::AlarmFile;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

// A Wednesday; the index checks below spell out its long date, "Wednesday, July 05, 1995", so the
// two must change together.
const CivilDate july5{1995, 7, 5};

CivilDateTime at(int hour, int minute, int second, CivilDate date = july5) {
    return CivilDateTime{date, hour, minute, second};
}

TEST(AlarmTimes, AnAlarmIsDueFromTheSecondAfterItsMinuteBegins) {
    struct Case {
        const char* name;
        CivilDateTime now;
        bool due;
    };
    // The edges: equal to the second is not yet due, one second later is, blanks around the name
    // do not count, and 23:59 is not due at 00:00:30 because only the time of day is compared.
    const Case cases[] = {
        {"09:30:00", at(9, 30, 0), false},  {"09:30:00", at(9, 30, 1), true},
        {"09:30:00", at(9, 29, 59), false}, {" 09:30:00 ", at(9, 30, 1), true},
        {"09:30:00", at(14, 0, 0), true},   {"23:59:00", at(0, 0, 30), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmFile::isDue(QString::fromLatin1(c.name), c.now), c.due) << c.name;
    EXPECT_EQ(AlarmFile::timeText(9, 5), "09:05:00");
    EXPECT_EQ(AlarmFile::timeText(23, 59), "23:59:00");
}

// The alarm timer on an injected clock, with recorded boxes and beeps.
class AlarmTimerTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    platform::FixedClock clock{at(9, 0, 0)};
    // Declared after the store, the folders and the clock because it is built from them; members
    // are constructed in order of declaration and destroyed in reverse.
    planner::AlarmTimer timer{store, temp.folders, &clock};
    QStringList rung;
    QStringList failures;
    int beeps = 0;
    std::function<void()> duringBox; // what happens while an alarm's box is open

    AlarmTimerTest() {
        // Yielding does nothing here, so no events run during a tick. The box hook returns at
        // once, which the timer takes as the box being closed, unless a test hangs work on
        // duringBox.
        timer.setHooks({[] {}, [this] { ++beeps; },
                        [this](const QString& message) {
                            rung << message;
                            if (duringBox)
                                duringBox();
                        }});
        QObject::connect(&timer, &planner::AlarmTimer::failed,
                         [this](const QString& text) { failures << text; });
    }
    QString dayFile(CivilDate date = july5) const {
        return planner::dayFilePath(temp.folders, date);
    }
    // Writes the section straight to the store instead of through AlarmFile, so the tests also pin
    // down the file format. The assertion ends only this helper, not the test that called it.
    void setAlarm(const char* time, const char* message, CivilDate date = july5) {
        ASSERT_TRUE(store.writeString(dayFile(date), time, time, message));
    }
    // Reads the names from the file itself, in file order, so a check sees what is really stored.
    QStringList alarms(CivilDate date = july5) {
        QStringList names;
        for (const QString& s : store.sections(dayFile(date)))
            if (s.contains(u':'))
                names << s;
        return names;
    }
};

TEST_F(AlarmTimerTest, AnAlarmRingsFromTheSecondAfterItsMinuteAndIsThenDeleted) {
    setAlarm("09:30:00", "Call the bank");
    clock.set(at(9, 30, 0));
    timer.tick();
    EXPECT_TRUE(rung.isEmpty());
    clock.set(at(9, 30, 1));
    timer.tick();
    EXPECT_EQ(rung, QStringList({"Call the bank"}));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(alarms().isEmpty());
    // The clock has not moved, so the alarm would still be due; it stays silent because its
    // section is gone.
    timer.tick();
    EXPECT_EQ(rung.size(), 1);
    EXPECT_EQ(timer.timer()->interval(), 25000);
}

TEST_F(AlarmTimerTest, AlarmsDueAtStartRingOneAfterTheOtherInFileOrder) {
    setAlarm("09:15:00", "second in time, first in the file");
    setAlarm("09:00:00", "first in time");
    setAlarm("11:00:00", "later");
    // By 10:00:00 both 09:15 and 09:00 have passed and 11:00 has not, so two boxes appear in the
    // order of writing and one alarm stays in the file.
    clock.set(at(10, 0, 0));
    timer.tick();
    EXPECT_EQ(rung, QStringList({"second in time, first in the file", "first in time"}));
    EXPECT_EQ(alarms(), QStringList({"11:00:00"}));
}

TEST_F(AlarmTimerTest, AfterMidnightYesterdaysAlarmNeverRings) {
    setAlarm("23:59:00", "yesterday");
    clock.set(at(0, 0, 30, CivilDate{1995, 7, 6}));
    timer.tick();
    // By time alone 23:59:00 would now be due, being before 23:59:30; it stays silent because it
    // lies in the file of July 5 and the tick looks at that of July 6.
    clock.set(at(23, 59, 30, CivilDate{1995, 7, 6}));
    timer.tick();
    EXPECT_TRUE(rung.isEmpty());
    EXPECT_EQ(alarms(), QStringList({"23:59:00"}));
    // The new day's file and its index entry are there.
    EXPECT_EQ(store.readString(dayFile(CivilDate{1995, 7, 6}), "Start", "Text1"), "Start");
}

TEST_F(AlarmTimerTest, ATickNeverRunsInsideAnotherSoAnOpenBoxIsNotShownTwice) {
    setAlarm("08:00:00", "once");
    int nested = 0;
    // The inner tick comes while the outer one waits for the box. Were it to run, the alarm, not
    // yet deleted, would ring again and nested would pass 1.
    duringBox = [&] {
        ++nested;
        EXPECT_TRUE(timer.ticking());
        timer.tick(); // the timer fires while the box is open
    };
    timer.tick();
    EXPECT_EQ(rung, QStringList({"once"}));
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(timer.ticking());
}

TEST_F(AlarmTimerTest, AnAlarmThatCannotBeDeletedRingsOncePerRunAndTheFailureIsSaidOnce) {
    setAlarm("08:00:00", "stuck");
    // This tick also writes the day's index entry and start mark, so under the limit below the
    // deletion is the change left to fail.
    timer.tick(); // rings, and is deleted
    ASSERT_EQ(rung.size(), 1);
    setAlarm("08:30:00", "read-only");
    rung.clear();
    {
        FileSizeLimit full(8); // every write that changes a file fails
        timer.tick();
        timer.tick();
        timer.tick();
    }
    EXPECT_EQ(rung, QStringList({"read-only"}));
    EXPECT_EQ(failures.size(), 1);
    // The alarm is still in the file after three ticks, yet rang in only one of them: the timer
    // remembers it, not the file.
    EXPECT_EQ(alarms(), QStringList({"08:30:00"}));
}

TEST_F(AlarmTimerTest, TheTicksWritesOnAReadOnlyFolderAreSaidOnceUntilTheyWorkAgain) {
    {
        FileSizeLimit full(8);
        // Four ticks fail and one message is expected, since the failure is repeated only after
        // writes have worked.
        for (int i = 0; i < 4; ++i)
            timer.tick();
    }
    EXPECT_EQ(failures.size(), 1);
    timer.tick(); // the writes work: the next failure is said again
    EXPECT_EQ(failures.size(), 1);
    // On July 5 the entry and the mark are already written, which would leave nothing to change
    // and so nothing to fail. July 6 needs both anew, and its two failing ticks add one message,
    // making two.
    clock.set(at(9, 0, 0, CivilDate{1995, 7, 6})); // a new day, whose files are new
    {
        FileSizeLimit full(8);
        timer.tick();
        timer.tick();
    }
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(AlarmTimerTest, TheIndexEntryIsTheSameSectionThePlannerFilesTheDayUnder) {
    AppState state;
    state.folders = temp.folders;
    ClockAt programClock(at(9, 0, 0));
    PlannerView planner(state, store);
    planner.loadTodaysPage();
    timer.tick();
    const QString index = planner::calendarFilePath(temp.folders);
    // A single section after both the planner and the timer have run shows that they agree on the
    // date text; the next check shows that they agree on the path.
    EXPECT_EQ(store.sections(index), QStringList({"Wednesday, July 05, 1995"}));
    EXPECT_EQ(store.readString(index, "Wednesday, July 05, 1995", "File"), planner.DayFilePath());
}

// The dialog, on its own clock.
class AlarmDialogTest : public AlarmTimerTest {
protected:
    std::unique_ptr<planner::AlarmForm> open(CivilDateTime when) {
        // The clock is set before the dialog is built, because the dialog takes its starting time
        // from it.
        clock.set(when);
        auto dialog = std::make_unique<planner::AlarmForm>(store, temp.folders, &clock);
        // The unique_ptr owns the dialog; if closing deleted it too, it would be destroyed twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    // Finds a child by object name and type together; a name that belongs to another type of
    // widget counts as not found.
    template <typename T> T* control(QWidget* dialog, const char* name) {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(AlarmDialogTest, LoadsTheTimeOfDayAndTodaysAlarmsInFileOrder) {
    setAlarm("11:00:00", "b");
    setAlarm("10:00:00", "a");
    auto dialog = open(at(7, 4, 0));
    EXPECT_EQ(dialog->windowTitle(), "Alarms...");
    EXPECT_EQ(control<QLabel>(dialog.get(), "Label1")->text(), "07");
    EXPECT_EQ(control<QLabel>(dialog.get(), "Label2")->text(), "04");
    EXPECT_EQ(control<QScrollBar>(dialog.get(), "VScroll1")->value(), 7);
    EXPECT_EQ(dialog->times(), QStringList({"11:00:00", "10:00:00"}));
    EXPECT_EQ(dialog->message(), "Alarm triggered");
    // No alarm was added through the dialog and no tick ran, so opening it is enough to write the
    // index entry.
    EXPECT_EQ(store.readString(planner::calendarFilePath(temp.folders), "Wednesday, July 05, 1995",
                               "File"),
              dayFile());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AlarmDialogTest, AddChangeStoresTheShownTimeAndAnEarlierTimeRingsAtTheNextTick) {
    auto dialog = open(at(14, 0, 0));
    // Only checks the padding of the shown time; 09:05 is never stored, so it does not appear in
    // the lists below.
    dialog->setTime(9, 5);
    EXPECT_EQ(dialog->timeToSet(), "09:05:00");
    dialog->setTime(9, 30);
    dialog->setMessage("Call the bank");
    dialog->addOrChange();
    dialog->setMessage("Call the bank again");
    dialog->addOrChange();
    // One section with the second message; the list shows the time twice until reopened.
    EXPECT_EQ(dialog->times(), QStringList({"09:30:00", "09:30:00"}));
    EXPECT_EQ(alarms(), QStringList({"09:30:00"}));
    // The clock still stands at 14:00:00, so 09:30:00 is already past and rings at once, with the
    // message that replaced the first.
    timer.tick();
    EXPECT_EQ(rung, QStringList({"Call the bank again"}));
}

TEST_F(AlarmDialogTest, AChosenTimeShowsItsMessageAndRemoveTakesItOrElseTheFirst) {
    setAlarm("10:00:00", "first");
    setAlarm("12:15:00", "second");
    setAlarm("13:00:00", "third");
    auto dialog = open(at(8, 0, 0));
    // Rows count from 0, so this is 12:15:00, and the minute scroll bar must follow to 15.
    dialog->chooseTime(1);
    EXPECT_EQ(dialog->message(), "second");
    EXPECT_EQ(dialog->timeToSet(), "12:15:00");
    EXPECT_EQ(control<QScrollBar>(dialog.get(), "VScroll2")->value(), 15);
    dialog->removeAlarm();
    EXPECT_EQ(dialog->times(), QStringList({"10:00:00", "13:00:00"}));
    EXPECT_EQ(dialog->message(), "");
    // With nothing selected, removal falls back to the first row, here 10:00:00.
    control<QListWidget>(dialog.get(), "List1")->clearSelection();
    dialog->removeAlarm();
    EXPECT_EQ(dialog->times(), QStringList({"13:00:00"}));
    EXPECT_EQ(alarms(), QStringList({"13:00:00"}));
    dialog->removeAlarm();
    dialog->removeAlarm(); // an empty list: nothing happens
    EXPECT_TRUE(dialog->times().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AlarmDialogTest, WritesThatFailAreSaidAndTheListShowsOnlyWhatIsStored) {
    // Stored before the limit applies, so there is something whose removal can fail.
    setAlarm("10:00:00", "kept");
    auto dialog = open(at(8, 0, 0));
    {
        FileSizeLimit full(8);
        dialog->removeAlarm();
        EXPECT_EQ(dialog->times(), QStringList({"10:00:00"}));
        dialog->setTime(11, 0);
        dialog->addOrChange();
        // The list keeps 10:00:00 after the failed removal and does not gain 11:00:00 after the
        // failed store, so it still matches the file.
        EXPECT_EQ(dialog->times(), QStringList({"10:00:00"}));
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("The alarm could not be removed."));
    EXPECT_TRUE(boxes.shown[1].text.startsWith("The alarm could not be set."));
    EXPECT_EQ(alarms(), QStringList({"10:00:00"}));
}

} // namespace
