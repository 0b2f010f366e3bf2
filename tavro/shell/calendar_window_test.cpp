/*
 * Runs the whole main window in a temporary program folder and checks it from the outside:
 * captions, visibility, focus, message boxes, and the bytes that reach a modem. A test writes the
 * data files it needs, calls start() to build and show the window, then drives controls found by
 * object name and reads the result back from the controls, the shared `state` or the recorded
 * `boxes.shown`. Files and settings have to be in place before start(), because start-up reads
 * them. A test that starts several times over changed files also clears the store's cache first,
 * and handlers for message boxes raised during start-up are set before it.
 */
#include "books/dialer/dialer_view.h"
#include "books/entries/pim_view.h"
#include "core/controls.h"
#include "platform/profile_store.h"
#include "platform/serial_port_test_support.h"
#include "platform/steady_wait.h"
#include "shell/calendar_window.h"
#include "shell/editor_module.h"
#include "shell/main_window_fixture.h"
#include "shell/setup_dialog.h"
#include "shell/switches_module.h"
#include "shell/tool_tips.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_support;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

class CalendarTest : public MainWindowTest {
protected:
    // Finds a menu command by its object name. The result is null when no action has that name,
    // and callers use it unchecked, so call it after start() and with a name that exists in the
    // menu tree.
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
};

TEST_F(CalendarTest, FirstStartInAnEmptyFolder) {
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelin"));
    EXPECT_TRUE(window->isVisible());
    // Book 1 is the book of a fresh start; the view tests below rely on it when they expect
    // Label18 rather than Label19.
    EXPECT_EQ(state.CurrentBook, 1);
    EXPECT_EQ(control<QListWidget>(QStringLiteral("List1"))->count(), 0);
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("Today's Events:"));
    EXPECT_FALSE(action("twentyfourhr")->isChecked()); // 12-hour clock
    EXPECT_FALSE(action("offmnu")->isChecked());       // tips on
    EXPECT_TRUE(window->features().switches->toolTips()->isEnabled());
    EXPECT_EQ(text("Label5"), QStringLiteral("Tavelin"));
    // Absent data files are a normal first start, so nothing may be reported to the user.
    EXPECT_TRUE(boxes.shown.empty());
    // Of the letter files, start-up writes only the count of letter A (listing creates it).
    EXPECT_EQ(QDir(temp.folders.program).entryList({"*names.da?"}, QDir::Files),
              QStringList{"ANAMES.DAT"});
}

TEST_F(CalendarTest, StartUpWritesTodaysCaptionsAndFocusesToday) {
    start(CivilDate{1995, 7, 5});
    // The month calendar's own forms once it is filled.
    EXPECT_EQ(text("TextMonth"), QStringLiteral("July"));
    // The leading blank belongs to the expected text, here and in Label3. The day is padded
    // differently from place to place: "05" in Label1, a blank and "5" on the day button, no
    // padding in Label3.
    EXPECT_EQ(text("Yr"), QStringLiteral(" 1995"));
    EXPECT_EQ(text("Label1"), QStringLiteral("Wednesday, July 05, 1995"));
    EXPECT_EQ(text("Label3"), QStringLiteral(" 7/5/95"));
    // 1 July 1995 was a Saturday: the 5th is the eleventh button.
    auto* today = control<QPushButton>(controlName("DAYs", 10));
    // In this month day d sits at index d + 5: the 1st, a Saturday, takes index 6 in a week that
    // begins on Sunday, so the 5th is at index 10.
    EXPECT_EQ(today->text(), QStringLiteral(" 5"));
    // QWidget::focusWidget() names the child that last took the focus inside this window, so the
    // check does not depend on the desktop making the window active.
    EXPECT_EQ(window->focusWidget(), today);
    EXPECT_EQ(state.plannerDate.day, 5);
    EXPECT_EQ(window->currentView(), Calendar::Planner);
}

TEST_F(CalendarTest, JanuaryFirstRemindsToPurgeOnceBeforeTheWindowShows) {
    // Starts as true so that the final check also fails when the question is not asked at all.
    bool visibleWhenAsked = true;
    boxes.answer = [&](const platform::MessageBoxRequest&) {
        // The question comes during start-up, when the fixture's `window` may not be set yet,
        // hence the null test before isVisible().
        visibleWhenAsked = window && window->isVisible();
        return platform::Answer::Ok;
    };
    start(CivilDate{1996, 1, 1});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Purge Data Today!"));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Today is January 1.\rPlease print all your data and then choose "
                             "Planner, Purge All Data Before Today from the menu at the top of "
                             "the window."));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Information);
    EXPECT_FALSE(visibleWhenAsked);
}

