/*
 * Checks the menus and tool buttons against lists written out by hand here, so an unintended
 * change in the real tables fails on a named row. Each menu test gets a freshly built tree in its
 * own main window; walk flattens the bar into rows, which are compared with expectedTree by
 * position. The button tests build on a bare widget and compare with expectedButtons in the same
 * way. Other tests connect handlers first and trigger afterwards, because connecting is what
 * enables an item or a button. The icon test also reads the installed theme folder and skips
 * itself when that is absent.
 */
#include "shell/menu_table.h"

#include "testing/test_support.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected line of the menu tree. The order of the rows counts: a title has an empty menu
// field, and the rows of its items follow it directly.
struct Row {
    const char* menu; // "" for the bar
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    int help;
    // Defaults to false so that a row may leave it out; the two items that start ticked,
    // twentyfourhr and offmnu, give true.
    bool checked = false;
};

// Equals the shortcut of an action that has none. It must stay above expectedTree, because objects
// in one source file are initialised from top to bottom and the table copies it.
const QKeySequence none;
constexpr auto Ctrl = Qt::CTRL;
constexpr auto Shift = Qt::SHIFT;

// What the user sees, menu by menu, top to bottom.
const std::vector<Row> expectedTree = {
    {"", "filmnu", "&File", none, 5},
    {"filmnu", "newmnu", "&New Scrivlet", QKeySequence(Ctrl | Qt::Key_N), 10},
    {"filmnu", "openmnu", "&Open Text File", QKeySequence(Qt::Key_F2), 10},
    {"filmnu", "savmnu", "&Save As Scrivlet", QKeySequence(Qt::Key_F3), 10},
    {"filmnu", "da3", "-", none, 0},
    {"filmnu", "printmnu", "&Print Scrivlet", QKeySequence(Qt::Key_F4), 10},
    {"filmnu", "mergeprntmnu", "&Merge Print Scrivlet", QKeySequence(Ctrl | Qt::Key_M), 10},
    {"filmnu", "prints", "Printer &Setup...", QKeySequence(Qt::Key_F5), 5},
    {"filmnu", "da2", "-", none, 0},
    {"filmnu", "runmnu", "&Run...", none, 16},
    {"filmnu", "da1", "-", none, 0},
    {"filmnu", "twentyfourhr", "&24 Hour Clock", QKeySequence(Ctrl | Qt::Key_H), 5, true},
    {"filmnu", "da4", "-", none, 0},
    {"filmnu", "viewmnu", "&View Phone Log", QKeySequence(Shift | Qt::Key_F9), 5},
    {"filmnu", "damnu2", "-", none, 0},
    {"filmnu", "exitmnu", "E&xit", QKeySequence(Ctrl | Qt::Key_X), 0},
    {"", "edtimnu", "&Edit", none, 0},
    {"edtimnu", "EditCut", "&Cut", none, 5},
    {"edtimnu", "EditCopy", "&Copy", none, 5},
    {"edtimnu", "EditPaste", "&Paste", none, 5},
    {"edtimnu", "searchtxtmnu", "&Search", QKeySequence(Qt::Key_F9), 10},
    {"", "fntmnu", "F&ont", none, 0},
    {"fntmnu", "ChfontD", "&Choose Font- Scrivlet", QKeySequence(Ctrl | Qt::Key_D), 10},
    {"fntmnu", "chsfntcal", "Choose &Font- Planner", QKeySequence(Ctrl | Qt::Key_F), 12},
    {"fntmnu", "chsfntpim", "Cho&ose Font- P.I.M. List", QKeySequence(Ctrl | Qt::Key_S), 7},
    {"", "planmnu", "&Planner", none, 12},
    {"planmnu", "prntcal", "Print Events of &the Day", QKeySequence(Ctrl | Qt::Key_T), 12},
    {"planmnu", "InsTimesmnu", "&Insert Times", QKeySequence(Shift | Ctrl | Qt::Key_F1), 12},
    {"planmnu", "Weekview", "&Week at a glance...", QKeySequence(Ctrl | Qt::Key_W), 12},
    {"planmnu", "evmnu", "&Jubilora", QKeySequence(Shift | Qt::Key_F2), 14},
    {"planmnu", "purgemnu", "&Purge All Data Before Today", none, 12},
    {"", "pimmnu", "PI&M", none, 7},
    {"pimmnu", "prntentry", "Print Current Entr&y", QKeySequence(Ctrl | Qt::Key_Y), 7},
    {"pimmnu", "plprint", "Print Phone &Listing", QKeySequence(Ctrl | Qt::Key_L), 7},
    {"pimmnu", "repprnt", "Print &Report", QKeySequence(Ctrl | Qt::Key_R), 7},
    {"pimmnu", "dialp", "&Dial Phone Number", QKeySequence(Ctrl | Qt::Key_F5), 7},
    {"pimmnu", "dialwn", "Dial &Work Number", QKeySequence(Ctrl | Qt::Key_F6), 7},
    {"pimmnu", "faxmnu", "&Fax Entry", QKeySequence(Ctrl | Qt::Key_F7), 7},
    {"pimmnu", "addmnu", "&Add Entry...", QKeySequence(Ctrl | Qt::Key_A), 1},
    {"pimmnu", "chngmnu", "Chan&ge Entry...", QKeySequence(Ctrl | Qt::Key_G), 1},
    {"pimmnu", "Importmnu", "&Import Data Into Phonebooks", QKeySequence(Ctrl | Qt::Key_I), 18},
    {"pimmnu", "exportmnu", "E&xport Data", QKeySequence(Shift | Qt::Key_F3), 7},
    {"pimmnu", "searchi_0", "&Search Database", QKeySequence(Ctrl | Qt::Key_Z), 7},
    {"pimmnu", "envmnu", "&Envelope...", QKeySequence(Ctrl | Qt::Key_E), 4},
    {"pimmnu", "Setupmnu", "&Setup PIM", QKeySequence(Ctrl | Qt::Key_F1), 6},
    {"", "dialmnu", "&Dialer", none, 8},
    {"", "calcmnu", "&Calculator", none, 3},
    {"", "almnu", "&Alarm", none, 2},
    {"almnu", "alset", "View and Set...", QKeySequence(Qt::Key_F6), 2},
    {"", "TaskList", "&Task List", none, 13},
    {"", "hlpmnu", "&Help", none, 5},
    {"hlpmnu", "helpme", "&Contents", QKeySequence(Qt::Key_F7), 5},
    {"hlpmnu", "HelpHelp", "&Help on Help", QKeySequence(Ctrl | Qt::Key_F2), 5},
    {"hlpmnu", "Context", "Conte&xt Sensitive", QKeySequence(Ctrl | Qt::Key_F3), 5},
    {"hlpmnu", "search", "&Search...", QKeySequence(Ctrl | Qt::Key_F4), 5},
    {"hlpmnu", "offmnu", "Turn Tool Tips &Off", QKeySequence(Shift | Ctrl | Qt::Key_F9), 5, true},
    {"hlpmnu", "da99mnu", "-", none, 0},
    {"hlpmnu", "abtmnu", "&About", none, 0},
};

