/*
 * Holds the menu items and the tool buttons as constant tables and turns them into Qt actions,
 * menus and buttons. Checks made while compiling prove that a row's index equals its constant's
 * number and that a menu comes before its items, so lookups index the tables directly and the tree
 * is built in a single pass. The menu builder stamps each action with its help number and its
 * index as properties, from which an action alone can later be traced back to its row. Menu items,
 * bar commands and tool buttons come out disabled, and connecting a handler enables them.
 */
#include "shell/menu_table.h"

#include "core/design_face.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QStandardPaths>
#include <QVariant>

#include <array>

namespace {

using M = MenuItem;
// An empty optional. The parent check below demands it for titles, bar commands and the pop-up
// menu, and refuses it for items and separators.
constexpr std::optional<MenuItem> noMenu; // a title: in the bar, or the pop-up menu

// clang-format off
constexpr std::array menuRows = {
    // The quick-entry menu pops up over the planner.
    MenuItemRow{M::Chmenu, "CH", noMenu, "", 12, false, ""},
    MenuItemRow{M::schedmnu, "&Schedule Meeting", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::meetmnu, "&Meeting", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::Callmnu, "&Call", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::lunchmnu, "&Lunch With", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::dinmnu, "&Dinner With", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::aptmnu, "&Appointment With", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::vismnu, "&Visit", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::gomnu, "&Go With", M::Chmenu, "", 12, false, ""},
    MenuItemRow{M::othmnu, "&Other (you specify)", M::Chmenu, "", 12, false, ""},

    MenuItemRow{M::filmnu, "&File", noMenu, "", 5, false, ""},
    MenuItemRow{M::newmnu, "&New Scrivlet", M::filmnu, "Ctrl+N", 10, false,
                 "Creates a new Scrivlet document."},
    MenuItemRow{M::openmnu, "&Open Text File", M::filmnu, "F2", 10, false,
                 "Opens a text file for editing."},
    MenuItemRow{M::savmnu, "&Save As Scrivlet", M::filmnu, "F3", 10, false,
                 "Saves a Scrivlet document as text."},
    MenuItemRow{M::da3, "-", M::filmnu, "", 0, false, ""},
    MenuItemRow{M::printmnu, "&Print Scrivlet", M::filmnu, "F4", 10, false,
                 "Prints the Scrivlet document."},
    MenuItemRow{M::mergeprntmnu, "&Merge Print Scrivlet", M::filmnu, "Ctrl+M", 10, false,
                 "Allows a Merge Print of the current Scrivlet document."},
    MenuItemRow{M::prints, "Printer &Setup...", M::filmnu, "F5", 5, false,
                 "Printer Setup and Configuration."},
    MenuItemRow{M::da2, "-", M::filmnu, "", 0, false, ""},
    MenuItemRow{M::runmnu, "&Run...", M::filmnu, "", 16, false, "Runs other programs."},
    MenuItemRow{M::da1, "-", M::filmnu, "", 0, false, ""},
    MenuItemRow{M::twentyfourhr, "&24 Hour Clock", M::filmnu, "Ctrl+H", 5, true,
                 "Changes clock to 24-hour format."},
    MenuItemRow{M::da4, "-", M::filmnu, "", 0, false, ""},
    MenuItemRow{M::viewmnu, "&View Phone Log", M::filmnu, "Shift+F9", 5, false,
                 "Views the Phone Log (activated from Setup)."},
    MenuItemRow{M::damnu2, "-", M::filmnu, "", 0, false, ""},
    MenuItemRow{M::exitmnu, "E&xit", M::filmnu, "Ctrl+X", 0, false,
                 "Exits this program."},

    MenuItemRow{M::edtimnu, "&Edit", noMenu, "", 0, false, ""},
    MenuItemRow{M::EditCut, "&Cut", M::edtimnu, "", 5, false, "Delete the selected text."},
    MenuItemRow{M::EditCopy, "&Copy", M::edtimnu, "", 5, false, "Copy the selected text."},
    MenuItemRow{M::EditPaste, "&Paste", M::edtimnu, "", 5, false,
                 "Paste the selected text."},
    MenuItemRow{M::searchtxtmnu, "&Search", M::edtimnu, "F9", 10, false,
                 "Searches the Scrivlet document for a specified text or numeric string."},

    MenuItemRow{M::fntmnu, "F&ont", noMenu, "", 0, false, ""},
    MenuItemRow{M::ChfontD, "&Choose Font- Scrivlet", M::fntmnu, "Ctrl+D", 10, false,
                 "Choose a font for the Scrivlet document."},
    MenuItemRow{M::chsfntcal, "Choose &Font- Planner", M::fntmnu, "Ctrl+F", 12, false,
                 "Choose a font for the Planner text."},
    MenuItemRow{M::chsfntpim, "Cho&ose Font- P.I.M. List", M::fntmnu, "Ctrl+S", 7, false,
                 "Choose a font for the PIM list."},

    MenuItemRow{M::planmnu, "&Planner", noMenu, "", 12, false, ""},
    MenuItemRow{M::prntcal, "Print Events of &the Day", M::planmnu, "Ctrl+T", 12, false,
                 "Print events for the current day."},
    MenuItemRow{M::InsTimesmnu, "&Insert Times", M::planmnu, "Shift+Ctrl+F1", 12, false,
                 "Insert times as specified in Setup into the Planner."},
    MenuItemRow{M::Weekview, "&Week at a glance...", M::planmnu, "Ctrl+W", 12, false,
                 "Shows the Week at a Glance..."},
    MenuItemRow{M::evmnu, "&Jubilora", M::planmnu, "Shift+F2", 14, false,
                 "Shows the Jubilora (tm)..."},
    MenuItemRow{M::purgemnu, "&Purge All Data Before Today", M::planmnu, "", 12, false,
                 "Purges Planner Data Before Current Date."},

    MenuItemRow{M::pimmnu, "PI&M", noMenu, "", 7, false, ""},
    MenuItemRow{M::prntentry, "Print Current Entr&y", M::pimmnu, "Ctrl+Y", 7, false,
                 "Print the current entry's information."},
    MenuItemRow{M::plprint, "Print Phone &Listing", M::pimmnu, "Ctrl+L", 7, false,
                 "Print a phone/fax listing."},
    MenuItemRow{M::repprnt, "Print &Report", M::pimmnu, "Ctrl+R", 7, false,
                 "Print a complete report for all entries."},
    MenuItemRow{M::dialp, "&Dial Phone Number", M::pimmnu, "Ctrl+F5", 7, false,
                 "Dial the entry's phone number."},
    MenuItemRow{M::dialwn, "Dial &Work Number", M::pimmnu, "Ctrl+F6", 7, false,
                 "Dial the entry's work number."},
    MenuItemRow{M::faxmnu, "&Fax Entry", M::pimmnu, "Ctrl+F7", 7, false, "Fax the entry."},
    MenuItemRow{M::addmnu, "&Add Entry...", M::pimmnu, "Ctrl+A", 1, false,
                 "Add an entry to the phonebook."},
    MenuItemRow{M::chngmnu, "Chan&ge Entry...", M::pimmnu, "Ctrl+G", 1, false,
                 "Change the selected entry."},
    MenuItemRow{M::Importmnu, "&Import Data Into Phonebooks", M::pimmnu, "Ctrl+I", 18,
                 false, "Import data from an Access or Text Database."},
    MenuItemRow{M::exportmnu, "E&xport Data", M::pimmnu, "Shift+F3", 7, false,
                 "Export data from phonebooks to text files."},
    // The old control array searchi keeps its one member, index 0.
    MenuItemRow{M::searchi_0, "&Search Database", M::pimmnu, "Ctrl+Z", 7, false,
                 "Search the phonebook."},
    MenuItemRow{M::envmnu, "&Envelope...", M::pimmnu, "Ctrl+E", 4, false,
                 "Create an envelope."},
    MenuItemRow{M::Setupmnu, "&Setup PIM", M::pimmnu, "Ctrl+F1", 6, false,
                 "Setup the P.I.M."},

    MenuItemRow{M::dialmnu, "&Dialer", noMenu, "", 8, false, "Activates the Dialer."},
    MenuItemRow{M::calcmnu, "&Calculator", noMenu, "", 3, false,
                 "Activates Numerette calculator."},

    MenuItemRow{M::almnu, "&Alarm", noMenu, "", 2, false, ""},
    MenuItemRow{M::alset, "View and Set...", M::almnu, "F6", 2, false,
                 "View or Set Alarms."},

    MenuItemRow{M::TaskList, "&Task List", noMenu, "", 13, false,
                 "Activates the Task List."},

    MenuItemRow{M::hlpmnu, "&Help", noMenu, "", 5, false, ""},
    MenuItemRow{M::helpme, "&Contents", M::hlpmnu, "F7", 5, false, "Shows Help Contents."},
    MenuItemRow{M::HelpHelp, "&Help on Help", M::hlpmnu, "Ctrl+F2", 5, false,
                 "Help on using help."},
    MenuItemRow{M::Context, "Conte&xt Sensitive", M::hlpmnu, "Ctrl+F3", 5, false,
                 "Context Sensitive Help."},
    MenuItemRow{M::search, "&Search...", M::hlpmnu, "Ctrl+F4", 5, false,
                 "Search for help on..."},
    MenuItemRow{M::offmnu, "Turn Tool Tips &Off", M::hlpmnu, "Shift+Ctrl+F9", 5, true,
                 "Turn toolbutton tooltips off/on."},
    MenuItemRow{M::da99mnu, "-", M::hlpmnu, "", 0, false, ""},
    MenuItemRow{M::abtmnu, "&About", M::hlpmnu, "", 0, false, "Activates the About Box."},
};

using B = ToolButtonId;
using P = ButtonPlace;

// The order follows TAVRO_TOOL_BUTTONS, not the numbers in the names: TButton11 stands at index 6,
// between TButton6 and TButton7. It is also the order in which ToolButtons::at() returns the
// buttons of one place, so moving a row here (and in the list) moves the button among its
// neighbours.
constexpr std::array buttonRows = {
    ToolButtonRow{B::TButton1, "Print", "document-print", P::MainToolBar},
    ToolButtonRow{B::TButton2, "Exit", "application-exit", P::MainToolBar},
    ToolButtonRow{B::TButton3, "Dialer", "call-start", P::MainToolBar},
    ToolButtonRow{B::TButton4, "Scrivlet Save As", "document-save-as", P::EditorToolBar},
    ToolButtonRow{B::TButton5, "Scrivlet Open", "document-open", P::EditorToolBar},
    ToolButtonRow{B::TButton6, "Scrivlet Print", "document-print-direct", P::EditorToolBar},
    ToolButtonRow{B::TButton11, "New Scrivlet", "document-new", P::EditorToolBar},
    ToolButtonRow{B::TButton7, "Add Entry", "contact-new", P::PimTools},
    ToolButtonRow{B::TButton8, "Edit Entry", "user-properties", P::PimTools},
    ToolButtonRow{B::TButton9, "Delete Entry", "list-remove-user", P::PimTools},
    ToolButtonRow{B::TButton10, "Print Report", "document-print-preview", P::MainToolBar},
    ToolButtonRow{B::TButton12, "Dial Entry Phone No.", "phone", P::MainToolBar},
    ToolButtonRow{B::TButton32, "Dial Entry Work/Pager No.", "smartphone", P::MainToolBar},
    ToolButtonRow{B::TButton13, "Print Entry Data", "view-list-details", P::MainToolBar},
    ToolButtonRow{B::TButton14, "Print Envelope", "mail-message", P::MainToolBar},
    ToolButtonRow{B::TButton15, "About", "help-about", P::MainToolBar},
    ToolButtonRow{B::TButton16, "Font Selection", "preferences-desktop-font", P::MainToolBar},
    ToolButtonRow{B::TButton17, "Font Selection", "preferences-desktop-font", P::EditorToolBar},
    ToolButtonRow{B::TButton18, "Create Business Letter", "mail-message-new", P::EditorToolBar},
    ToolButtonRow{B::TButton19, "Add Full Data", "insert-text", P::EditorToolBar},
    ToolButtonRow{B::TButton20, "P.I.M. Setup", "configure", P::MainToolBar},
    ToolButtonRow{B::TButton38, "P.I.M. Setup", "configure", P::EditorToolBar},
    ToolButtonRow{B::TButton21, "Calculator", "accessories-calculator", P::MainToolBar},
    ToolButtonRow{B::TButton22, "Control Panel", "preferences-system", P::MainToolBar},
    ToolButtonRow{B::TButton23, "File Manager", "system-file-manager", P::MainToolBar},
    ToolButtonRow{B::TButton24, "Fax", "document-send", P::MainToolBar},
    ToolButtonRow{B::TButton25, "Set Alarm", "chronometer", P::MainToolBar},
    ToolButtonRow{B::TButton26, "Yellow Pages", "x-office-address-book", P::PimTools},
    ToolButtonRow{B::TButton27, "White Pages", "office-address-book", P::PimTools},
    ToolButtonRow{B::TButton28, "Personal Task List", "view-task", P::MainToolBar},
    ToolButtonRow{B::TButton29, "Week at a Glance...", "view-calendar-week", P::MainToolBar},
    ToolButtonRow{B::TButton30, "", "edit-find", P::PimTools},
    ToolButtonRow{B::TButton31, "Run...", "system-run", P::MainToolBar},
    ToolButtonRow{B::TButton33, "Jubilora...", "view-calendar-special-occasion", P::MainToolBar},
    ToolButtonRow{B::TButton34, "Scrivlet Maximize", "view-fullscreen", P::EditorToolBar},
    ToolButtonRow{B::TButton35, "Scrivlet Normal Size", "view-restore", P::EditorToolBar},
    ToolButtonRow{B::TButton36, "Activate Planner", "view-calendar-day", P::MainToolBar},
    ToolButtonRow{B::TButton37, "Activate P.I.M.", "view-pim-contacts", P::MainToolBar},
    ToolButtonRow{B::TButton39, "Search Scrivlet", "edit-find-replace", P::EditorToolBar},
    ToolButtonRow{B::Command4, "Advance Month", "go-next", P::MonthCalendar},
    ToolButtonRow{B::Command5, "Back Month", "go-previous", P::MonthCalendar},
    ToolButtonRow{B::Command6, "Advance Year", "go-next-skip", P::MonthCalendar},
    ToolButtonRow{B::Command7, "Back Year", "go-previous-skip", P::MonthCalendar},
    ToolButtonRow{B::ToolButton1, "Context Help", "help-contextual", P::MainToolBar},
};
// clang-format on

const char* const helpContextProperty = "helpContext";
// Holds the constant's number, which is also the row's index: 25 for exitmnu, 0 for Chmenu.
const char* const menuItemProperty = "menuItem";

// The rows are written against the name lists: each in its constant's place, and every item
// of a menu after the menu it belongs to.
constexpr bool menuRowsInOrder() {
    // The array takes its size from the rows, so rows missing at the end would pass the loop below
    // unnoticed; the count catches them.
    if (menuRows.size() != menuItemCount)
        return false;
    // newmnu is constant 11 and must be the row at index 11. Swapping it with openmnu would put
    // constant 12 there and stop the build.
    for (std::size_t i = 0; i < menuRows.size(); ++i)
        if (std::size_t(menuRows[i].item) != i)
            return false;
    return true;
}
// Without this guarantee menuItemRow() could return a neighbour's caption and shortcut, and the
// index stored in an action would name the wrong item.
static_assert(menuRowsInOrder(), "a menu row out of the order of TAVRO_MENU_ITEMS");

// MenuTree::build() goes through the rows once and looks up the parent's menu among those already
// made. A parent that comes later, or that opens no menu, would give it a null pointer to add the
// item to.
constexpr bool menuParentsMadeBefore() {
    for (std::size_t i = 0; i < menuRows.size(); ++i) {
        const MenuItemRow& row = menuRows[i];
        const bool inAMenu = row.kind() == MenuKind::Item || row.kind() == MenuKind::Separator;
        // Works both ways: an item or separator without a parent fails, and so does a title, bar
        // command or pop-up menu that has one. After this test a row with inAMenu set surely has a
        // parent, so the next test may dereference it.
        if (inAMenu != row.parent.has_value())
            return false;
        // The parent's number is compared with the row's own index, so a row cannot be its own
        // parent either. For newmnu at index 11 the parent filmnu is 10, which passes.
        if (inAMenu && (!opensAMenu(*row.parent) || std::size_t(*row.parent) >= i))
            return false;
    }
    return true;
}
static_assert(menuParentsMadeBefore(), "an item outside a menu made before it");

// The same check as for the menu rows. Buttons have no parents, so order and count are enough;
// ToolButtons::at() relies on it as well, since it pairs the built buttons with the rows by index.
constexpr bool buttonRowsInOrder() {
    if (buttonRows.size() != toolButtonCount)
        return false;
    for (std::size_t i = 0; i < buttonRows.size(); ++i)
        if (std::size_t(buttonRows[i].button) != i)
            return false;
    return true;
}
static_assert(buttonRowsInOrder(), "a button row out of the order of TAVRO_TOOL_BUTTONS");

} // namespace

