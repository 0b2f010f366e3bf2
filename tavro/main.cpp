#include "core/app_state.h"
#include "desktop_identity.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "shell/calendar_window.h"
#include "shell/menu_table.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Where a window moves the pointer or places itself at screen coordinates, X11 allows it
    // (also under XWayland); the user's own choice of platform stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any button is made: the icon theme the buttons fall back on.
    installIconFallback();
    setDesktopIdentity(QStringLiteral("io.github.tavelin.Tavro"));

    bool foldersMade = false;
    AppState state;
    state.folders = platform::Folders::fromEnvironment(&foldersMade);
    if (!foldersMade) {
        platform::messageBox(QStringLiteral("The data folder %1 could not be created. Tavelin "
                                            "cannot keep your data without it.")
                                 .arg(state.folders.program),
                             platform::Buttons::Ok, platform::Icon::Critical);
        return 1;
    }

    Calendar window(state, platform::ProfileStore::instance());
    QObject::connect(&window, &Calendar::programEnded, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    window.startUp();
    return QApplication::exec();
}
