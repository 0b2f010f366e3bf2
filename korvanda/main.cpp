// Astrovel: defend the Earth from the asteroids.
#include "error_handler.h"
#include "game_application.h"
#include "program_folder.h"
#include "space_form.h"

#include <QIcon>

#include <cstdio>

namespace {

// The desktop entry's name, which is also the icon's: Wayland desktops group the window with
// the entry by it.
const QString desktopId = QStringLiteral("io.github.tavelin.Korvanda");

// The installed icon of the desktop's themes, else the one built into the program.
QIcon programIcon() {
    QIcon builtIn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(desktopId));
    return QIcon::fromTheme(desktopId, builtIn);
}

} // namespace

int main(int argc, char** argv) {
    GameApplication::preferPointerWarpingPlatform();
    GameApplication app(argc, argv);
    QString error;
    if (!EnterProgramFolder(&error)) {
        std::fprintf(stderr, "korvanda: %s\n", qPrintable(error));
        return 1;
    }
    TExceptionHandler::InstallExceptionHandler();
    QApplication::setApplicationName(QStringLiteral("Astrovel"));
    QApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(programIcon());

    TSpaceFrm window;
    window.setWindowIcon(QApplication::windowIcon());
    window.show();
    return app.exec();
}
