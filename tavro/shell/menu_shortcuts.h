#pragma once

// Menu shortcuts before the focused control: in the main window a menu item's shortcut acts
// even where the focused text box would take the key for itself (Ctrl+X runs Exit, not Cut;
// Ctrl+Z opens the search, not Undo). Other windows keep their keys.
//
// A shortcut runs its item without opening the item's menu, which is what Qt does anyway:
// a menu's opening handler (MenuTree::onOpen) runs only when the menu really opens.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QWidget;

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    // Watches the key events of every control of `window` for the shortcuts of `actions`
    // (disabled items and items without a shortcut are passed over).
    MenuShortcuts(QWidget* window, QList<QAction*> actions, QObject* parent = nullptr);
    ~MenuShortcuts() override;

    // The enabled item whose shortcut is this key, or nullptr.
    QAction* itemFor(const QKeyEvent& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QList<QPointer<QAction>> actions_;
};
