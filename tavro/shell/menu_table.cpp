#include "shell/menu_table.h"

#include "core/design_face.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QStandardPaths>
#include <QVariant>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

using K = MenuKind;

// clang-format off
constexpr std::array menuRows = {
    // The quick-entry menu pops up over the planner.
    MenuItemRow{K::Popup, "Chmenu", "CH", "", "", 12, false, ""},
    MenuItemRow{K::Item, "schedmnu", "&Schedule Meeting", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "meetmnu", "&Meeting", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "Callmnu", "&Call", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "lunchmnu", "&Lunch With", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "dinmnu", "&Dinner With", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "aptmnu", "&Appointment With", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "vismnu", "&Visit", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "gomnu", "&Go With", "Chmenu", "", 12, false, ""},
    MenuItemRow{K::Item, "othmnu", "&Other (you specify)", "Chmenu", "", 12, false, ""},

    MenuItemRow{K::Menu, "filmnu", "&File", "", "", 5, false, ""},
    MenuItemRow{K::Item, "newmnu", "&New Scrivlet", "filmnu", "Ctrl+N", 10, false,
                 "Creates a new Scrivlet document."},
    MenuItemRow{K::Item, "openmnu", "&Open Text File", "filmnu", "F2", 10, false,
                 "Opens a text file for editing."},
    MenuItemRow{K::Item, "savmnu", "&Save As Scrivlet", "filmnu", "F3", 10, false,
                 "Saves a Scrivlet document as text."},
    MenuItemRow{K::Separator, "da3", "-", "filmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "printmnu", "&Print Scrivlet", "filmnu", "F4", 10, false,
                 "Prints the Scrivlet document."},
    MenuItemRow{K::Item, "mergeprntmnu", "&Merge Print Scrivlet", "filmnu", "Ctrl+M", 10, false,
                 "Allows a Merge Print of the current Scrivlet document."},
    MenuItemRow{K::Item, "prints", "Printer &Setup...", "filmnu", "F5", 5, false,
                 "Printer Setup and Configuration."},
    MenuItemRow{K::Separator, "da2", "-", "filmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "runmnu", "&Run...", "filmnu", "", 16, false, "Runs other programs."},
    MenuItemRow{K::Separator, "da1", "-", "filmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "twentyfourhr", "&24 Hour Clock", "filmnu", "Ctrl+H", 5, true,
                 "Changes clock to 24-hour format."},
    MenuItemRow{K::Separator, "da4", "-", "filmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "viewmnu", "&View Phone Log", "filmnu", "Shift+F9", 5, false,
                 "Views the Phone Log (activated from Setup)."},
    MenuItemRow{K::Separator, "damnu2", "-", "filmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "exitmnu", "E&xit", "filmnu", "Ctrl+X", 0, false,
                 "Exits this program."},

    MenuItemRow{K::Menu, "edtimnu", "&Edit", "", "", 0, false, ""},
    MenuItemRow{K::Item, "EditCut", "&Cut", "edtimnu", "", 5, false, "Delete the selected text."},
    MenuItemRow{K::Item, "EditCopy", "&Copy", "edtimnu", "", 5, false, "Copy the selected text."},
    MenuItemRow{K::Item, "EditPaste", "&Paste", "edtimnu", "", 5, false,
                 "Paste the selected text."},
    MenuItemRow{K::Item, "searchtxtmnu", "&Search", "edtimnu", "F9", 10, false,
                 "Searches the Scrivlet document for a specified text or numeric string."},

    MenuItemRow{K::Menu, "fntmnu", "F&ont", "", "", 0, false, ""},
    MenuItemRow{K::Item, "ChfontD", "&Choose Font- Scrivlet", "fntmnu", "Ctrl+D", 10, false,
                 "Choose a font for the Scrivlet document."},
    MenuItemRow{K::Item, "chsfntcal", "Choose &Font- Planner", "fntmnu", "Ctrl+F", 12, false,
                 "Choose a font for the Planner text."},
    MenuItemRow{K::Item, "chsfntpim", "Cho&ose Font- P.I.M. List", "fntmnu", "Ctrl+S", 7, false,
                 "Choose a font for the PIM list."},

    MenuItemRow{K::Menu, "planmnu", "&Planner", "", "", 12, false, ""},
    MenuItemRow{K::Item, "prntcal", "Print Events of &the Day", "planmnu", "Ctrl+T", 12, false,
                 "Print events for the current day."},
    MenuItemRow{K::Item, "InsTimesmnu", "&Insert Times", "planmnu", "Shift+Ctrl+F1", 12, false,
                 "Insert times as specified in Setup into the Planner."},
    MenuItemRow{K::Item, "Weekview", "&Week at a glance...", "planmnu", "Ctrl+W", 12, false,
                 "Shows the Week at a Glance..."},
    MenuItemRow{K::Item, "evmnu", "&Jubilora", "planmnu", "Shift+F2", 14, false,
                 "Shows the Jubilora (tm)..."},
    MenuItemRow{K::Item, "purgemnu", "&Purge All Data Before Today", "planmnu", "", 12, false,
                 "Purges Planner Data Before Current Date."},

    MenuItemRow{K::Menu, "pimmnu", "PI&M", "", "", 7, false, ""},
    MenuItemRow{K::Item, "prntentry", "Print Current Entr&y", "pimmnu", "Ctrl+Y", 7, false,
                 "Print the current entry's information."},
    MenuItemRow{K::Item, "plprint", "Print Phone &Listing", "pimmnu", "Ctrl+L", 7, false,
                 "Print a phone/fax listing."},
    MenuItemRow{K::Item, "repprnt", "Print &Report", "pimmnu", "Ctrl+R", 7, false,
                 "Print a complete report for all entries."},
    MenuItemRow{K::Item, "dialp", "&Dial Phone Number", "pimmnu", "Ctrl+F5", 7, false,
                 "Dial the entry's phone number."},
    MenuItemRow{K::Item, "dialwn", "Dial &Work Number", "pimmnu", "Ctrl+F6", 7, false,
                 "Dial the entry's work number."},
    MenuItemRow{K::Item, "faxmnu", "&Fax Entry", "pimmnu", "Ctrl+F7", 7, false, "Fax the entry."},
    MenuItemRow{K::Item, "addmnu", "&Add Entry...", "pimmnu", "Ctrl+A", 1, false,
                 "Add an entry to the phonebook."},
    MenuItemRow{K::Item, "chngmnu", "Chan&ge Entry...", "pimmnu", "Ctrl+G", 1, false,
                 "Change the selected entry."},
    MenuItemRow{K::Item, "Importmnu", "&Import Data Into Phonebooks", "pimmnu", "Ctrl+I", 18,
                 false, "Import data from an Access or Text Database."},
    MenuItemRow{K::Item, "exportmnu", "E&xport Data", "pimmnu", "Shift+F3", 7, false,
                 "Export data from phonebooks to text files."},
    // The old control array searchi keeps its one member, index 0.
    MenuItemRow{K::Item, "searchi_0", "&Search Database", "pimmnu", "Ctrl+Z", 7, false,
                 "Search the phonebook."},
    MenuItemRow{K::Item, "envmnu", "&Envelope...", "pimmnu", "Ctrl+E", 4, false,
                 "Create an envelope."},
    MenuItemRow{K::Item, "Setupmnu", "&Setup PIM", "pimmnu", "Ctrl+F1", 6, false,
                 "Setup the P.I.M."},

    MenuItemRow{K::Command, "dialmnu", "&Dialer", "", "", 8, false, "Activates the Dialer."},
    MenuItemRow{K::Command, "calcmnu", "&Calculator", "", "", 3, false,
                 "Activates Numerette calculator."},

    MenuItemRow{K::Menu, "almnu", "&Alarm", "", "", 2, false, ""},
    MenuItemRow{K::Item, "alset", "View and Set...", "almnu", "F6", 2, false,
                 "View or Set Alarms."},

    MenuItemRow{K::Command, "TaskList", "&Task List", "", "", 13, false,
                 "Activates the Task List."},

    MenuItemRow{K::Menu, "hlpmnu", "&Help", "", "", 5, false, ""},
    MenuItemRow{K::Item, "helpme", "&Contents", "hlpmnu", "F7", 5, false, "Shows Help Contents."},
    MenuItemRow{K::Item, "HelpHelp", "&Help on Help", "hlpmnu", "Ctrl+F2", 5, false,
                 "Help on using help."},
    MenuItemRow{K::Item, "Context", "Conte&xt Sensitive", "hlpmnu", "Ctrl+F3", 5, false,
                 "Context Sensitive Help."},
    MenuItemRow{K::Item, "search", "&Search...", "hlpmnu", "Ctrl+F4", 5, false,
                 "Search for help on..."},
    MenuItemRow{K::Item, "offmnu", "Turn Tool Tips &Off", "hlpmnu", "Shift+Ctrl+F9", 5, true,
                 "Turn toolbutton tooltips off/on."},
    MenuItemRow{K::Separator, "da99mnu", "-", "hlpmnu", "", 0, false, ""},
    MenuItemRow{K::Item, "abtmnu", "&About", "hlpmnu", "", 0, false, "Activates the About Box."},
};

using P = ButtonPlace;

constexpr std::array buttonRows = {
    ToolButtonRow{"TButton1", "Print", "document-print", P::MainToolBar},
    ToolButtonRow{"TButton2", "Exit", "application-exit", P::MainToolBar},
    ToolButtonRow{"TButton3", "Dialer", "call-start", P::MainToolBar},
    ToolButtonRow{"TButton4", "Scrivlet Save As", "document-save-as", P::EditorToolBar},
    ToolButtonRow{"TButton5", "Scrivlet Open", "document-open", P::EditorToolBar},
    ToolButtonRow{"TButton6", "Scrivlet Print", "document-print-direct", P::EditorToolBar},
    ToolButtonRow{"TButton11", "New Scrivlet", "document-new", P::EditorToolBar},
    ToolButtonRow{"TButton7", "Add Entry", "contact-new", P::PimTools},
    ToolButtonRow{"TButton8", "Edit Entry", "user-properties", P::PimTools},
    ToolButtonRow{"TButton9", "Delete Entry", "list-remove-user", P::PimTools},
    ToolButtonRow{"TButton10", "Print Report", "document-print-preview", P::MainToolBar},
    ToolButtonRow{"TButton12", "Dial Entry Phone No.", "phone", P::MainToolBar},
    ToolButtonRow{"TButton32", "Dial Entry Work/Pager No.", "smartphone", P::MainToolBar},
    ToolButtonRow{"TButton13", "Print Entry Data", "view-list-details", P::MainToolBar},
    ToolButtonRow{"TButton14", "Print Envelope", "mail-message", P::MainToolBar},
    ToolButtonRow{"TButton15", "About", "help-about", P::MainToolBar},
    ToolButtonRow{"TButton16", "Font Selection", "preferences-desktop-font", P::MainToolBar},
    ToolButtonRow{"TButton17", "Font Selection", "preferences-desktop-font", P::EditorToolBar},
    ToolButtonRow{"TButton18", "Create Business Letter", "mail-message-new", P::EditorToolBar},
    ToolButtonRow{"TButton19", "Add Full Data", "insert-text", P::EditorToolBar},
    ToolButtonRow{"TButton20", "P.I.M. Setup", "configure", P::MainToolBar},
    ToolButtonRow{"TButton38", "P.I.M. Setup", "configure", P::EditorToolBar},
    ToolButtonRow{"TButton21", "Calculator", "accessories-calculator", P::MainToolBar},
    ToolButtonRow{"TButton22", "Control Panel", "preferences-system", P::MainToolBar},
    ToolButtonRow{"TButton23", "File Manager", "system-file-manager", P::MainToolBar},
    ToolButtonRow{"TButton24", "Fax", "document-send", P::MainToolBar},
    ToolButtonRow{"TButton25", "Set Alarm", "chronometer", P::MainToolBar},
    ToolButtonRow{"TButton26", "Yellow Pages", "x-office-address-book", P::PimTools},
    ToolButtonRow{"TButton27", "White Pages", "office-address-book", P::PimTools},
    ToolButtonRow{"TButton28", "Personal Task List", "view-task", P::MainToolBar},
    ToolButtonRow{"TButton29", "Week at a Glance...", "view-calendar-week", P::MainToolBar},
    ToolButtonRow{"TButton30", "", "edit-find", P::PimTools},
    ToolButtonRow{"TButton31", "Run...", "system-run", P::MainToolBar},
    ToolButtonRow{"TButton33", "Jubilora...", "view-calendar-special-occasion", P::MainToolBar},
    ToolButtonRow{"TButton34", "Scrivlet Maximize", "view-fullscreen", P::EditorToolBar},
    ToolButtonRow{"TButton35", "Scrivlet Normal Size", "view-restore", P::EditorToolBar},
    ToolButtonRow{"TButton36", "Activate Planner", "view-calendar-day", P::MainToolBar},
    ToolButtonRow{"TButton37", "Activate P.I.M.", "view-pim-contacts", P::MainToolBar},
    ToolButtonRow{"TButton39", "Search Scrivlet", "edit-find-replace", P::EditorToolBar},
    ToolButtonRow{"Command4", "Advance Month", "go-next", P::MonthCalendar},
    ToolButtonRow{"Command5", "Back Month", "go-previous", P::MonthCalendar},
    ToolButtonRow{"Command6", "Advance Year", "go-next-skip", P::MonthCalendar},
    ToolButtonRow{"Command7", "Back Year", "go-previous-skip", P::MonthCalendar},
    ToolButtonRow{"ToolButton1", "Context Help", "help-contextual", P::MainToolBar},
};
// clang-format on

const char* const helpContextProperty = "helpContext";

[[noreturn]] void unknownName(const char* what, QStringView name) {
    std::fprintf(stderr, "No %s named \"%s\"\n", what, name.toUtf8().constData());
    std::abort();
}

} // namespace