TEST_F(CalendarTest, SwitchesComeFromTheCalendarFileInAnyLetterCase) {
    // Only "yes", in any letter case, turns a switch on; "maybe" and an empty value count as no.
    // The same value goes into both switches, so the two expected columns agree in each row.
    const std::tuple<const char*, bool, bool> cases[] = {
        // [Tips] Off, [Clock] 24hr -> tips off, 24-hour clock
        {"YES", true, true},  {"yes", true, true},     {"Yes", true, true},
        {"NO", false, false}, {"maybe", false, false}, {"", false, false},
    };
    for (const auto& [value, off, clock24] : cases) {
        // The file name is in lower case here and in upper case in the picture test below; the
        // program has to find it under both spellings.
        TempFolders::write(temp.program(QStringLiteral("cfile.dat")),
                           QByteArray("[Tips]\r\nOff=") + value + "\r\n[Clock]\r\n24hr=" + value +
                               "\r\n");
        // The file was changed behind the store's back. Without this, a later round could still
        // see the value read in the round before.
        store.clearCache();
        start();
        EXPECT_EQ(action("offmnu")->isChecked(), off) << value;
        EXPECT_EQ(window->features().switches->toolTips()->isEnabled(), !off) << value;
        EXPECT_EQ(action("twentyfourhr")->isChecked(), clock24) << value;
    }
}

TEST_F(CalendarTest, APictureThatCannotBeLoadedIsSkipped) {
    // The path names no existing file. Start-up has to go on without the picture and without a
    // message box.
    TempFolders::write(temp.program(QStringLiteral("CFILE.DAT")),
                       "[Picture]\nPicture=/nowhere/cat.bmp\n");
    start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CalendarTest, ShowViewSetsTheControlsOfEachView) {
    start();
    const QStringList planner = {"Label1", "Label6", "Label7", "Text1"};
    const QStringList pim = {"List1",     "Picture4",  "Picture2", "Label17",
                             "TButton26", "TButton27", "TButton30"};
    const QStringList dialer = {"Picture3",  "Label16",   "Label21",  "Command20",
                                "Command21", "Command22", "Command24"};
    // Coming from the planner, this order makes the switches 0-1, 1-2, 2-0, 0-2 and 2-1, so most
    // views are reached from more than one other view and leftovers of the previous one show up.
    for (int view : {1, 2, 0, 2, 1}) {
        window->ShowView(view);
        for (const QString& name : planner)
            EXPECT_EQ(shown(name), view == 0) << view << name.toStdString();
        for (const QString& name : pim)
            EXPECT_EQ(shown(name), view == 1) << view << name.toStdString();
        for (const QString& name : dialer)
            EXPECT_EQ(shown(name), view == 2) << view << name.toStdString();
        // Label18 goes with book 1, the current book here, so Label19 has to stay hidden in all
        // three views.
        EXPECT_EQ(shown(QStringLiteral("Label18")), view == 1);
        EXPECT_FALSE(shown(QStringLiteral("Label19")));
        EXPECT_EQ(shown(QStringLiteral("Image4")), view != 2);
        // The color of the current view's tab label. Comparing with == on both sides also checks
        // that a label gives the color up when another view is chosen.
        const QColor blue(0, 0, 128);
        EXPECT_EQ(control(QStringLiteral("Label9"))->palette().color(QPalette::WindowText) == blue,
                  view == 0);
        EXPECT_EQ(control(QStringLiteral("Label13"))->palette().color(QPalette::WindowText) == blue,
                  view == 2);
    }
    // The loop ended on view 1, so this is the hint the P.I.M. view leaves in the status line.
    EXPECT_EQ(text("Label5"), QStringLiteral("Click a letter on the virtual rolodex."));
    // 3 lies outside the View values, so the view of the last round stays.
    window->ShowView(3);
    EXPECT_EQ(window->currentView(), Calendar::Pim);
}

