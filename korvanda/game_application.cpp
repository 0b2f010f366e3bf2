/*
 * Guards event delivery, so an exception reaches the error handler and notify returns false, and
 * picks Qt's platform.
 */
#include "game_application.h"

#include "error_handler.h"

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    TExceptionHandler::guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void GameApplication::preferPointerWarpingPlatform() {
    // An explicit choice wins. Call this before constructing the application, which reads the
    // variable.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
