#pragma once

// The status line's help: the text of the menu item being highlighted, and the hint of the
// control under the pointer. Each text replaces the whole line and stays until the next one
// (closing a menu leaves the last item's text).
//
// The window menu belongs to the window manager here; its items have no texts of ours.

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;
class QWidget;
class MenuTree;
enum class MenuItem : std::uint8_t;

using StatusSink = std::function<void(const QString&)>;

// The status text of a menu item; empty for titles, separators and the quick-entry items,
// which have none.
QString menuHelpText(MenuItem item);

// Puts the highlighted item's text into the status line; an item without a text leaves it.
class MenuHelp : public QObject {
    Q_OBJECT
public:
    MenuHelp(QMenuBar* bar, const MenuTree& menus, StatusSink setStatus, QObject* parent = nullptr);

    void ShowMenuHelp(const QAction* item);

private:
    StatusSink setStatus_;
};

// What the panel shows, for the hints that depend on it.
enum class ShownList { PlannerText, EntryList, Neither };

// The hint of the control of that name (array members as "DAYs_3"); nothing when the control
// has none or, for the view-dependent ones, when neither list is shown.
std::optional<QString> controlHint(QStringView controlName, ShownList shown);

// Writes the hint of the control under the pointer into the status line as the pointer moves
// over it.
class HintTracker : public QObject {
    Q_OBJECT
public:
    HintTracker(StatusSink setStatus, std::function<ShownList()> shown, QObject* parent = nullptr);

    // Watches every control of `window` that has a hint (found by name now).
    void attach(QWidget* window);
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusSink setStatus_;
    std::function<ShownList()> shown_;
};