// The built counterpart of Row. It owns its strings, because names and captions come from Qt as
// temporary QString values and a plain pointer into them would dangle.
struct BuiltRow {
    QString menu, name, caption;
    QKeySequence shortcut;
    int help;
    bool checked;
};

// The built tree as rows, walked from the bar the way the user meets it.
std::vector<BuiltRow> walk(QMenuBar* bar) {
    std::vector<BuiltRow> rows;
    // The walk goes one level below the bar. An item that opened a submenu would give a row of its
    // own, but the contents of that submenu would not be listed.
    for (QAction* title : bar->actions()) {
        rows.push_back({QString(), title->objectName(), title->text(), title->shortcut(),
                        helpContextOf(title), title->isChecked()});
        if (QMenu* menu = title->menu()) {
            // The items below take their menu field from the menu's name, while the title row
            // carries the action's name, so the two have to agree. EXPECT records a mismatch and
            // lets the walk go on.
            EXPECT_EQ(menu->objectName(), title->objectName());
            // A separator is written with the caption "-" whatever its text is, which matches rows
            // such as da3 in the expected list. Its name, shortcut and help number are still taken
            // from the action.
            for (QAction* item : menu->actions())
                rows.push_back({menu->objectName(), item->objectName(),
                                item->isSeparator() ? QStringLiteral("-") : item->text(),
                                item->shortcut(), helpContextOf(item), item->isChecked()});
        }
    }
    return rows;
}

