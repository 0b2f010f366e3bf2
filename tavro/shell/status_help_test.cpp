/*
 * Checks that menu highlights and pointer movement put the right text into a status label, and
 * that items or controls without a text leave it unchanged. Most menu tests emit the hovered
 * signal themselves, which needs no visible window; one opens a real menu to confirm that Qt's own
 * highlighting arrives by the same path. The control hints are first checked as a plain lookup by
 * name and view, then through a HintTracker that receives synthetic mouse events.
 */
#include "shell/status_help.h"

#include "shell/menu_table.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class MenuHelpTest : public ::testing::Test {
protected:
    // The order of these members matters: the menus are built on the window's bar, and the help
    // connects to both the bar and the menus, so each must exist before the next.
    QMainWindow window;
    MenuTree menus = MenuTree::build(window.menuBar(), &window);
    QLabel* Label5 = new QLabel(QStringLiteral("Tavelin"));
    MenuHelp help{window.menuBar(), menus, [this](const QString& t) { Label5->setText(t); }};

    // The label is created without a parent; making it the central widget hands its ownership to
    // the window.
    void SetUp() override { window.setCentralWidget(Label5); }
    QString status() const { return Label5->text(); }
};

TEST_F(MenuHelpTest, HighlightedItemsExplainThemselves) {
    struct Case {
        MenuItem item;
        const char* text;
    };
    // The samples mix items inside menus with commands that sit directly in the bar, so both kinds
    // of connection made by MenuHelp are exercised.
    const std::vector<Case> samples = {
        {MenuItem::newmnu, "Creates a new Scrivlet document."},
        {MenuItem::twentyfourhr, "Changes clock to 24-hour format."},
        {MenuItem::exitmnu, "Exits this program."},
        {MenuItem::searchtxtmnu,
         "Searches the Scrivlet document for a specified text or numeric string."},
        {MenuItem::chsfntpim, "Choose a font for the PIM list."},
        {MenuItem::evmnu, "Shows the Jubilora (tm)..."},
        {MenuItem::searchi_0, "Search the phonebook."},
        {MenuItem::Setupmnu, "Setup the P.I.M."},
        {MenuItem::dialmnu, "Activates the Dialer."},
        {MenuItem::calcmnu, "Activates Numerette calculator."},
        {MenuItem::alset, "View or Set Alarms."},
        {MenuItem::TaskList, "Activates the Task List."},
        {MenuItem::offmnu, "Turn toolbutton tooltips off/on."},
        {MenuItem::abtmnu, "Activates the About Box."},
    };
    for (const Case& c : samples) {
        SCOPED_TRACE(objectNameOf(c.item));
        QAction* item = menus.action(c.item);
        // The first object the action was added to tells where it is highlighted. If that is not a
        // QMenu the cast gives null, and the signal is emitted from the bar instead.
        QMenu* menu = qobject_cast<QMenu*>(item->associatedObjects().value(0));
        if (menu)
            emit menu->hovered(item);
        else
            emit window.menuBar()->hovered(item);
        EXPECT_EQ(status(), QString::fromLatin1(c.text));
    }
}

TEST_F(MenuHelpTest, ItemsWithoutATextLeaveTheLastOne) {
    // Puts a known text into the line first, since the steps below can only prove that it is kept.
    // The assertion is fatal because without that text they would prove nothing.
    emit menus.menu(MenuItem::filmnu)->hovered(menus.action(MenuItem::printmnu));
    ASSERT_EQ(status(), QStringLiteral("Prints the Scrivlet document."));
    // Titles, separators and the quick entries have no text; closing the menu keeps it too.
    emit window.menuBar()->hovered(menus.menu(MenuItem::planmnu)->menuAction());
    emit menus.menu(MenuItem::filmnu)->hovered(menus.action(MenuItem::da3));
    emit menus.menu(MenuItem::Chmenu)->hovered(menus.action(MenuItem::lunchmnu));
    // Emitting aboutToHide stands in for closing the menu, which was never opened here.
    emit menus.menu(MenuItem::filmnu)->aboutToHide();
    EXPECT_EQ(status(), QStringLiteral("Prints the Scrivlet document."));
}