// The span points into a constant of static storage, so it stays valid for the whole run and may
// be kept.
std::span<const MenuItemRow> menuTable() {
    return menuRows;
}

// A plain index without a range check: the item must be one of the named constants, not a number
// cast to MenuItem.
const MenuItemRow& menuItemRow(MenuItem item) {
    return menuRows[std::size_t(item)];
}

// An action without the property yields an invalid QVariant, whose toInt() is 0. A foreign action,
// a null one and a row with help number 0 therefore give the same answer.
int helpContextOf(const QAction* action) {
    return action ? action->property(helpContextProperty).toInt() : 0;
}

// Tells a foreign action from the first item. A missing property also converts to 0, which is the
// number of Chmenu, so the value alone proves nothing; ok is true only where a number was really
// stored. It stays false for a null action.
std::optional<MenuItem> menuItemOf(const QAction* action) {
    bool ok = false;
    const int index = action ? action->property(menuItemProperty).toInt(&ok) : -1;
    // The range is tested before the number becomes a MenuItem, because menuItemRow() and
    // MenuTree::action() index their arrays with it unchecked.
    if (!ok || index < 0 || std::size_t(index) >= menuItemCount)
        return std::nullopt;
    return MenuItem(index);
}

std::span<const ToolButtonRow> toolButtonTable() {
    return buttonRows;
}

