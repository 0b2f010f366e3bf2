// Astrovel: defend the Earth from the asteroids.
#include "desktop_identity.h"
#include "error_handler.h"
#include "game_application.h"
#include "program_folder.h"
#include "space_form.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Runs before the application object exists, because Qt picks its platform plugin while that
    // object is being constructed.
    GameApplication::preferPointerWarpingPlatform();
    GameApplication app(argc, argv);
    QString error;
    // Failure ends the program with status 1 before any window is built, so the message goes to
    // stderr.
    if (!EnterProgramFolder(&error)) {
        std::fprintf(stderr, "korvanda: %s\n", qPrintable(error));
        return 1;
    }
    TExceptionHandler::InstallExceptionHandler();
    QApplication::setApplicationName(QStringLiteral("Astrovel"));
    setDesktopIdentity(QStringLiteral("io.github.tavelin.Korvanda"));

    TSpaceFrm window;
    window.setWindowIcon(QApplication::windowIcon());
    window.show();
    return app.exec();
}
