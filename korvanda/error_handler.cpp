/*
 * Turns an escaped exception into one error message for the player. TExceptionHandler::guard
 * passes it to report, which calls the current handler; HandleException then builds the text with
 * messageFor and shows it with ShowError. The current and the saved handler live in function-local
 * statics shared by all callers, without locking. If the game's dialog fails, the text goes to a
 * plain message box, or to stderr when no usable QApplication exists.
 */
#include "error_handler.h"

#include "game_errors.h"
#include "message_dialog.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

TExceptionHandler::Handler& currentHandler() {
    static TExceptionHandler::Handler handler;
    return handler;
}

TExceptionHandler::Handler& savedHandler() {
    static TExceptionHandler::Handler handler;
    return handler;
}

bool& restoreRegistered() {
    static bool registered = false;
    return registered;
}

// Shows a box that does not depend on the state of the game's windows.
void fallbackBox(const QString& text, const QString& caption) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        !QCoreApplication::closingDown()) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

} // namespace

void TExceptionHandler::InstallExceptionHandler() {
    // A repeated install saves HandleException itself, so pair each install with a restore.
    savedHandler() = currentHandler();
    currentHandler() = &TExceptionHandler::HandleException;
    if (!restoreRegistered()) {
        restoreRegistered() = true;
        // Registered after both handler statics exist: exit work runs in reverse order, so the
        // restore happens before they are destroyed.
        std::atexit(&TExceptionHandler::RestoreExceptionHandler);
    }
}

void TExceptionHandler::RestoreExceptionHandler() {
    currentHandler() = savedHandler();
}

TExceptionHandler::Handler TExceptionHandler::current() {
    return currentHandler();
}

TExceptionHandler::Handler TExceptionHandler::setCurrent(Handler handler) {
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void TExceptionHandler::report(std::exception_ptr error) {
    // Calling an empty std::function would throw out of guard's catch block.
    if (currentHandler())
        currentHandler()(error);
    else
        HandleException(error);
}

QString TExceptionHandler::messageFor(std::exception_ptr error) {
    try {
        // The pointer must not be null. The first matching clause wins, so std::exception has to
        // follow the narrower types.
        std::rethrow_exception(error);
    } catch (const ERangeError& e) {
        return QStringLiteral("%1 at %2.")
            .arg(QString::fromStdString(e.what()), ExceptionAddressText(e.address()));
    } catch (const std::out_of_range& e) {
        return QStringLiteral("%1 at %2.")
            .arg(QString::fromStdString(e.what()), ExceptionAddressText(nullptr));
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what()) + QLatin1Char('.');
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

void TExceptionHandler::HandleException(std::exception_ptr error) {
    ShowError(messageFor(error));
}

void TExceptionHandler::ShowError(const QString& text) {
    const QString caption = QStringLiteral("Error");
    try {
        // The throw leads into the same fallback as a dialog that fails.
        if (QCoreApplication::closingDown() || !QCoreApplication::instance())
            throw std::runtime_error("closing down");
        MessageDialog::show(QApplication::activeWindow(), text, caption,
                            MessageDialog::Type::Error);
    } catch (...) {
        fallbackBox(text, caption);
    }
}

QString TExceptionHandler::ExceptionAddressText(const void* address) {
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    if (address && dladdr(address, &info) && info.dli_fbase)
        value -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // Only the low 32 bits are shown: offset 0x12345 gives "0001:2345", and null gives
    // "0000:0000".
    return QStringLiteral("%1:%2")
        .arg(static_cast<unsigned>((value >> 16) & 0xffffu), 4, 16, QLatin1Char('0'))
        .arg(static_cast<unsigned>(value & 0xffffu), 4, 16, QLatin1Char('0'))
        .toUpper();
}