class MenuTreeTest : public ::testing::Test {
protected:
    // Declared before menus because building the tree needs the window and its bar. Members are
    // also destroyed in reverse order, so the window outlives the MenuTree object.
    QMainWindow window;
    MenuTree menus = MenuTree::build(window.menuBar(), &window);
};

TEST_F(MenuTreeTest, EveryItemInItsPlaceWithCaptionShortcutAndHelp) {
    const std::vector<BuiltRow> built = walk(window.menuBar());
    // ASSERT, not EXPECT: the loop indexes both lists with the same i, so unequal lengths would
    // read past the end of the shorter one.
    ASSERT_EQ(built.size(), expectedTree.size());
    for (size_t i = 0; i < built.size(); ++i) {
        // Adds the expected name to each failure message in this round, since the index alone
        // would not tell which item differs.
        SCOPED_TRACE(expectedTree[i].name);
        // A title has a null QString here and the expected "" becomes an empty one. Qt treats the
        // two as equal, so both mean the bar.
        EXPECT_EQ(built[i].menu, QString::fromLatin1(expectedTree[i].menu));
        EXPECT_EQ(built[i].name, QString::fromLatin1(expectedTree[i].name));
        EXPECT_EQ(built[i].caption, QString::fromLatin1(expectedTree[i].caption));
        EXPECT_EQ(built[i].shortcut, expectedTree[i].shortcut);
        EXPECT_EQ(built[i].help, expectedTree[i].help);
        EXPECT_EQ(built[i].checked, expectedTree[i].checked);
    }
}

// This menu hangs under no title, so walk does not reach it and expectedTree has no rows for it.
// Its title, help number and items are checked here instead.
TEST_F(MenuTreeTest, QuickEntryMenuPopsUpOutsideTheBar) {
    QMenu* ch = menus.menu(MenuItem::Chmenu);
    EXPECT_EQ(ch->title(), QStringLiteral("CH"));
    EXPECT_EQ(helpContextOf(ch->menuAction()), 12);
    // Compares pointers, so the check holds even if a title on the bar carried the same caption.
    for (QAction* title : window.menuBar()->actions())
        EXPECT_NE(title->menu(), ch);
    const QStringList expected = {"schedmnu", "meetmnu", "Callmnu", "lunchmnu", "dinmnu",
                                  "aptmnu",   "vismnu",  "gomnu",   "othmnu"};
    // Runs parallel to the names above by index: position 2, for example, pairs Callmnu with
    // "&Call". A new item needs an entry at the same place in both lists.
    const QStringList captions = {
        "&Schedule Meeting", "&Meeting", "&Call",    "&Lunch With",         "&Dinner With",
        "&Appointment With", "&Visit",   "&Go With", "&Other (you specify)"};
    // The loop indexes actions() up to the expected size, so the test has to stop here when the
    // sizes differ.
    ASSERT_EQ(ch->actions().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ch->actions()[i]->objectName(), expected[i]);
        EXPECT_EQ(ch->actions()[i]->text(), captions[i]);
        EXPECT_EQ(helpContextOf(ch->actions()[i]), 12);
    }
}