TEST_F(CalendarTest, ThePimViewShowsTheCurrentBooksLabel) {
    start();
    // Writing the state directly redraws nothing; the label is chosen from CurrentBook when the
    // P.I.M. view is shown, which is why the view is switched afterwards.
    state.CurrentBook = 2;
    window->ShowView(0);
    window->ShowView(1);
    EXPECT_TRUE(shown(QStringLiteral("Label19")));
    EXPECT_FALSE(shown(QStringLiteral("Label18")));
}

TEST_F(CalendarTest, TheCompanyButtonStaysHiddenWhileTheEditorIsWide) {
    start();
    window->ShowView(1);
    EXPECT_TRUE(shown(QStringLiteral("Command26")));
    window->ShowView(0);
    // The editor is widened while the planner is shown, because the button's visibility is decided
    // on the switch to the P.I.M. view. 640 is just a width on the wide side; the exact threshold
    // is not tested here.
    control(QStringLiteral("Text4"))->resize(640, 100);
    window->ShowView(1);
    EXPECT_FALSE(shown(QStringLiteral("Command26")));
}

TEST_F(CalendarTest, TabsGiveHintsAndSwitchViews) {
    start();
    const char* hints[] = {"Activates the Daily Planner",
                           "Activates the Personal Information Manager.",
                           "Activates the Telephone/Voice Mail Dialer."};
    const char* labels[] = {"Label9", "Label14", "Label13"};
    // One index serves for the tab, its label, its hint and its View value, so the arrays above
    // must keep the order of Calendar::View.
    for (int i : {1, 2, 0}) {
        QWidget* tab = control(controlName("Picture1", i));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), tab->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers the move at once and directly to the widget, so neither a real
        // pointer nor mouse tracking is needed.
        QApplication::sendEvent(tab, &move);
        EXPECT_EQ(text("Label5"), QString::fromLatin1(hints[i]));

        QWidget* label = control(QString::fromLatin1(labels[i]));
        QMouseEvent hover(QEvent::MouseMove, QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Leaves the view under test first, so that the release below has something to change: for
        // i = 0 the window goes to view 1, for 1 and 2 it goes to view 0.
        window->ShowView(i == 0 ? 1 : 0);
        QApplication::sendEvent(label, &hover);
        EXPECT_EQ(text("Label5"), QString::fromLatin1(hints[i]));
        // In a release event the left button is the one that changed and is no longer among those
        // held, hence LeftButton followed by NoButton. The release alone switches the view; no
        // press is sent.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1),
                            label->mapToGlobal(QPointF(1, 1)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        EXPECT_EQ(window->currentView(), i);
    }
}

TEST_F(CalendarTest, DraggingAnEntryOverATabPopsUpTheQuickEntryMenu) {
    start();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("Chmenu"));
    ASSERT_NE(menu, nullptr);
    // The editor is not a source that stands for an entry, so dragging it over a tab does nothing.
    window->dragOverTab(control("Text4"));
    EXPECT_FALSE(menu->isVisible());
    window->dragOverTab(control("List1"));
    EXPECT_TRUE(menu->isVisible());
    // Dragging over a tab only opens the menu; the view does not change with it.
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    menu->hide();
}