const ToolButtonRow& toolButtonRow(ToolButtonId button) {
    return buttonRows[std::size_t(button)];
}

QString fallbackIconThemeFor(const QPalette& palette) {
    return QString::fromLatin1(design::isDark(palette) ? darkFallbackIconTheme : fallbackIconTheme);
}

// Widens the search paths first, then names the fallback theme, and last replaces the theme itself
// if the desktop has set none. The palette is read once, so the choice between the light and the
// dark theme stands until the next call.
void installIconFallback() {
    // Some platform plugins (offscreen, a bare X server's) look in no icon folder of the
    // system; the freedesktop folders are where the themes are.
    QStringList paths = QIcon::themeSearchPaths();
    // Found folders go to the end, so the paths Qt already has keep their precedence. A folder
    // counts as present with or without a trailing slash, which also keeps a second call from
    // adding it again.
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(dir) && !paths.contains(dir + u'/'))
            paths.append(dir);
    QIcon::setThemeSearchPaths(paths);
    const QString fallback = fallbackIconThemeFor(QGuiApplication::palette());
    // This fills single gaps: an icon that the current theme lacks comes from here, while a
    // desktop's own theme stays in charge of the rest.
    QIcon::setFallbackThemeName(fallback);
    // Without a desktop (a bare X server, a test) there is no theme at all to fall back from.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(fallback);
}