// Follows an item from disabled, through connecting, to running, first with a lambda and then with
// a member function. It ends by checking the lookups between constants and actions in both
// directions.
TEST_F(MenuTreeTest, ItemsStayDisabledUntilAHandlerIsConnected) {
    QAction* exit = menus.action(MenuItem::exitmnu);
    EXPECT_FALSE(exit->isEnabled());
    int runs = 0;
    // The handler counts through a reference to the local runs, so it may only fire while this
    // test body is running.
    menus.on(MenuItem::exitmnu, &window, [&] { ++runs; });
    EXPECT_TRUE(exit->isEnabled());
    exit->trigger();
    EXPECT_EQ(runs, 1);
    // A member function as the handler.
    QAction target;
    // An action that is not checkable does not report itself as checked, so without this line the
    // toggle below would leave nothing to observe.
    target.setCheckable(true);
    // The target starts unchecked, so one trigger of the menu item must leave it checked; a
    // handler that ran twice would switch it back and fail the check.
    menus.on(MenuItem::abtmnu, &target, &QAction::toggle);
    menus.action(MenuItem::abtmnu)->trigger();
    EXPECT_TRUE(target.isChecked());
    // Titles with items open as they always do; a title that is a command waits like an item.
    EXPECT_TRUE(menus.menu(MenuItem::filmnu)->menuAction()->isEnabled());
    // In expectedTree dialmnu has no items under it, so its title on the bar is itself the
    // command, unlike filmnu.
    EXPECT_FALSE(menus.action(MenuItem::dialmnu)->isEnabled());
    // Every item is found by its constant, and carries its control name.
    ASSERT_EQ(menus.actions().size(), qsizetype(menuTable().size()));
    // Goes from constant to action and back again. Because each action must return the constant it
    // was found by, two different constants cannot share one action unnoticed.
    for (const MenuItemRow& row : menuTable()) {
        QAction* a = menus.action(row.item);
        // Stops the test before the null pointer would be used in the next check; the row name is
        // printed because no trace is set in this loop.
        ASSERT_NE(a, nullptr) << row.name();
        EXPECT_EQ(a->objectName(), QString::fromLatin1(row.name()));
        EXPECT_EQ(menuItemOf(a), row.item);
    }
    // Being the receiver of a menu handler does not make target a menu item, so the lookup must
    // answer with no value.
    EXPECT_EQ(menuItemOf(&target), std::nullopt); // an action of no menu tree
}

TEST_F(MenuTreeTest, OpeningAMenuRunsItsHandler) {
    int opened = 0;
    menus.onOpen(MenuItem::pimmnu, &window, [&] { ++opened; });
    // Emits Qt's signal by hand, so the handler runs without a menu having to appear on the
    // screen.
    emit menus.menu(MenuItem::pimmnu)->aboutToShow();
    EXPECT_EQ(opened, 1);
}

// One expected button; an empty tip stands for a button without one.
struct ButtonRow {
    const char* name;
    const char* tip;
};

// The order is that of the built list, not of the numbers in the names: TButton11 comes between
// TButton6 and TButton7. Moving a line here breaks the comparison by position.
const std::vector<ButtonRow> expectedButtons = {
    {"TButton1", "Print"},
    {"TButton2", "Exit"},
    {"TButton3", "Dialer"},
    {"TButton4", "Scrivlet Save As"},
    {"TButton5", "Scrivlet Open"},
    {"TButton6", "Scrivlet Print"},
    {"TButton11", "New Scrivlet"},
    {"TButton7", "Add Entry"},
    {"TButton8", "Edit Entry"},
    {"TButton9", "Delete Entry"},
    {"TButton10", "Print Report"},
    {"TButton12", "Dial Entry Phone No."},
    {"TButton32", "Dial Entry Work/Pager No."},
    {"TButton13", "Print Entry Data"},
    {"TButton14", "Print Envelope"},
    {"TButton15", "About"},
    {"TButton16", "Font Selection"},
    {"TButton17", "Font Selection"},
    {"TButton18", "Create Business Letter"},
    {"TButton19", "Add Full Data"},
    {"TButton20", "P.I.M. Setup"},
    {"TButton38", "P.I.M. Setup"},
    {"TButton21", "Calculator"},
    {"TButton22", "Control Panel"},
    {"TButton23", "File Manager"},
    {"TButton24", "Fax"},
    {"TButton25", "Set Alarm"},
    {"TButton26", "Yellow Pages"},
    {"TButton27", "White Pages"},
    {"TButton28", "Personal Task List"},
    {"TButton29", "Week at a Glance..."},
    {"TButton30", ""},
    {"TButton31", "Run..."},
    {"TButton33", "Jubilora..."},
    {"TButton34", "Scrivlet Maximize"},
    {"TButton35", "Scrivlet Normal Size"},
    {"TButton36", "Activate Planner"},
    {"TButton37", "Activate P.I.M."},
    {"TButton39", "Search Scrivlet"},
    {"Command4", "Advance Month"},
    {"Command5", "Back Month"},
    {"Command6", "Advance Year"},
    {"Command7", "Back Year"},
    {"ToolButton1", "Context Help"},
};