std::span<const MenuItemRow> menuTable() {
    return menuRows;
}

const MenuItemRow* menuItemRow(QStringView name) {
    for (const MenuItemRow& row : menuRows)
        if (name == QLatin1StringView(row.name))
            return &row;
    return nullptr;
}

int helpContextOf(const QAction* action) {
    return action ? action->property(helpContextProperty).toInt() : 0;
}

std::span<const ToolButtonRow> toolButtonTable() {
    return buttonRows;
}

const ToolButtonRow* toolButtonRow(QStringView name) {
    for (const ToolButtonRow& row : buttonRows)
        if (name == QLatin1StringView(row.name))
            return &row;
    return nullptr;
}

QString fallbackIconThemeFor(const QPalette& palette) {
    return QString::fromLatin1(design::isDark(palette) ? darkFallbackIconTheme : fallbackIconTheme);
}

void installIconFallback() {
    // Some platform plugins (offscreen, a bare X server's) look in no icon folder of the
    // system; the freedesktop folders are where the themes are.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(dir) && !paths.contains(dir + u'/'))
            paths.append(dir);
    QIcon::setThemeSearchPaths(paths);
    const QString fallback = fallbackIconThemeFor(QGuiApplication::palette());
    QIcon::setFallbackThemeName(fallback);
    // Without a desktop (a bare X server, a test) there is no theme at all to fall back from.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(fallback);
}