TEST_F(CalendarTest, AnEntryDroppedOnADayShowsThatDayAndItsQuickEntries) {
    start(CivilDate{1995, 7, 5});
    window->ShowView(1);
    auto* menu = window->findChild<QMenu*>(QStringLiteral("Chmenu"));
    QWidget* list = control("List1");
    // A control that takes no drop; an empty day cell; a control that is no entry.
    window->dropOn(control("Label17"), list);
    // Index 0 comes before the 1st, which is at index 6, so this cell has no day to go to.
    window->dropOn(control(controlName("DAYs", 0)), list);
    window->dropOn(control(controlName("DAYs", 12)), control("Text4"));
    // One check covers the three refused drops: menu, date and view must all be as they were
    // before them.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(state.plannerDate.day, 5);
    EXPECT_EQ(window->currentView(), Calendar::Pim);
    // 1 July 1995 was a Saturday: DAYs_12 is the 7th.
    window->dropOn(control(controlName("DAYs", 12)), list);
    // A drop on a day does three things: it moves the planner to that day, switches from the
    // P.I.M. to the planner, and opens the quick-entry menu.
    EXPECT_EQ(text("Label1"), QStringLiteral("Friday, July 07, 1995"));
    EXPECT_EQ(state.plannerDate.day, 7);
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    EXPECT_TRUE(menu->isVisible());
    // The menu has to be closed before the next drop, or the check after it could not tell an old
    // menu from a new one.
    menu->hide();
    // The view handle stands for the entry only while the entry list is shown.
    window->dropOn(control(controlName("DAYs", 20)), control("Image4"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(state.plannerDate.day, 7);
    // The accepted drop above left the planner showing. With the entry list back, the same handle
    // on the same cell is accepted, and index 20 gives day 20 - 5 = 15.
    window->ShowView(1);
    window->dropOn(control(controlName("DAYs", 20)), control("Image4"));
    EXPECT_EQ(state.plannerDate.day, 15);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(CalendarTest, ThePimMenuHoldsTheEntryCommands) {
    start();
    auto* pim = window->findChild<QMenu*>(QStringLiteral("pimmnu"));
    ASSERT_NE(pim, nullptr);
    QStringList names, expected;
    for (const QAction* a : pim->actions())
        names.append(a->objectName());
    for (const MenuItemRow& row : menuTable())
        if (row.parent == MenuItem::pimmnu)
            expected.append(QString::fromLatin1(row.name()));
    // Comparing the lists checks the order as well as the names: the menu must follow the rows of
    // the menu table.
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.contains(u"addmnu") && names.contains(u"chngmnu"));
    // Change Entry with nothing selected only hints.
    action("chngmnu")->trigger();
    EXPECT_EQ(text("Label5"), QStringLiteral("Please select an entry before editing."));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("AddForm")), nullptr);
    // The menu item opens the entry dialog of the P.I.M. view.
    action("addmnu")->trigger();
    auto* form = window->findChild<QWidget*>(QStringLiteral("AddForm"));
    ASSERT_NE(form, nullptr);
    // trigger() has already returned while the dialog is visible, so the command must open it
    // without waiting for it to close.
    EXPECT_TRUE(form->isVisible());
    form->close();
}

// Each view takes the panel's room alone, also for the moment of the switch.
TEST_F(CalendarTest, SwitchingViewsKeepsTheWindowsSize) {
    start();
    const QSize size = window->size();
    // Beginning at the planner, this sequence goes through all six possible switches between two
    // different views.
    for (int view : {1, 0, 1, 2, 1, 0, 2, 0}) {
        window->ShowView(view);
        // Layout requests are posted events. Without running them here, a window that grows would
        // do so after the size was compared.
        QApplication::processEvents();
        EXPECT_EQ(window->size(), size) << view;
    }
}

TEST_F(CalendarTest, TheWindowCannotGrowPastItsLimit) {
    start();
    window->resize(900, 700);
    EXPECT_LE(window->width(), 655);
    EXPECT_LE(window->height(), 487);
    // isHidden() asks about the line itself; isVisible() would also be false merely because a
    // parent is hidden.
    EXPECT_TRUE(control(QStringLiteral("Line23"))->isHidden());
}

