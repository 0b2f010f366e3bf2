#include "platform/message_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {

namespace {

MessageBoxResponder& responder() {
    static MessageBoxResponder r;
    return r;
}

std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttonsOf(Buttons buttons) {
    using B = QMessageBox::StandardButton;
    switch (buttons) {
    case Buttons::Ok:
        return {{B::Ok, Answer::Ok}};
    case Buttons::OkCancel:
        return {{B::Ok, Answer::Ok}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::RetryCancel:
        return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    }
    return {{B::Ok, Answer::Ok}};
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// What closing the box without a button means: Cancel where there is one, else the only
// or the "No" answer, as the old message boxes did.
Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

// While a box or a dialog is open no window is closed under it. A window's close that comes
// meanwhile (its close box pressed through a screen reader or an automation tool, a shortcut,
// a timer) is held until the last hold has ended, and then carried out. Without the hold, a
// window that deletes itself on close would be deleted inside its own function that is
// waiting for the box, together with the box itself when the window is its parent.
class CloseHoldFilter : public QObject {
public:
    void enter() {
        if (depth_++ == 0 && QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }
    void leave() {
        if (--depth_ > 0)
            return;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        // Carried out once the caller of the box is done with its window.
        for (const QPointer<QWidget>& window : std::exchange(held_, {})) {
            if (window)
                QMetaObject::invokeMethod(
                    window.data(),
                    [window] {
                        if (window)
                            window->close();
                    },
                    Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // The boxes and dialogs that are open close as usual.
        if (!window->isWindow() || window->isModal())
            return false;
        event->ignore();
        if (!held_.contains(window))
            held_.append(window);
        return true;
    }

private:
    int depth_ = 0;
    QList<QPointer<QWidget>> held_;
};

CloseHoldFilter& closeHoldFilter() {
    static CloseHoldFilter* filter = new CloseHoldFilter; // lives as long as the program
    return *filter;
}

} // namespace

CloseHold::CloseHold() {
    closeHoldFilter().enter();
}

CloseHold::~CloseHold() {
    closeHoldFilter().leave();
}

Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  QWidget* parent, int defaultButton) {
    MessageBoxRequest request{text, title.isEmpty() ? QString(defaultMessageBoxTitle) : title,
                              buttons, icon, defaultButton};
    const CloseHold hold;
    if (responder())
        return responder()(request);

    // The texts break lines with a carriage return, as the old boxes did.
    QString shown = request.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(qtIcon(icon), request.title, shown, QMessageBox::NoButton, parent);
    const auto table = buttonsOf(buttons);
    for (const auto& [button, answer] : table)
        box.addButton(button);
    const size_t preferred =
        defaultButton >= 0 && size_t(defaultButton) < table.size() ? size_t(defaultButton) : 0;
    box.setDefaultButton(table[preferred].first);
    const int result = box.exec();
    for (const auto& [button, answer] : table)
        if (result == button)
            return answer;
    return escapeAnswer(buttons);
}

void setMessageBoxResponder(MessageBoxResponder r) {
    responder() = std::move(r);
}

} // namespace platform
