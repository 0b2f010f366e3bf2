#pragma once

// The main window's menu tree and tool buttons as data, and the builders that make them.
//
// Every item is made here, under its control name, in its place; the window (and each part of
// the program that owns a command) connects its handler to the item in one place. An item
// without a handler is disabled, never absent.
//
// Items and buttons are named by the constants of MenuItem and ToolButtonId, one per row of
// the tables below and in the tables' order; a constant's name is the control name, and the
// object name of what is built. A misspelt name does not build, so every lookup finds its item.

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QToolButton>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class QMenuBar;
class QPalette;
class QWidget;

enum class MenuKind {
    Menu,      // a menu title in the bar, with items
    Command,   // a title in the bar that is itself a command (no items)
    Item,      // an item of a menu
    Separator, // a separator line in a menu
    Popup,     // a menu that pops up elsewhere, not in the bar
};

// Every row of the menu table: its kind and control name, top to bottom within each menu, the
// menus in the bar's order, the pop-up quick-entry menu first.
// clang-format off
#define TAVRO_MENU_ITEMS(X)                                                                        \
    X(Popup, Chmenu)                                                                               \
        X(Item, schedmnu) X(Item, meetmnu) X(Item, Callmnu) X(Item, lunchmnu) X(Item, dinmnu)      \
        X(Item, aptmnu) X(Item, vismnu) X(Item, gomnu) X(Item, othmnu)                             \
    X(Menu, filmnu)                                                                                \
        X(Item, newmnu) X(Item, openmnu) X(Item, savmnu) X(Separator, da3) X(Item, printmnu)       \
        X(Item, mergeprntmnu) X(Item, prints) X(Separator, da2) X(Item, runmnu)                    \
        X(Separator, da1) X(Item, twentyfourhr) X(Separator, da4) X(Item, viewmnu)                 \
        X(Separator, damnu2) X(Item, exitmnu)                                                      \
    X(Menu, edtimnu)                                                                               \
        X(Item, EditCut) X(Item, EditCopy) X(Item, EditPaste) X(Item, searchtxtmnu)                \
    X(Menu, fntmnu)                                                                                \
        X(Item, ChfontD) X(Item, chsfntcal) X(Item, chsfntpim)                                     \
    X(Menu, planmnu)                                                                               \
        X(Item, prntcal) X(Item, InsTimesmnu) X(Item, Weekview) X(Item, evmnu) X(Item, purgemnu)   \
    X(Menu, pimmnu)                                                                                \
        X(Item, prntentry) X(Item, plprint) X(Item, repprnt) X(Item, dialp) X(Item, dialwn)        \
        X(Item, faxmnu) X(Item, addmnu) X(Item, chngmnu) X(Item, Importmnu) X(Item, exportmnu)     \
        X(Item, searchi_0) X(Item, envmnu) X(Item, Setupmnu)                                       \
    X(Command, dialmnu)                                                                            \
    X(Command, calcmnu)                                                                            \
    X(Menu, almnu)                                                                                 \
        X(Item, alset)                                                                             \
    X(Command, TaskList)                                                                           \
    X(Menu, hlpmnu)                                                                                \
        X(Item, helpme) X(Item, HelpHelp) X(Item, Context) X(Item, search) X(Item, offmnu)         \
        X(Separator, da99mnu) X(Item, abtmnu)
// clang-format on

enum class MenuItem : std::uint8_t {
#define TAVRO_MENU_ITEM_CONSTANT(kind, name) name,
    TAVRO_MENU_ITEMS(TAVRO_MENU_ITEM_CONSTANT)
#undef TAVRO_MENU_ITEM_CONSTANT
};

namespace menu_names {
#define TAVRO_MENU_ITEM_KIND(kind, name) MenuKind::kind,
#define TAVRO_MENU_ITEM_NAME(kind, name) #name,
inline constexpr std::array kinds = {TAVRO_MENU_ITEMS(TAVRO_MENU_ITEM_KIND)};
inline constexpr std::array names = {TAVRO_MENU_ITEMS(TAVRO_MENU_ITEM_NAME)};
#undef TAVRO_MENU_ITEM_KIND
#undef TAVRO_MENU_ITEM_NAME
} // namespace menu_names

