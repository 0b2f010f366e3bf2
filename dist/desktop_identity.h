#pragma once

// How a program names itself to the desktop: by its desktop entry's id, which Wayland desktops
// group its windows with, and which is also its icon's name. The icon is the one the desktop's
// themes have installed, else the one built into the program (`add_desktop_identity()`).

#include <QApplication>
#include <QIcon>
#include <QString>

inline void setDesktopIdentity(const QString& desktopId) {
    QApplication::setDesktopFileName(desktopId);
    QIcon builtIn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(desktopId));
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId, builtIn));
}
