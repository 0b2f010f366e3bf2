#include "shell/control_drag.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

ControlDrag::ControlDrag(Handler over, Handler drop, QObject* parent)
    : QObject(parent), over_(std::move(over)), drop_(std::move(drop)) {}

void ControlDrag::addSource(QWidget* source) {
    source->installEventFilter(this);
    // A list passes its mouse events on through its viewport.
    for (QWidget* child : source->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

QWidget* ControlDrag::targetAt(const QPoint& globalPos) const {
    // The control under the pointer, or the named control it belongs to (the caption label
    // of a tab belongs to its tab, a list's viewport to its list).
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void ControlDrag::moveTo(const QPoint& globalPos) {
    QWidget* target = targetAt(globalPos);
    if (target == lastTarget_)
        return;
    lastTarget_ = target;
    if (target && over_)
        over_(target, source_);
}

void ControlDrag::dropAt(const QPoint& globalPos) {
    QWidget* target = targetAt(globalPos);
    const QPointer<QWidget> source = source_;
    cancel();
    if (target && source && drop_)
        drop_(target, source);
}

void ControlDrag::cancel() {
    if (!source_)
        return;
    source_ = nullptr;
    lastTarget_ = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

bool ControlDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseMove) {
        if (!source_ && mouse->buttons() != Qt::NoButton) {
            // The source is the registered control, also when its viewport saw the move.
            QWidget* w = qobject_cast<QWidget*>(watched);
            while (w && w->objectName().startsWith(QStringLiteral("qt_")))
                w = w->parentWidget();
            source_ = w;
            lastTarget_ = w;
            QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
        }
        if (source_) {
            moveTo(global);
            return true;
        }
    } else if (source_) {
        dropAt(global);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