inline constexpr std::size_t menuItemCount = menu_names::names.size();

constexpr MenuKind kindOf(MenuItem item) {
    return menu_names::kinds[std::size_t(item)];
}
// The control name, which is also the object name of the built item (and of its menu).
constexpr const char* objectNameOf(MenuItem item) {
    return menu_names::names[std::size_t(item)];
}
constexpr bool opensAMenu(MenuItem item) {
    return kindOf(item) == MenuKind::Menu || kindOf(item) == MenuKind::Popup;
}

// An item that has a menu of its own: a title of the bar with items, or the pop-up menu. It is
// made from a MenuItem constant while the program is built; a constant of another item does not
// build.
class MenuName {
public:
    consteval MenuName(MenuItem item) : item_(item) {
        if (!opensAMenu(item))
            throw "this item has no menu of its own";
    }
    constexpr MenuItem item() const { return item_; }

private:
    MenuItem item_;
};

struct MenuItemRow {
    MenuItem item;
    const char* caption;            // with its '&' access key
    std::optional<MenuItem> parent; // the menu the item belongs to; none for the titles
    const char* shortcut;           // portable key text ("Ctrl+N", "Shift+Ctrl+F1"); "" for none
    int help;                       // help context number; 0 for none
    bool checkedAtDesign;           // a check-mark item, checked as designed
    const char* statusText; // what the status line says while the item is highlighted; "" none

    constexpr MenuKind kind() const { return kindOf(item); }
    constexpr const char* name() const { return objectNameOf(item); }
};

// Every item, in the order of MenuItem.
std::span<const MenuItemRow> menuTable();
const MenuItemRow& menuItemRow(MenuItem item);

// The help context number an item carries (0 when it has none).
int helpContextOf(const QAction* action);
// The item a built action stands for; nothing for an action that is not of the menu tree.
std::optional<MenuItem> menuItemOf(const QAction* action);

// Where a tool button stands.
enum class ButtonPlace {
    MainToolBar,   // the upper tool bar: the program's commands
    EditorToolBar, // the lower tool bar: the editor's commands
    PimTools,      // the address-book view's own buttons
    MonthCalendar, // the month and year arrows of the calendar
};

// Every tool button (and the command buttons that act as ones) by control name, in the order
// of the button table.
// clang-format off
#define TAVRO_TOOL_BUTTONS(X)                                                                      \
    X(TButton1) X(TButton2) X(TButton3) X(TButton4) X(TButton5) X(TButton6) X(TButton11)           \
    X(TButton7) X(TButton8) X(TButton9) X(TButton10) X(TButton12) X(TButton32) X(TButton13)        \
    X(TButton14) X(TButton15) X(TButton16) X(TButton17) X(TButton18) X(TButton19) X(TButton20)     \
    X(TButton38) X(TButton21) X(TButton22) X(TButton23) X(TButton24) X(TButton25) X(TButton26)     \
    X(TButton27) X(TButton28) X(TButton29) X(TButton30) X(TButton31) X(TButton33) X(TButton34)     \
    X(TButton35) X(TButton36) X(TButton37) X(TButton39)                                            \
    X(Command4) X(Command5) X(Command6) X(Command7)                                                 \
    X(ToolButton1)
// clang-format on

enum class ToolButtonId : std::uint8_t {
#define TAVRO_TOOL_BUTTON_CONSTANT(name) name,
    TAVRO_TOOL_BUTTONS(TAVRO_TOOL_BUTTON_CONSTANT)
#undef TAVRO_TOOL_BUTTON_CONSTANT
};

namespace tool_button_names {
#define TAVRO_TOOL_BUTTON_NAME(name) #name,
inline constexpr std::array names = {TAVRO_TOOL_BUTTONS(TAVRO_TOOL_BUTTON_NAME)};
#undef TAVRO_TOOL_BUTTON_NAME
} // namespace tool_button_names

inline constexpr std::size_t toolButtonCount = tool_button_names::names.size();

// The control name, which is also the object name of the built button.
constexpr const char* objectNameOf(ToolButtonId button) {
    return tool_button_names::names[std::size_t(button)];
}

