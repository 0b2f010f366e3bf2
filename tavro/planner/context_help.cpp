/*
 * Runs help mode as an event filter on the whole application, from start() until a mouse press or
 * Escape ends it. A press on a control of the window is swallowed and turned into a help topic,
 * found by walking up the control's parents. F1 takes the same path through showFor() without
 * entering the mode.
 */
#include "planner/context_help.h"

#include "platform/help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace planner {

namespace {
const char* const contextProperty = "helpContext";
}

ContextHelp::ContextHelp(QWidget* window, QString helpFile)
    : QObject(window), window_(window), helpFile_(std::move(helpFile)) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    connect(f1, &QShortcut::activated, this,
            [this] { showFor(window_->focusWidget() ? window_->focusWidget() : window_); });
}

ContextHelp::~ContextHelp() {
    stop();
}

void ContextHelp::setContext(QWidget* control, int context) {
    control->setProperty(contextProperty, context);
}

// The nearest topic wins, so one set on a group box serves the controls in it that have none; 0
// means none was found.
int ContextHelp::contextOf(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant v = w->property(contextProperty);
        if (v.isValid())
            return v.toInt();
    }
    return 0;
}

void ContextHelp::start() {
    // Override cursors stack: a second push would outlast the single restore in stop().
    if (active_)
        return;
    active_ = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void ContextHelp::stop() {
    if (!active_)
        return;
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void ContextHelp::showFor(const QWidget* control) {
    platform::showHelp(window_, helpFile_, platform::HelpCommand::Context, contextOf(control));
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape is consumed, so it leaves help mode without also closing a dialog.
        stop();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // The press reaches the platform window first, then the control under the pointer.
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return false;
    // A press in another window ends the mode but still does its normal work there.
    if (control->window() != window_) {
        stop();
        return false;
    }
    // Ends the mode first, so the pointer and filter are gone before help opens.
    stop();
    showFor(control);
    return true; // the click asked for help; it does not press the control
}

} // namespace planner
