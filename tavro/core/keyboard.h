#pragma once

// Reaching the controls with the keyboard.
//
// Pictures and labels that act on a click (the view tabs, the clock, the calendar picture) are
// reached with Tab as well: Space, Enter or Return on the focused one is a click, and a focus
// ring shows which one has the focus. Their look does not change otherwise.
//
// Text boxes let Tab move on to the next control, as the old ones did; Ctrl+Tab types a tab.

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWidget>

namespace detail {

// The focus frame over a clickable picture or label, drawn as the style draws a button's.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* control) : QWidget(control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void cover() {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(parentWidget());
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

class KeyClick : public QObject {
public:
    explicit KeyClick(QWidget* control) : QObject(control), control_(control) {
        control->setFocusPolicy(Qt::TabFocus);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & ~Qt::KeypadModifier)
                return false;
            if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter)
                return false;
            click();
            return true;
        }
        case QEvent::FocusIn:
            if (!ring_)
                ring_ = new FocusRing(control_);
            ring_->cover();
            return false;
        case QEvent::FocusOut:
            if (ring_)
                ring_->hide();
            return false;
        case QEvent::Resize:
            if (ring_ && ring_->isVisible())
                ring_->cover();
            return false;
        default:
            return false;
        }
    }

private:
    // The control's own click handling (its event filters) sees a left click in its middle.
    void click() {
        const QPointF middle = QRectF(control_->rect()).center();
        const QPointF global = control_->mapToGlobal(middle);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent mouse(type, middle, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(control_, &mouse);
            if (!control_)
                return; // the click closed what held it
        }
    }

    QPointer<QWidget> control_;
    FocusRing* ring_ = nullptr;
};

class TypedTab : public QObject {
public:
    explicit TypedTab(QPlainTextEdit* box) : QObject(box), box_(box) {
        box->setTabChangesFocus(true);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier ||
            box_->isReadOnly())
            return false;
        box_->insertPlainText(QStringLiteral("\t"));
        return true;
    }

private:
    QPlainTextEdit* box_;
};

} // namespace detail

// Makes the control reachable with Tab, clicked with Space, Enter or Return.
inline void clickableByKeyboard(QWidget* control) {
    new detail::KeyClick(control);
}

// Tab in the box moves the focus on; Ctrl+Tab types a tab character.
inline void tabMovesFocus(QPlainTextEdit* box) {
    new detail::TypedTab(box);
}

// The controls of `area` that Tab reaches, in the order Tab reaches them now.
inline QList<QWidget*> tabStops(QWidget* area) {
    QList<QWidget*> stops;
    QWidget* const first = area->window();
    for (QWidget* w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && area->isAncestorOf(w))
            stops.append(w);
    }
    return stops;
}

// Tab goes through the controls in this order (a control hidden or disabled is passed over).
inline void chainTabOrder(const QList<QWidget*>& order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
