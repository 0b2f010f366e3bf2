#pragma once

// Dragging one control of the main window onto another, the way the old forms did it: the
// whole control is dragged (not a piece of data), the pointer shows the drag icon, and when
// the button is released the control under the pointer is told which control was dropped on
// it. Unlike a QDrag, the drag runs inside the window's own event handling, so a target may
// pop up a menu while something is dragged over it.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

class ControlDrag : public QObject {
    Q_OBJECT
public:
    // `over` is called when the drag moves onto another control (with that control and the
    // control dragged); `drop` when the button is released over a control.
    using Handler = std::function<void(QWidget* target, QWidget* source)>;

    ControlDrag(Handler over, Handler drop, QObject* parent = nullptr);

    // Makes `source` draggable: moving the mouse over it with a button held starts the drag.
    void addSource(QWidget* source);

    bool dragging() const { return source_ != nullptr; }
    // Ends a drag without a drop (a target popped up a menu, say).
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(const QPoint& globalPos);
    void dropAt(const QPoint& globalPos);
    QWidget* targetAt(const QPoint& globalPos) const;

    Handler over_;
    Handler drop_;
    QPointer<QWidget> source_;
    QPointer<QWidget> lastTarget_;
};