TEST_F(MenuHelpTest, KeyboardHighlightInAnOpenMenuShowsTheText) {
    window.show();
    window.activateWindow();
    // Unlike the tests that emit signals by hand, this one depends on the window system, so it
    // waits for the window to become active before the menu pops up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (MenuItem item : {MenuItem::twentyfourhr, MenuItem::exitmnu, MenuItem::printmnu})
        menus.enable(item);
    QMenu* file = menus.menu(MenuItem::filmnu);
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    // Here the menu itself emits hovered as its active item changes, as it does when the arrow
    // keys move the highlight.
    file->setActiveAction(menus.action(MenuItem::twentyfourhr));
    EXPECT_EQ(status(), QStringLiteral("Changes clock to 24-hour format."));
    file->close();
    EXPECT_EQ(status(), QStringLiteral("Changes clock to 24-hour format."));
}

TEST(ControlHints, SampledControls) {
    struct Case {
        const char* control;
        ShownList shown;
        std::optional<QString> hint;
    };
    const auto P = ShownList::PlannerText, E = ShownList::EntryList, N = ShownList::Neither;
    // The array cases sit on the bounds: Command3 has 12 members, so Command3_11 has a hint and
    // Command3_12 has none, and DAYs ends at DAYs_41 in the same way. DAYs_07 fails for its
    // leading zero and DAYs for its missing number. TButton1 and TButton16 are tried with each of
    // the three views.
    const std::vector<Case> cases = {
        {"Label5", P, "Tavelin"},
        {"Label8", E, "Clock"},
        {"Picture5", P, "Calendar Picture Displayed at 161 X 29 Pixels."},
        {"Image8", N, "Click This Printer Icon to Cancel Print Job."},
        {"Picture1_1", P, "Activates the Personal Information Manager."},
        {"Label13", P, "Activates the Telephone/Voice Mail Dialer."},
        {"Command3_0", P, "Click a Month button to change the currently displayed month."},
        {"Command3_11", P, "Click a Month button to change the currently displayed month."},
        {"Command3_12", P, std::nullopt},
        {"DAYs_41", P, "Click a day of the calendar ahead of the current date to schedule."},
        {"DAYs_42", P, std::nullopt},
        {"DAYs_07", P, std::nullopt},
        {"DAYs", P, std::nullopt},
        {"Command5", P, "Moves the months backwards."},
        {"TButton1", P, "Prints The Calendar of Events."},
        {"TButton1", E, "Prints Phone/Fax Listing."},
        {"TButton1", N, std::nullopt},
        {"TButton16", P, "Changes the font and point size for the planner."},
        {"TButton16", E, "Changes the font and point size for the phonebook list."},
        {"TButton16", N, std::nullopt},
        {"TButton24", P, "Faxes the selected entry using Delrina's WinFax Pro 4.0"},
        {"TButton30", P, std::nullopt},
        {"TButton34", P, std::nullopt},
        {"TButton38", P, "Setup Preferences..."},
        {"ToolButton1", P, "Click for context sensitive help."},
        {"List1", E, std::nullopt}, // the address-book view writes its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " view " << int(c.shown));
        // Comparing optionals keeps "no hint" distinct from an empty text.
        EXPECT_EQ(controlHint(QString::fromLatin1(c.control), c.shown), c.hint);
    }
}

TEST(HintTracker, PointerOverAControlWritesItsHint) {
    QWidget window;
    auto* status = new QLabel(&window);
    auto* day = new QPushButton(&window);
    // The name has to be set before attach(), which picks the controls by name.
    day->setObjectName(QStringLiteral("DAYs_3"));
    auto* print = new QPushButton(&window);
    print->setObjectName(QStringLiteral("TButton1"));
    ShownList shown = ShownList::EntryList;
    // Both lambdas capture by reference, so assigning to `shown` later changes what the tracker
    // sees at its next event.
    HintTracker hints([&](const QString& t) { status->setText(t); }, [&] { return shown; });
    hints.attach(&window);

    // Sends a move event straight to the widget. sendEvent runs the event filters before it
    // returns, so the label can be checked at once, with no real pointer and no visible window.
    auto moveOver = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    moveOver(day);
    EXPECT_EQ(status->text(),
              QStringLiteral("Click a day of the calendar ahead of the current date to schedule."));
    moveOver(print);
    EXPECT_EQ(status->text(), QStringLiteral("Prints Phone/Fax Listing."));
    shown = ShownList::Neither;
    // A text that is no hint shows that the last move wrote nothing; with the earlier print hint
    // still in place, a wrong rewrite of it would go unnoticed.
    status->setText(QStringLiteral("Dialing..."));
    moveOver(print);
    EXPECT_EQ(status->text(), QStringLiteral("Dialing..."));
}

} // namespace
