#pragma once

// Where the program keeps its files.
//
// The program folder holds every data file; the Windows folder holds the settings file
// ZEMI.INI and the emulated WIN.INI. Defaults: $TAVRO_HOME, else $XDG_DATA_HOME/tavro
// (~/.local/share/tavro) for the program folder; $TAVRO_WINDOWS, else $XDG_CONFIG_HOME/tavro
// (~/.config/tavro) for the Windows folder. Both are created on first use.

#include <QString>

namespace platform {

struct Folders {
    QString program;
    QString windows;

    // Reads the environment and creates both folders when they are missing. Returns false in
    // `ok` when a folder cannot be created.
    static Folders fromEnvironment(bool* ok = nullptr);

    // A file of the program folder (or of the Windows folder), found without regard to the
    // letter case of its name; a file that does not exist yet keeps the spelling given.
    QString programFile(const QString& name) const;
    QString windowsFile(const QString& name) const;
};

} // namespace platform
