/*
 * Registers a factory with Qt's accessibility layer that hands out custom interfaces for day
 * buttons, view tabs and plain windows. Qt calls roles with an object and a class name; a null
 * answer leaves the object to the other factories. DayCell and ViewTab keep no state of their own:
 * they read the widget at each call, so a changed caption needs no update here.
 */
#include "shell/accessible_roles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// A day button: a button while it shows a day; an empty cell is neither a button nor shown.
class DayCell : public QAccessibleWidget {
public:
    explicit DayCell(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    // The role follows the caption at the time of the question, because the same button holds a
    // day in one month and is empty in another.
    QAccessible::Role role() const override {
        return blank() ? QAccessible::Client : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (blank()) {
            s.invisible = true;
            s.focusable = false;
        }
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (blank())
            return QString();
        // An accessible name set on the button wins. Without one the trimmed caption serves, so "
        // 12 " is told as "12".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().trimmed();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        if (blank())
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A press on an empty cell goes to the base class instead of clicking the button.
        if (action == pressAction() && !blank())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    bool blank() const { return button()->text().trimmed().isEmpty(); }
};

// A view tab: its caption names it; pressing it is a key press of Space on it.
class ViewTab : public QAccessibleWidget {
public:
    explicit ViewTab(QWidget* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction())
            return QAccessibleWidget::doAction(action);
        // A frame has no click(), so the press goes through the tab's own key handling. sendEvent
        // delivers before it returns and takes no ownership, so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
    }
};

bool isDayButton(const QObject* object) {
    // Class and name must both match, so other push buttons keep Qt's own interface.
    return qobject_cast<const QPushButton*>(object) &&
           object->objectName().startsWith(QLatin1StringView("DAYs_"));
}

bool isViewTab(const QObject* object) {
    return qobject_cast<const QFrame*>(object) &&
           object->objectName().startsWith(QLatin1StringView("Picture1_"));
}

QAccessibleInterface* roles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The class names come from the most derived class up; the built-in ones follow.
    if (className == u"QPushButton" && isDayButton(object))
        return new DayCell(static_cast<QPushButton*>(widget));
    if (className == u"QFrame" && isViewTab(object))
        return new ViewTab(widget);
    // The name "QWidget" also comes up for derived classes, last in their chain, so isWindow() is
    // needed to leave controls inside a window alone.
    if (className == u"QWidget" && widget->isWindow()) {
        switch (widget->windowType()) {
        case Qt::Dialog:
            return new QAccessibleWidget(widget, QAccessible::Dialog);
        case Qt::Window:
            return new QAccessibleWidget(widget, QAccessible::Window);
        default:
            return nullptr; // tool tips, pop-ups: as Qt tells them
        }
    }
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&roles);
}
