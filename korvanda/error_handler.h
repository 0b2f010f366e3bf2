// The application-wide error handler: every exception that escapes an event handler of
// the game ends here, is shown in one error box, and the game goes on.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class TExceptionHandler {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Makes HandleException the application's handler; the previous one comes back at exit.
    static void InstallExceptionHandler();
    static void RestoreExceptionHandler();

    // The application's current handler (HandleException once installed).
    static Handler current();
    static Handler setCurrent(Handler handler);

    // Shows the exception as "<message> at <address>." for a range error and as
    // "<message>." for every other one.
    static void HandleException(std::exception_ptr error);
    static QString messageFor(std::exception_ptr error);

    // Shows an error box titled "Error"; falls back to a plain box when the game's own
    // dialogs cannot be shown.
    static void ShowError(const QString& text);

    // An address as two groups of four hex digits, the code offset within the program.
    static QString ExceptionAddressText(const void* address);

    // Runs an event handler, passing whatever it throws to the current handler.
    template <typename F> static void guard(F&& handler) {
        try {
            handler();
        } catch (...) {
            report(std::current_exception());
        }
    }

private:
    static void report(std::exception_ptr error);
};