// Three lists are read with one index: the expected rows, the built buttons and toolButtonTable. A
// button added to the table therefore needs a line at the same position in expectedButtons.
TEST(ToolButtonTable, EveryButtonWithItsTip) {
    QWidget owner;
    const ToolButtons buttons = ToolButtons::build(&owner);
    ASSERT_EQ(buttons.all().size(), qsizetype(expectedButtons.size()));
    for (size_t i = 0; i < expectedButtons.size(); ++i) {
        SCOPED_TRACE(expectedButtons[i].name);
        QToolButton* b = buttons.all()[qsizetype(i)];
        EXPECT_EQ(b->objectName(), QString::fromLatin1(expectedButtons[i].name));
        // The search button has no tip; a screen reader calls it by its menu item's name.
        EXPECT_EQ(b->accessibleName(), *expectedButtons[i].tip
                                           ? QString::fromLatin1(expectedButtons[i].tip)
                                           : QStringLiteral("Search Database"));
        const ToolButtonRow& row = toolButtonTable()[i];
        EXPECT_STREQ(row.name(), expectedButtons[i].name);
        EXPECT_STREQ(row.tip, expectedButtons[i].tip);
        // Compares addresses, so the lookup has to return the table's own row and not merely one
        // with equal contents.
        EXPECT_EQ(&toolButtonRow(row.button), &row);
        EXPECT_EQ(buttons.button(row.button), b);
        // Nothing has been connected in this test, so every button must still be disabled.
        EXPECT_FALSE(b->isEnabled());
    }
    // Each button stands in one place.
    qsizetype placed = 0;
    // A button missing from these places lowers the sum and one listed twice raises it. A new
    // ButtonPlace has to be added to this list, or its buttons go uncounted.
    for (ButtonPlace p : {ButtonPlace::MainToolBar, ButtonPlace::EditorToolBar,
                          ButtonPlace::PimTools, ButtonPlace::MonthCalendar})
        placed += buttons.at(p).size();
    EXPECT_EQ(placed, buttons.all().size());
    // The address-book view carries add, edit, delete, the two books and the search.
    QStringList pim;
    // The names are gathered in the order at() gives them, so the comparison checks their order as
    // well as which buttons are there.
    for (QToolButton* b : buttons.at(ButtonPlace::PimTools))
        pim << b->objectName();
    EXPECT_EQ(pim, QStringList({"TButton7", "TButton8", "TButton9", "TButton26", "TButton27",
                                "TButton30"}));
}

TEST(ToolButtonTable, ConnectingAButtonEnablesIt) {
    QWidget owner;
    const ToolButtons buttons = ToolButtons::build(&owner);
    int clicks = 0;
    buttons.on(ToolButtonId::TButton2, &owner, [&] { ++clicks; });
    QToolButton* exit = buttons.button(ToolButtonId::TButton2);
    // A click on a disabled button does nothing, so the test stops here rather than go on to
    // report a misleading click count.
    ASSERT_TRUE(exit->isEnabled());
    exit->click();
    EXPECT_EQ(clicks, 1);
}

// The fallback theme as installed on the machine.
const QString breezeFolder = QStringLiteral("/usr/share/icons/breeze");

// Looks for the exact file name, as .svg or .png, in any subfolder of the theme. One match is
// enough, whatever size or category folder it lies in.
bool themeHasFile(const QString& iconName) {
    QDirIterator it(breezeFolder, {iconName + QStringLiteral(".svg"), iconName + ".png"},
                    QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext();
}

TEST(ToolButtonIcons, EveryButtonShowsAPictureFromTheFallbackTheme) {
    if (!QDir(breezeFolder).exists())
        GTEST_SKIP() << "the fallback icon theme is not installed";
    // Comes before the buttons are built, so that icons looked up during the build can already be
    // taken from the fallback theme.
    installIconFallback();
    QWidget owner;
    const ToolButtons buttons = ToolButtons::build(&owner);
    for (const ToolButtonRow& row : toolButtonTable()) {
        SCOPED_TRACE(row.name());
        const QToolButton* b = buttons.button(row.button);
        const char* iconName = row.icon;
        // The name itself, not a shorter generic one the lookup might fall back to.
        EXPECT_TRUE(themeHasFile(QString::fromLatin1(iconName))) << iconName;
        EXPECT_FALSE(b->icon().isNull());
        // An icon object can exist and still have nothing to draw, so a real 22 by 22 picture is
        // asked for too.
        EXPECT_FALSE(b->icon().pixmap(22, 22).isNull());
    }
}

} // namespace