QToolButton* makeToolButton(const ToolButtonRow& row, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(row.name));
    b->setAutoRaise(true);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(row.icon)));
    b->setIconSize(QSize(22, 22));
    // The search button has no tip; it is named after the menu item it shares.
    b->setAccessibleName(*row.tip ? QString::fromLatin1(row.tip)
                                  : QStringLiteral("Search Database"));
    b->setEnabled(false);
    return b;
}

MenuTree MenuTree::build(QMenuBar* bar, QWidget* owner) {
    MenuTree tree;
    for (const MenuItemRow& row : menuRows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        QMenu* parentMenu =
            *row.parent ? tree.menus_.value(QString::fromLatin1(row.parent)) : nullptr;
        QAction* action = nullptr;
        switch (row.kind) {
        case MenuKind::Menu:
        case MenuKind::Popup: {
            QMenu* menu =
                row.kind == MenuKind::Menu ? bar->addMenu(caption) : new QMenu(caption, owner);
            menu->setObjectName(name);
            action = menu->menuAction();
            tree.menus_.insert(name, menu);
            tree.menuList_.append(menu);
            break;
        }
        case MenuKind::Command:
            action = bar->addAction(caption);
            action->setEnabled(false);
            break;
        case MenuKind::Separator:
            action = parentMenu->addSeparator();
            break;
        case MenuKind::Item:
            action = parentMenu->addAction(caption);
            if (*row.shortcut)
                action->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.shortcut),
                                                             QKeySequence::PortableText));
            if (row.checkedAtDesign) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            action->setEnabled(false);
            break;
        }
        action->setObjectName(name);
        action->setProperty(helpContextProperty, row.help);
        tree.actions_.insert(name, action);
        tree.ordered_.append(action);
    }
    return tree;
}