struct ToolButtonRow {
    ToolButtonId button;
    const char* tip;  // tool-tip text; "" for none
    const char* icon; // freedesktop icon name
    ButtonPlace place;

    constexpr const char* name() const { return objectNameOf(button); }
};

// Every tool button, in the order of ToolButtonId.
std::span<const ToolButtonRow> toolButtonTable();
const ToolButtonRow& toolButtonRow(ToolButtonId button);

// The icon theme the program falls back on where the desktop's theme lacks an icon (or there
// is no desktop theme): Breeze, or its dark twin on a dark palette, whose pictures are drawn
// light. installIconFallback() chooses by the application's palette; call it once after the
// application object exists.
inline constexpr const char* fallbackIconTheme = "breeze";
inline constexpr const char* darkFallbackIconTheme = "breeze-dark";
QString fallbackIconThemeFor(const QPalette& palette);
void installIconFallback();

// Makes one tool button of the table: its name, icon and accessible name; disabled until a
// handler is connected. Its tip is shown by the tool-tip tracker, not by Qt's own tool tips.
QToolButton* makeToolButton(const ToolButtonRow& row, QWidget* parent = nullptr);

// The items of a built menu tree. The window connects each item's handler here:
//
//     menus.on(MenuItem::exitmnu, this, &Calendar::exitProgram);
//     menus.onOpen(MenuItem::planmnu, this, [this] { ShowView(0); });
//
// Connecting enables the item.
class MenuTree {
public:
    // Builds the whole tree into `bar` (and the pop-up menus as children of `owner`, the
    // window); every item starts disabled, menu titles and check marks as designed.
    static MenuTree build(QMenuBar* bar, QWidget* owner);

    QAction* action(MenuItem item) const { return actions_[std::size_t(item)]; }
    QMenu* menu(MenuName menu) const { return menus_[std::size_t(menu.item())]; }
    // Every item and title in table order (separators included).
    const QList<QAction*>& actions() const { return ordered_; }
    const QList<QMenu*>& menus() const { return menuList_; }

    // Connects the item's triggered signal and enables it.
    template <typename Receiver, typename Func>
    QMetaObject::Connection on(MenuItem item, const Receiver* receiver, Func handler) const {
        QAction* a = action(item);
        enable(a);
        return QObject::connect(a, &QAction::triggered, receiver, handler);
    }
    // Runs `handler` whenever the menu opens (by the mouse or its access key; a shortcut of
    // one of its items does not open it).
    template <typename Receiver, typename Func>
    QMetaObject::Connection onOpen(MenuName name, const Receiver* receiver, Func handler) const {
        return QObject::connect(menu(name), &QMenu::aboutToShow, receiver, handler);
    }
    // Enables an item whose handler is connected elsewhere.
    void enable(MenuItem item) const { enable(action(item)); }

private:
    static void enable(QAction* action);

    std::array<QAction*, menuItemCount> actions_{};
    std::array<QMenu*, menuItemCount> menus_{}; // set for the items that open a menu
    QList<QAction*> ordered_;
    QList<QMenu*> menuList_;
};

// The tool buttons of the table, made once; the window places them by `place` and connects
// them, as with the menus.
class ToolButtons {
public:
    // Makes every button as a child of `owner` (the window); placing one in a layout moves it.
    static ToolButtons build(QWidget* owner);

    QToolButton* button(ToolButtonId button) const { return buttons_[std::size_t(button)]; }
    // The buttons of one place, in table order.
    QList<QToolButton*> at(ButtonPlace place) const;
    const QList<QToolButton*>& all() const { return ordered_; }

    template <typename Receiver, typename Func>
    QMetaObject::Connection on(ToolButtonId id, const Receiver* receiver, Func handler) const {
        QToolButton* b = button(id);
        b->setEnabled(true);
        return QObject::connect(b, &QAbstractButton::clicked, receiver, handler);
    }
    void enable(ToolButtonId id) const { button(id)->setEnabled(true); }

private:
    std::array<QToolButton*, toolButtonCount> buttons_{};
    QList<QToolButton*> ordered_;
};