// With a parent, Qt deletes the button along with it; without one, the caller owns it.
QToolButton* makeToolButton(const ToolButtonRow& row, QWidget* parent) {
    auto* b = new QToolButton(parent);
    // The window tests look controls up by this name, so it must stay equal to the constant's
    // name.
    b->setObjectName(QString::fromLatin1(row.name()));
    b->setAutoRaise(true);
    // If no theme has the name, the result is an empty icon and not an error; the accessible name
    // below still identifies the button.
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(row.icon)));
    b->setIconSize(QSize(22, 22));
    // The search button has no tip; it is named after the menu item it shares.
    b->setAccessibleName(*row.tip ? QString::fromLatin1(row.tip)
                                  : QStringLiteral("Search Database"));
    // ToolButtons::on() and ToolButtons::enable() lift this.
    b->setEnabled(false);
    return b;
}

// Each kind of row is made in its own way, but each ends as one QAction that gets its name and
// properties in the shared code after the switch. The Qt objects belong to the bar, to their menus
// or to the owner. The tree holds plain pointers, so copying it is cheap, and it must not be used
// after the window is gone.
MenuTree MenuTree::build(QMenuBar* bar, QWidget* owner) {
    MenuTree tree;
    for (const MenuItemRow& row : menuRows) {
        const QString name = QString::fromLatin1(row.name());
        const QString caption = QString::fromLatin1(row.caption);
        // Null for rows without a parent, whose cases below do not touch it. For items and
        // separators menuParentsMadeBefore() has proved that the slot is already filled.
        QMenu* parentMenu = row.parent ? tree.menus_[std::size_t(*row.parent)] : nullptr;
        QAction* action = nullptr;
        switch (row.kind()) {
        case MenuKind::Menu:
        case MenuKind::Popup: {
            // addMenu() places the menu in the bar, which then owns it. The pop-up menu becomes a
            // child of the owner instead and stays hidden until something pops it up.
            QMenu* menu =
                row.kind() == MenuKind::Menu ? bar->addMenu(caption) : new QMenu(caption, owner);
            menu->setObjectName(name);
            // A menu is represented by its own action, so titles fit into the same arrays and
            // carry a help number like any item. That action is left enabled: the menu can be
            // opened while its items are still disabled.
            action = menu->menuAction();
            tree.menus_[std::size_t(row.item)] = menu;
            tree.menuList_.append(menu);
            break;
        }
        case MenuKind::Command:
            // The action sits directly in the bar without a menu, so clicking the title triggers
            // it.
            action = bar->addAction(caption);
            action->setEnabled(false);
            break;
        case MenuKind::Separator:
            // A separator gets a name and an index too, which keeps the numbering of the arrays
            // without holes. It is never disabled here, since it has nothing to run.
            action = parentMenu->addSeparator();
            break;
        case MenuKind::Item:
            action = parentMenu->addAction(caption);
            // An empty text leaves the action without a shortcut, and MenuShortcuts::itemFor()
            // passes over such actions. Portable text reads "Ctrl+N" the same way whatever the
            // user's language.
            if (*row.shortcut)
                action->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.shortcut),
                                                             QKeySequence::PortableText));
            if (row.checkedAtDesign) {
                // Qt flips the mark before it sends triggered, so a handler sees the new state:
                // twentyfourhr starts checked, and its first click reports false.
                action->setCheckable(true);
                action->setChecked(true);
            }
            // This holds back the shortcut as well. Until exitmnu is enabled, Ctrl+X stays with
            // the focused text box.
            action->setEnabled(false);
            break;
        }
        // For a menu row this names the menu's action; the QMenu itself was given the same name
        // above.
        action->setObjectName(name);
        action->setProperty(helpContextProperty, row.help);
        // Stored as a plain int so that menuItemOf() can read it back with toInt().
        action->setProperty(menuItemProperty, int(row.item));
        tree.actions_[std::size_t(row.item)] = action;
        // Appended once per row, so a position in this list is again the constant's number.
        tree.ordered_.append(action);
    }
    return tree;
}

