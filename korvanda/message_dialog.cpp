/*
 * Passes each message either to a responder held in one process-wide slot or, when that slot is
 * empty, to a modal Qt message box.
 */
#include "message_dialog.h"

#include <QMessageBox>

namespace {
// The function-local static is constructed on first use, so the slot is ready whichever
// translation unit asks for it first.
MessageDialog::Responder& responder() {
    static MessageDialog::Responder current;
    return current;
}
} // namespace

void MessageDialog::show(QWidget* parent, const QString& text, const QString& caption, Type type) {
    if (responder()) {
        responder()({text, caption, type});
        return;
    }
    // Only the real box gets its line ends changed from CR LF to LF; a responder receives the text
    // as it was passed in.
    QMessageBox box(type == Type::Error ? QMessageBox::Critical : QMessageBox::Information, caption,
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok, parent);
    box.exec();
}

MessageDialog::Responder MessageDialog::setResponder(Responder next) {
    Responder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}

bool MessageDialog::hasResponder() {
    return static_cast<bool>(responder());
}