// Whatever an entry holds, showing it keeps the window within its limit.
TEST_F(CalendarTest, AnEntryDetailNeverWidensOrHeightensTheWindow) {
    // 19 characters and 150 more make 169, one word without a blank to break at, yet still below
    // the 200 that the check further down treats as a short note.
    const QByteArray url = "http://example.com/" + QByteArray(150, 'a');
    const struct {
        const char* what;
        QByteArray note;
    } cases[] = {{"an ordinary entry", "Call after six"},
                 {"a long word", url},
                 {"a 100 KB note", QByteArray(100000, 'n')},
                 {"a damaged file's 30 MB line", QByteArray(30 * 1024 * 1024, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolders::write(temp.program(QStringLiteral("SNAMES.DAT")),
                           "[SName]\r\nSmith, John=Smith, John\r\n[Smith, John]\r\nTitle=Mr.\r\n"
                           "Last=Smith\r\nFirst=John\r\nOS=\r\nCompany=\r\nStreet=12 Elm St\r\n"
                           "Street2=Springfield\r\nWork=\r\nCountry=\r\nPhone=555-0100\r\n"
                           "Fax=\r\nNote=" +
                               c.note + "\r\nPSal=\r\nClass=Business\r\n");
        store.clearCache();
        start();
        window->ShowView(Calendar::Pim);
        // The letter buttons count from A = 0, so S is 18 and the click lists the entry written to
        // SNAMES.DAT above.
        control<QPushButton>(controlName("Command23", 18))->click();
        auto* list = control<QListWidget>("List1");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        QApplication::processEvents();
        EXPECT_LE(window->width(), 655);
        EXPECT_LE(window->height(), 487);
        // The size alone is not enough: a minimum size hint above the limit would push the window
        // wider or higher at a later layout pass.
        EXPECT_LE(window->minimumSizeHint().width(), 655);
        EXPECT_LE(window->minimumSizeHint().height(), 487);
        // The whole of a short note is shown; a long one is cut, and says so.
        const QString shown = text("Label17").remove(QChar(0x200B));
        // Zero-width spaces (U+200B) were taken out of the label's text above, since they would
        // split the long word and make the search for the note fail.
        if (c.note.size() < 200) {
            EXPECT_TRUE(shown.contains(QString::fromLatin1(c.note)));
        } else {
            // The bound is the same for 100,000 bytes and for 30 MB: the label gets a short
            // beginning of the note, closed by an ellipsis (U+2026), however large the file's line
            // is.
            EXPECT_LT(shown.size(), 2000);
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        }
    }
}

TEST_F(CalendarTest, ExitAsksAboutUnsavedEditorChanges) {
    start();
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    state.EditorChanged = 1;
    window->exitProgram();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Save your Scrivlet changes?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save"));
    EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
    // Leaving also resets the editor: the changed mark is cleared and the caption goes back to an
    // untitled Scrivlet.
    EXPECT_EQ(state.EditorChanged, 0);
    EXPECT_EQ(text("Label4"), QStringLiteral("Scrivlet - Untitled"));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CalendarTest, ExitWithoutChangesEndsAtOnce) {
    start();
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    control<QToolButton>(QStringLiteral("TButton2"))->click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CalendarTest, ClosingTheWindowAlsoAsksAboutUnsavedEditorChanges) {
    start();
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    state.EditorChanged = 1;
    // close() comes in through closeEvent(), not through exitProgram(). Both ways must ask exactly
    // once and emit programEnded exactly once.
    window->close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Save your Scrivlet changes?"));
    EXPECT_EQ(ended.count(), 1);
}

// Exit and the window's close box ask the same question; only a save that the user chose and
// that did not happen keeps the window open.
TEST_F(CalendarTest, LeavingWithUnsavedEditorTextKeepsTheWindowOnlyWhenTheSaveFails) {
    // `saved` is what the replaced save reports and matters only after Yes. With No, the window
    // ends without a save being tried.
    const struct {
        const char* what;
        platform::Answer answer;
        bool saved;
        bool ends;
    } cases[] = {{"no", platform::Answer::No, false, true},
                 {"yes, saved", platform::Answer::Yes, true, true},
                 {"yes, not saved", platform::Answer::Yes, false, false}};
    for (const bool byExit : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byExit ? " by Exit" : " by closing"));
            start();
            QSignalSpy ended(window.get(), &Calendar::programEnded);
            int saves = 0;
            // Takes the place of the editor's own save step, so that no file dialog opens;
            // returning false stands for a save that was cancelled or failed.
            window->features().editor->setSaveAs([&] {
                ++saves;
                return c.saved;
            });
            // Boxes from earlier rounds would still be in the record, and the count of one below
            // holds for this round alone.
            boxes.shown.clear();
            boxes.answer = [&](const platform::MessageBoxRequest&) { return c.answer; };
            state.EditorChanged = 1;
            if (byExit)
                window->exitProgram();
            else
                window->close();
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(saves, c.answer == platform::Answer::Yes ? 1 : 0);
            EXPECT_EQ(ended.count(), c.ends ? 1 : 0);
            if (!byExit) { // Exit leaves the closing to the application
                EXPECT_EQ(window->isVisible(), !c.ends);
            }
            // After a failed save the text is still unsaved, so the mark must stay at 1 for the
            // next attempt to leave to ask again.
            EXPECT_EQ(state.EditorChanged, c.ends ? 0 : 1);
        }
    }
    // The handler refers to the loop variable `c`, which no longer exists here, so it is removed
    // before anything else can raise a question.
    boxes.answer = nullptr;
}

