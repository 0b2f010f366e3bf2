// The game's folder: the high-score file and the sound files live there, and the game
// makes it the current folder at start-up.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace ProgramFolder {

// $KORVANDA_HOME if set, else $XDG_DATA_HOME/korvanda, else ~/.local/share/korvanda.
// A trailing separator is dropped, except for the root folder itself.
QString path(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Drops one trailing separator unless the path is the root ("/").
QString withoutTrailingSeparator(const QString& folder);

} // namespace ProgramFolder

// Creates the game's folder if need be and changes to it. Returns false with a message
// in `error` when it cannot.
bool EnterProgramFolder(QString* error, const QProcessEnvironment& environment =
                                            QProcessEnvironment::systemEnvironment());
