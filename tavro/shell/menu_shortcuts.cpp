#include "shell/menu_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

MenuShortcuts::MenuShortcuts(QWidget* window, QList<QAction*> actions, QObject* parent)
    : QObject(parent), window_(window) {
    for (QAction* a : actions)
        actions_.append(a);
    // The focused control is asked first whether it wants a key (ShortcutOverride); the
    // application's filter sees that question before the control does.
    qApp->installEventFilter(this);
}

MenuShortcuts::~MenuShortcuts() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QAction* MenuShortcuts::itemFor(const QKeyEvent& key) const {
    // The keypad's keys count as the main keys.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QPointer<QAction>& a : actions_) {
        if (a && a->isEnabled() && !a->shortcut().isEmpty() &&
            a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return a;
    }
    return nullptr;
}

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !window_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    // Keeping the question from the control leaves the override unaccepted, so the key goes
    // to the shortcut (and never reaches the control as a key press).
    return itemFor(*static_cast<QKeyEvent*>(event)) != nullptr;
}
