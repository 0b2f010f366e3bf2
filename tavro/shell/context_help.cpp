/*
 * Turns one mouse press into a help report by filtering the whole application's events while help
 * mode is on. Switching the mode on installs the filter on qApp; a press inside the window is then
 * swallowed, ends the mode and queues the report. The filter stays in place until the matching
 * release has been swallowed too.
 */
#include "shell/context_help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

ContextHelp::ContextHelp(QWidget* window, Report report, QObject* parent)
    : QObject(parent), window_(window), report_(std::move(report)) {
    setObjectName(QStringLiteral("ContextHelp1"));
}

ContextHelp::~ContextHelp() {
    setHelpMode(false);
}

void ContextHelp::setHelpMode(bool on) {
    // Override cursors form a stack, so a repeated call must not push or pop a second one.
    if (on == on_)
        return;
    on_ = on;
    if (on) {
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    } else {
        QApplication::restoreOverrideCursor();
        // eventFilter sets swallowRelease_ before it ends the mode, which keeps the filter alive
        // for the release.
        if (!swallowRelease_)
            qApp->removeEventFilter(this);
    }
}

int ContextHelp::helpContextOf(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant id = w->property(helpContextProperty);
        // A missing or zero number passes the search on to the parent: a label without one inside
        // a frame with 12 gives 12.
        if (id.isValid() && id.toInt() != 0)
            return id.toInt();
    }
    return 0;
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool inWindow = widget && (widget == window_ || window_->isAncestorOf(widget));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (on_ && inWindow) {
            swallowRelease_ = true;
            setHelpMode(false);
            // Reported once the click is over, so a help message does not run inside it.
            QPointer<QWidget> control(widget);
            // Looked up now, while the control exists; by the time the queued call runs, the
            // guarded pointer may be null.
            const int context = helpContextOf(widget);
            QMetaObject::invokeMethod(
                this,
                [this, control, context] {
                    if (report_)
                        report_(control.data(), context);
                },
                Qt::QueuedConnection);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (swallowRelease_ && inWindow) {
            // The release of the reporting click operates nothing either.
            swallowRelease_ = false;
            if (!on_)
                qApp->removeEventFilter(this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (on_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            setHelpMode(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
