// The game's application object: an exception that escapes an event handler goes to the
// application-wide error handler, and the game goes on with its next message.
#pragma once

#include <QApplication>

class GameApplication : public QApplication {
    Q_OBJECT
public:
    GameApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Picks the X11 platform when the desktop is Wayland with XWayland at hand and the
    // user chose none: mouse steering needs to move the pointer, which Wayland forbids.
    static void preferPointerWarpingPlatform();
};
