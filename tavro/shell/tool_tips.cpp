#include "shell/tool_tips.h"

#include "shell/menu_table.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <vector>

namespace {

// The tip window's light yellow.
const QColor tipYellow(255, 255, 128);

// A tip around its label: 80 twips wider and 40 twips higher.
constexpr int tipExtraWidth = 5;
constexpr int tipExtraHeight = 3;

std::vector<TipRow> makeTipTable() {
    std::vector<TipRow> tips;
    for (const ToolButtonRow& b : toolButtonTable())
        tips.push_back({b.name(), b.tip});
    // The two command buttons that carry a tip of their own.
    tips.push_back({"Command1", "Brings Calendar to Today"});
    tips.push_back({"Command26", "Show Company Profile"});
    return tips;
}

} // namespace

std::span<const TipRow> toolTipTable() {
    static const std::vector<TipRow> tips = makeTipTable();
    return tips;
}

QPoint tipTopLeft(QPoint pointer, qsizetype textLength) {
    const int x = pointer.x(), y = pointer.y();
    const int top = y <= 400 ? y + 18 : y - 18;
    int left = x - 2;
    if (x > 450 && x < 550)
        left = x - 20;
    else if (x >= 550)
        left = textLength >= 4 ? x - 20 : x - 5;
    if (x >= 550 && textLength > 7 && textLength < 30)
        left = x - 50;
    return {left, top};
}

QSize tipWindowSize(QSize labelSize) {
    return labelSize + QSize(tipExtraWidth, tipExtraHeight);
}

TipWindow::TipWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, tipYellow);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->move(1, 0);
}

void TipWindow::ShowToolTip(const QString& text, QPoint pointer) {
    if (text.isEmpty() || text == QStringLiteral("`")) {
        hide();
        return;
    }
    hide();
    Label1->setText(text);
    const bool wrap = text.size() > tipWrapLength;
    Label1->setWordWrap(wrap);
    if (wrap) {
        Label1->setFixedWidth(tipWrapWidth);
        Label1->setFixedHeight(Label1->heightForWidth(tipWrapWidth));
    } else {
        Label1->setMinimumSize(0, 0);
        Label1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Label1->adjustSize();
    }
    // The rules count from the top-left of the screen the pointer is on.
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    setGeometry(
        QRect(origin + tipTopLeft(pointer - origin, text.size()), tipWindowSize(Label1->size())));
    show();
    raise();
}

ToolTipTracker::ToolTipTracker(QWidget* window, QObject* parent)
    : QObject(parent), window_(window), pointer_([] { return QCursor::pos(); }) {
    frmHelp = new TipWindow(window);
    setTimers(systemTimers());
    window->installEventFilter(this);
    // A window of another program, or one of the program's own dialogs, becoming active.
    connect(qApp, &QApplication::focusWindowChanged, this, [this] {
        if (!windowActive()) {
            rest_->stop();
            overButtons_ = false;
            hideTip();
        }
    });
}

void ToolTipTracker::setTimers(TimerSource& timers) {
    rest_ = timers.makeTimer(TimerKind::SingleShot, [this] {
        if (pointed_)
            showTipFor(pointed_);
    });
    rest_->setInterval(restInterval);
    // Leaving one button for the next comes as a leave and an enter in one go; only a leave
    // with no enter after it takes the pointer off the buttons.
    leave_ = timers.makeTimer(TimerKind::SingleShot, [this] {
        if (!pointed_) {
            overButtons_ = false;
            hideTip();
        }
    });
    leave_->setInterval(0);
}

void ToolTipTracker::attach() {
    for (const TipRow& row : toolTipTable()) {
        if (auto* w = window_->findChild<QWidget*>(QString::fromLatin1(row.name)))
            watch(w, QString::fromLatin1(row.tip));
    }
}

void ToolTipTracker::watch(QWidget* control, const QString& tip) {
    if (tips_.contains(control)) {
        tips_[control] = tip;
        return;
    }
    tips_.insert(control, tip);
    control->setMouseTracking(true);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] { tips_.remove(control); });
}

void ToolTipTracker::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        rest_->stop();
        leave_->stop();
        pointed_ = nullptr;
        overButtons_ = false;
        hideTip();
    }
}

bool ToolTipTracker::windowActive() const {
    return window_ && QApplication::activeWindow() == window_.data();
}

bool ToolTipTracker::eventFilter(QObject* watched, QEvent* event) {
    // Only the events below are looked at: a watched widget being destroyed sends others
    // (and is no widget any more by then).
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::ToolTip:
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::Leave:
        break;
    default:
        return false;
    }
    if (watched == window_.data()) {
        if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) {
            rest_->stop();
            overButtons_ = false;
            hideTip();
        }
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ToolTip:
        // The tip window shows the tip; Qt's own would show a second one.
        return tips_.contains(control);
    case QEvent::Enter:
        entered(control);
        break;
    case QEvent::MouseMove:
        // Still moving: the rest starts again (once a tip shows, it stays where it is).
        if (enabled_ && pointed_ == control && rest_->isActive())
            rest_->start();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        left(control);
        break;
    default:
        break;
    }
    return false;
}

void ToolTipTracker::entered(QWidget* control) {
    if (!enabled_ || !tips_.contains(control))
        return;
    pointed_ = control;
    leave_->stop();
    if (!windowActive())
        return;
    if (overButtons_)
        showTipFor(control); // from one button straight to the next
    else
        rest_->start();
}

void ToolTipTracker::left(QWidget* control) {
    if (pointed_ != control)
        return;
    pointed_ = nullptr;
    rest_->stop();
    if (enabled_)
        leave_->start();
}

void ToolTipTracker::showTipFor(QWidget* control) {
    if (!enabled_ || !windowActive())
        return;
    overButtons_ = true;
    frmHelp->ShowToolTip(tips_.value(control), pointer_());
}

void ToolTipTracker::hideTip() {
    frmHelp->hide();
}
