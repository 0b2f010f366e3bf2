// The main window's frame as the user meets it: the whole menu tree and every tool button in
// their places, the commands connected today, shortcuts before the focused text box, menu
// help and hints on the status line, tips beside the pointer, the clock and the fonts.

#include "books/entries/pim_view.h"
#include "planner/planner_view.h"
#include "shell/calendar_window.h"
#include "shell/main_window_fixture.h"
#include "shell/switches_module.h"
#include "shell/timer_source.h"
#include "shell/tool_tips.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testing_support::MainWindowTest;
using testing_support::TempFolders;

class CalendarFrameTest : public MainWindowTest {
protected:
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QToolButton* button(const char* name) { return control<QToolButton>(name); }
    void enter(QWidget* w) {
        QEnterEvent e(QPointF(2, 2), w->mapTo(window.get(), QPointF(2, 2)),
                      w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void leave(QWidget* w) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
};

// The menu tree of the window is the table's, item by item, in the table's order within each
// menu, and the bar's titles in the table's order.
TEST_F(CalendarFrameTest, TheWindowCarriesTheWholeMenuTree) {
    start();
    QStringList barTitles, expectedTitles;
    for (const QAction* a : window->menuBar()->actions())
        barTitles.append(a->objectName());
    for (const MenuItemRow& row : menuTable()) {
        SCOPED_TRACE(row.name());
        if (row.kind() == MenuKind::Menu || row.kind() == MenuKind::Command)
            expectedTitles.append(QString::fromLatin1(row.name()));
        QAction* a = action(row.name());
        ASSERT_NE(a, nullptr);
        if (row.kind() != MenuKind::Separator) {
            EXPECT_EQ(a->text(), QString::fromLatin1(row.caption));
        }
        EXPECT_EQ(a->shortcut(), QKeySequence::fromString(QString::fromLatin1(row.shortcut),
                                                          QKeySequence::PortableText));
        EXPECT_EQ(helpContextOf(a), row.help);
    }
    EXPECT_EQ(barTitles, expectedTitles);
    for (QMenu* menu : window->menus().menus()) {
        QStringList items, expected;
        for (const QAction* a : menu->actions())
            items.append(a->objectName());
        for (const MenuItemRow& row : menuTable())
            if (row.parent && menu->objectName() == QLatin1StringView(objectNameOf(*row.parent)))
                expected.append(QString::fromLatin1(row.name()));
        EXPECT_EQ(items, expected) << menu->objectName().toStdString();
    }
}

// Every button stands in its bar or view, once, and every item and button has its command.
TEST_F(CalendarFrameTest, EveryButtonInItsPlaceAndNoCommandDead) {
    start();
    const auto placeOf = [](const ToolButtonRow& row) -> const char* {
        const std::string name = row.name();
        if (name == "TButton12" || name == "TButton32" || name == "TButton24")
            return "Picture2";
        // The editor's size buttons stand in its corners.
        if (name == "TButton34" || name == "TButton35")
            return "ScrivletView";
        switch (row.place) {
        case ButtonPlace::MainToolBar:
            return "toolBar";
        case ButtonPlace::EditorToolBar:
            return "editorToolBar";
        case ButtonPlace::PimTools:
            return "Picture2";
        case ButtonPlace::MonthCalendar:
            return "calendarPanel";
        }
        return "";
    };
    for (const ToolButtonRow& row : toolButtonTable()) {
        SCOPED_TRACE(row.name());
        const QList<QToolButton*> found =
            window->findChildren<QToolButton*>(QString::fromLatin1(row.name()));
        ASSERT_EQ(found.size(), 1);
        QWidget* place = control(placeOf(row));
        EXPECT_TRUE(place->isAncestorOf(found[0]));
        EXPECT_TRUE(found[0]->isEnabled()) << "no button is dead";
    }
    for (const MenuItemRow& row : menuTable()) {
        if (row.kind() != MenuKind::Item && row.kind() != MenuKind::Command)
            continue;
        EXPECT_TRUE(action(row.name())->isEnabled()) << row.name() << ": no item is dead";
    }
}

// Opening "&Planner" or "PI&M" switches the view; a shortcut of one of their items does not
// open the menu, so the view stays.
TEST_F(CalendarFrameTest, OpeningAMenuSwitchesTheViewAShortcutDoesNot) {
    start();
    window->menus().menu(MenuItem::pimmnu)->popup(QPoint(0, 0));
    EXPECT_EQ(window->currentView(), Calendar::Pim);
    window->menus().menu(MenuItem::pimmnu)->hide();
    window->menus().menu(MenuItem::planmnu)->popup(QPoint(0, 0));
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    window->menus().menu(MenuItem::planmnu)->hide();
    action("dialmnu")->trigger();
    EXPECT_EQ(window->currentView(), Calendar::Dialer);
    button("TButton36")->click();
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    button("TButton37")->click();
    EXPECT_EQ(window->currentView(), Calendar::Pim);
    button("TButton3")->click();
    EXPECT_EQ(window->currentView(), Calendar::Dialer);

    // Ctrl+G from the planner's text: the change command runs (nothing is selected, so it
    // only hints), the view stays.
    button("TButton36")->click();
    activate();
    auto* text1 = control<QPlainTextEdit>("Text1");
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(text("Label5"), QStringLiteral("Please select an entry before editing."));
    EXPECT_EQ(window->currentView(), Calendar::Planner);
}

// Ctrl+X in a text box is Exit, not Cut: the text stays, the program ends.
TEST_F(CalendarFrameTest, ShortcutsActBeforeTheFocusedTextBox) {
    start();
    activate();
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    auto* text1 = control<QPlainTextEdit>("Text1");
    text1->setFocus();
    text1->selectAll();
    const QString before = text1->toPlainText();
    QTest::keyClick(text1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text1->toPlainText(), before);
    EXPECT_EQ(ended.count(), 1);
}

// The highlighted item's text goes to the status line and stays when the menu closes; the
// control under the pointer puts its hint there.
TEST_F(CalendarFrameTest, MenuHelpAndHintsOnTheStatusLine) {
    start();
    QMenu* file = window->menus().menu(MenuItem::filmnu);
    file->popup(QPoint(0, 0));
    file->setActiveAction(action("exitmnu"));
    EXPECT_EQ(text("Label5"), QStringLiteral("Exits this program."));
    file->setActiveAction(action("twentyfourhr"));
    file->hide();
    EXPECT_EQ(text("Label5"), QStringLiteral("Changes clock to 24-hour format."));

    struct HintCase {
        const char* control;
        int view;
        const char* hint;
    };
    const HintCase cases[] = {
        {"TButton2", Calendar::Planner, "Ends the Tavelin session."},
        {"TButton1", Calendar::Planner, "Prints The Calendar of Events."},
        {"TButton1", Calendar::Pim, "Prints Phone/Fax Listing."},
        {"TButton16", Calendar::Pim, "Changes the font and point size for the phonebook list."},
        {"Picture1_2", Calendar::Planner, "Activates the Telephone/Voice Mail Dialer."},
        {"Label14", Calendar::Planner, "Activates the Personal Information Manager."},
        {"Command4", Calendar::Planner, "Advances the months forward."},
        {"TButton7", Calendar::Pim, "Adds an entry to the P.I.M."},
    };
    for (const HintCase& c : cases) {
        window->ShowView(c.view);
        enter(control(c.control));
        EXPECT_EQ(text("Label5"), QString::fromLatin1(c.hint)) << c.control;
    }
    // The print button in the dialer view has no hint: the line keeps what it had.
    window->ShowView(Calendar::Dialer);
    window->setStatus(QStringLiteral("kept"));
    enter(button("TButton1"));
    EXPECT_EQ(text("Label5"), QStringLiteral("kept"));
}

// The window's buttons show their tips in the tip window after the pointer rests; the
// switch in the Help menu turns them off and is kept in CFILE.DAT.
TEST_F(CalendarFrameTest, TipsOfTheWindowsButtonsAndTheirSwitch) {
    start();
    activate();
    // Every control of the tip table is in the window (the tracker finds them by name); the
    // windows it owns (the events of today at start-up) have controls of their own.
    for (const TipRow& row : toolTipTable()) {
        const QList<QWidget*> named = window->findChildren<QWidget*>(QString::fromLatin1(row.name));
        EXPECT_EQ(std::count_if(named.begin(), named.end(),
                                [this](QWidget* w) { return w->window() == window.get(); }),
                  1)
            << row.name;
    }
    ToolTipTracker* tips = window->features().switches->toolTips();
    tips->setPointerSource([] { return QPoint(100, 100); });
    ManualTimers timers;
    tips->setTimers(timers);
    TipWindow* tip = tips->tipWindow();
    for (const char* name : {"TButton2", "Command26", "Command1", "Command4"}) {
        QWidget* w = control(name);
        enter(w);
        timers.advance(ToolTipTracker::restInterval - 1);
        EXPECT_FALSE(tip->isVisible()) << name;
        timers.advance(1);
        EXPECT_TRUE(tip->isVisible()) << name;
        leave(w);
        timers.advance(300);
        EXPECT_FALSE(tip->isVisible()) << name;
    }
    enter(button("TButton2"));
    timers.advance(ToolTipTracker::restInterval);
    EXPECT_EQ(tip->text(), QStringLiteral("Exit"));

    action("offmnu")->trigger();
    EXPECT_FALSE(tips->isEnabled());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(store.readString(state.calendarFile(), QStringLiteral("Tips"), QStringLiteral("Off"),
                               QString()),
              QStringLiteral("YES"));
    start();
    EXPECT_TRUE(action("offmnu")->isChecked());
    EXPECT_FALSE(window->features().switches->toolTips()->isEnabled());
}

// The clock in the status bar: 12-hour after a first start, 24-hour after a click on it,
// which is stored; the free memory beside it.
TEST_F(CalendarFrameTest, TheClockAndItsFormatSwitch) {
    start();
    EXPECT_EQ(text("Label8"), QStringLiteral("09:30 AM"));
    EXPECT_TRUE(text("Label20").startsWith(QStringLiteral("Free Resources:")));
    auto* clockLabel = control<QLabel>("Label8");
    QTest::mouseClick(clockLabel, Qt::LeftButton);
    EXPECT_TRUE(action("twentyfourhr")->isChecked());
    EXPECT_EQ(text("Label8"), QStringLiteral("09:30"));
    EXPECT_EQ(store.readString(state.calendarFile(), QStringLiteral("Clock"),
                               QStringLiteral("24hr"), QString()),
              QStringLiteral("YES"));
    action("twentyfourhr")->trigger();
    EXPECT_EQ(text("Label8"), QStringLiteral("09:30 AM"));
}

// The font button and both font items act on the list or text the view shows; in the dialer
// view the choice is only remembered.
TEST_F(CalendarFrameTest, TheFontCommandsSetTheShownTextsFont) {
    start();
    const QString family = QFontDatabase::families().value(0);
    FontChoice answer{family, 7, QColor(128, 0, 0)};
    window->fonts().setRunner([&](FontDialog& dialog) {
        dialog.setChoice(answer);
        return int(QDialog::Accepted);
    });
    auto* text1 = control<QPlainTextEdit>("Text1");
    auto* list1 = control<QListWidget>("List1");
    const FontChoice listBefore = FontChooser::of(list1);

    action("chsfntpim")->trigger(); // in the planner view: the planner's text
    EXPECT_EQ(FontChooser::of(text1), answer);
    EXPECT_EQ(FontChooser::of(list1), listBefore);

    window->ShowView(Calendar::Pim);
    answer.pointSize = 12;
    action("chsfntcal")->trigger(); // in the P.I.M. view: the entry list
    EXPECT_EQ(FontChooser::of(list1), answer);

    window->ShowView(Calendar::Dialer);
    answer.pointSize = 4;
    button("TButton16")->click();
    EXPECT_EQ(FontChooser::of(list1).pointSize, 12);
    EXPECT_EQ(window->fonts().lastChoice()->pointSize, 4);
}

// The stored calendar picture is shown at start-up.
TEST_F(CalendarFrameTest, TheStoredPictureIsShown) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = temp.program(QStringLiteral("cat.png"));
    ASSERT_TRUE(image.save(path));
    TempFolders::write(temp.program(QStringLiteral("CFILE.DAT")),
                       "[Picture]\nPicture=" + path.toUtf8() + "\n");
    start();
    EXPECT_FALSE(control<QLabel>("Picture5")->pixmap().isNull());
}

} // namespace
