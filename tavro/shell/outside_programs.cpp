/*
 * Finds desktop programs by name through the platform launcher and starts them by the path it
 * returns; an empty path counts as not installed.
 */
#include "shell/outside_programs.h"

#include "platform/launcher.h"

QStringList settingsPrograms() {
    return {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
            QStringLiteral("systemsettings5"),      QStringLiteral("xfce4-settings-manager"),
            QStringLiteral("mate-control-center"),  QStringLiteral("cinnamon-settings"),
            QStringLiteral("lxqt-config"),          QStringLiteral("budgie-control-center")};
}

bool startControlPanel() {
    platform::Launcher& launcher = platform::launcher();
    for (const QString& name : settingsPrograms()) {
        const QString path = launcher.findProgram(name);
        // The first program found settles the result: if it fails to start, the later names are
        // not tried.
        if (!path.isEmpty())
            return launcher.start(path, {});
    }
    return false;
}

bool startFileManager(const QString& homeFolder) {
    platform::Launcher& launcher = platform::launcher();
    const QString opener = launcher.findProgram(QStringLiteral("xdg-open"));
    // An empty home folder also ends here, before anything is started.
    if (opener.isEmpty() || homeFolder.isEmpty())
        return false;
    return launcher.start(opener, {homeFolder});
}