// Both MenuTree::on() and the public enable() come through here. The pointer must not be null,
// which holds for the tree's own slots because build() fills each of them.
void MenuTree::enable(QAction* action) {
    action->setEnabled(true);
}

// The buttons start as children of the owner, outside any layout. Each is stored twice: by its
// constant for button(), and in table order for at() and all().
ToolButtons ToolButtons::build(QWidget* owner) {
    ToolButtons set;
    for (const ToolButtonRow& row : buttonRows) {
        QToolButton* b = makeToolButton(row, owner);
        set.buttons_[std::size_t(row.button)] = b;
        // One append per row and no row skipped: at() depends on ordered_[i] having been made from
        // buttonRows[i].
        set.ordered_.append(b);
    }
    return set;
}

// Filters the built buttons by their rows and keeps the table's order. For PimTools that gives
// TButton7, TButton8, TButton9, TButton26, TButton27 and TButton30, though other places' buttons
// stand between them. The list is a new one at each call, and on a set that was never built it is
// empty.
QList<QToolButton*> ToolButtons::at(ButtonPlace place) const {
    QList<QToolButton*> out;
    for (qsizetype i = 0; i < ordered_.size(); ++i)
        if (buttonRows[size_t(i)].place == place)
            out.append(ordered_[i]);
    return out;
}
