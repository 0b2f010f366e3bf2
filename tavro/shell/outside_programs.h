#pragma once

// The tool buttons that start the desktop's own programs: Control Panel (`TButton22`) starts
// the desktop's settings program and File Manager (`TButton23`) opens the home folder in the
// desktop's file manager. A program that is missing or cannot start is skipped without a
// message.

#include <QString>
#include <QStringList>

// The settings programs looked for, in this order; the first one installed is started.
QStringList settingsPrograms();

// True when a program was started.
bool startControlPanel();
bool startFileManager(const QString& homeFolder);