QAction* MenuTree::action(QStringView name) const {
    QAction* a = actions_.value(name.toString());
    if (!a)
        unknownName("menu item", name);
    return a;
}

QMenu* MenuTree::menu(QStringView name) const {
    QMenu* m = menus_.value(name.toString());
    if (!m)
        unknownName("menu", name);
    return m;
}

void MenuTree::enable(QAction* action) {
    action->setEnabled(true);
}

ToolButtons ToolButtons::build(QWidget* owner) {
    ToolButtons set;
    for (const ToolButtonRow& row : buttonRows) {
        QToolButton* b = makeToolButton(row, owner);
        set.buttons_.insert(QString::fromLatin1(row.name), b);
        set.ordered_.append(b);
    }
    return set;
}

QToolButton* ToolButtons::button(QStringView name) const {
    QToolButton* b = buttons_.value(name.toString());
    if (!b)
        unknownName("tool button", name);
    return b;
}

QList<QToolButton*> ToolButtons::at(ButtonPlace place) const {
    QList<QToolButton*> out;
    for (qsizetype i = 0; i < ordered_.size(); ++i)
        if (buttonRows[size_t(i)].place == place)
            out.append(ordered_[i]);
    return out;
}

void ToolButtons::enable(const char* name) const {
    button(QString::fromLatin1(name))->setEnabled(true);
}