TEST_F(CalendarTest, SetupOpensOnceAndComesToTheFront) {
    start();
    action("Setupmnu")->trigger();
    control<QToolButton>(QStringLiteral("TButton20"))->click();
    // The menu command and the tool button lead to the same dialog; a second child here would mean
    // that the second request had built another one.
    EXPECT_EQ(window->findChildren<SetupDialog*>().size(), 1);
    EXPECT_TRUE(window->findChild<SetupDialog*>()->isVisible());
}

// The dialer works across the views: the entry dial buttons on the P.I.M. tool bar, the
// second Hang Up above the views, and an entry dropped on the Dialer tool button.
class CalendarDialTest : public MainWindowTest {
protected:
    // The far end of a pseudo serial port. received() hands over what has arrived since the
    // previous call, which is why the tests below see each command sequence separately.
    PseudoModem modem;
    // Skips the dialer's pauses, so the tests do not wait in real time.
    struct NoWait : platform::SteadyWait {
        void wait(std::chrono::milliseconds) override {}
    };

    // Brings the window to the point where one entry with two phone numbers is selected in the
    // P.I.M. view. The folders are set first because settingsFile() depends on them, and the
    // settings are written before start(). ASSERT_ macros need a void function and leave only this
    // helper, not the test that called it.
    void startDialing() {
        ASSERT_TRUE(modem.ok());
        state.folders = temp.folders;
        // The port is found in two steps: [COM] names COM2, and [Ports] maps COM2 to the path of
        // the pseudo modem. ATZ is the initialization string the tests expect ahead of a number.
        for (const auto& [section, key, value] : {std::tuple{"Ports", "COM2", modem.path()},
                                                  {"COM", "COM", QStringLiteral("COM2")},
                                                  {"COM", "Init", QStringLiteral("ATZ")}})
            ASSERT_TRUE(store.writeString(state.settingsFile(), QString::fromLatin1(section),
                                          QString::fromLatin1(key), value));
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\n[Adams, Ann]\r\nFirst=Ann\r\n"
                           "Last=Adams\r\nPhone=555-0100\r\nWork=(212) 555-0199\r\n");
        start();
        // The dialer view exists only after start(), and the wait has to be replaced before the
        // first call is dialed.
        window->dialer().setWait(std::make_shared<NoWait>());
        window->ShowView(Calendar::Pim);
        auto* list = control<QListWidget>("List1");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
    }
    bool enabled(const char* name) { return control(name)->isEnabled(); }
};

TEST_F(CalendarDialTest, TheEntryDialButtonsDialAndTheSecondHangUpEndsTheCall) {
    startDialing();
    control<QToolButton>("TButton12")->click();
    // TButton12 dials the entry's Phone field: first the initialization string with a carriage
    // return, then ATDT with the number.
    EXPECT_EQ(modem.received(), QByteArray("ATZ\rATDT555-0100\r\n"));
    // Both dial buttons are locked during a call, whichever of them began it, and come back once
    // Command25 has hung up.
    EXPECT_FALSE(enabled("TButton12"));
    EXPECT_FALSE(enabled("TButton32"));
    EXPECT_TRUE(shown(QStringLiteral("Command25")));
    control<QPushButton>("Command25")->click();
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    EXPECT_TRUE(enabled("TButton12"));
    EXPECT_TRUE(enabled("TButton32"));
    EXPECT_FALSE(shown(QStringLiteral("Command25")));

    control<QToolButton>("TButton32")->click();
    // TButton32 dials the Work field. The number goes out as written, with its parentheses and
    // blank, and the modem is initialized again for the second call.
    EXPECT_EQ(modem.received(), QByteArray("ATZ\rATDT(212) 555-0199\r\n"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CalendarDialTest, AnEntryDroppedOnTheDialerButtonIsDialed) {
    startDialing();
    // The entry list is on show here, so the handle would count as the entry on a day cell; the
    // Dialer button nevertheless takes only the list itself.
    window->dropOn(control("TButton3"), control("Image4"));
    EXPECT_EQ(modem.received(), QByteArray());
    EXPECT_TRUE(boxes.shown.empty());
    // A drop has no way to choose between the two numbers; it dials Phone, as TButton12 does, and
    // not Work.
    window->dropOn(control("TButton3"), control("List1"));
    EXPECT_EQ(modem.received(), QByteArray("ATZ\rATDT555-0100\r\n"));
}

} // namespace
