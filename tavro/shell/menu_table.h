#pragma once

// The main window's menu tree and tool buttons as data, and the builders that make them.
//
// Every item is made here, under its control name, in its place; the window (and each part of
// the program that owns a command) connects its handler to the item by name in one place. An
// item without a handler is disabled, never absent.

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QToolButton>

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

struct MenuItemRow {
    MenuKind kind;
    const char* name;       // the control name, and the object name
    const char* caption;    // with its '&' access key
    const char* parent;     // name of the menu the item belongs to; "" for the bar
    const char* shortcut;   // portable key text ("Ctrl+N", "Shift+Ctrl+F1"); "" for none
    int help;               // help context number; 0 for none
    bool checkedAtDesign;   // a check-mark item, checked as designed
    const char* statusText; // what the status line says while the item is highlighted; "" none
};

// Every item, top to bottom within each menu; the menus in the bar's order, the pop-up
// quick-entry menu first.
std::span<const MenuItemRow> menuTable();
// The row of that name, or nullptr.
const MenuItemRow* menuItemRow(QStringView name);

// The help context number an item carries (0 when it has none).
int helpContextOf(const QAction* action);

// Where a tool button stands.
enum class ButtonPlace {
    MainToolBar,   // the upper tool bar: the program's commands
    EditorToolBar, // the lower tool bar: the editor's commands
    PimTools,      // the address-book view's own buttons
    MonthCalendar, // the month and year arrows of the calendar
};

struct ToolButtonRow {
    const char* name; // the control name, and the object name
    const char* tip;  // tool-tip text; "" for none
    const char* icon; // freedesktop icon name
    ButtonPlace place;
};

// Every tool button (and the command buttons that act as ones), in order.
std::span<const ToolButtonRow> toolButtonTable();
const ToolButtonRow* toolButtonRow(QStringView name);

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

// The items of a built menu tree, by name. The window connects each item's handler here:
//
//     menus.on("exitmnu", this, &Calendar::exitProgram);
//     menus.onOpen("planmnu", this, [this] { ShowView(0); });
//
// Connecting enables the item. Naming an item that is not in the table is a programming error
// and stops the program at once (a typo must not leave a command dead).
class MenuTree {
public:
    // Builds the whole tree into `bar` (and the pop-up menus as children of `owner`, the
    // window); every item starts disabled, menu titles and check marks as designed.
    static MenuTree build(QMenuBar* bar, QWidget* owner);

    QAction* action(QStringView name) const;
    QMenu* menu(QStringView name) const;
    // Every item and title in table order (separators included).
    const QList<QAction*>& actions() const { return ordered_; }
    const QList<QMenu*>& menus() const { return menuList_; }

    // Connects the item's triggered signal and enables it.
    template <typename Receiver, typename Func>
    QMetaObject::Connection on(const char* name, const Receiver* receiver, Func handler) const {
        QAction* a = action(QString::fromLatin1(name));
        enable(a);
        return QObject::connect(a, &QAction::triggered, receiver, handler);
    }
    // Runs `handler` whenever the menu opens (by the mouse or its access key; a shortcut of
    // one of its items does not open it).
    template <typename Receiver, typename Func>
    QMetaObject::Connection onOpen(const char* name, const Receiver* receiver, Func handler) const {
        return connectOpen(menu(QString::fromLatin1(name)), receiver, handler);
    }
    // Enables an item whose handler is connected elsewhere.
    void enable(const char* name) const { enable(action(QString::fromLatin1(name))); }

private:
    static void enable(QAction* action);
    template <typename Receiver, typename Func>
    static QMetaObject::Connection connectOpen(QMenu* menu, const Receiver* receiver, Func handler);

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> ordered_;
    QList<QMenu*> menuList_;
};

// The tool buttons of the table, made once; the window places them by `place` and connects
// them by name, as with the menus.
class ToolButtons {
public:
    // Makes every button as a child of `owner` (the window); placing one in a layout moves it.
    static ToolButtons build(QWidget* owner);

    QToolButton* button(QStringView name) const;
    // The buttons of one place, in table order.
    QList<QToolButton*> at(ButtonPlace place) const;
    const QList<QToolButton*>& all() const { return ordered_; }

    template <typename Receiver, typename Func>
    QMetaObject::Connection on(const char* name, const Receiver* receiver, Func handler) const;
    void enable(const char* name) const;

private:
    QHash<QString, QToolButton*> buttons_;
    QList<QToolButton*> ordered_;
};

template <typename Receiver, typename Func>
QMetaObject::Connection MenuTree::connectOpen(QMenu* menu, const Receiver* receiver, Func handler) {
    return QObject::connect(menu, &QMenu::aboutToShow, receiver, handler);
}

template <typename Receiver, typename Func>
QMetaObject::Connection ToolButtons::on(const char* name, const Receiver* receiver,
                                        Func handler) const {
    QToolButton* b = button(QString::fromLatin1(name));
    b->setEnabled(true);
    return QObject::connect(b, &QAbstractButton::clicked, receiver, handler);
}
