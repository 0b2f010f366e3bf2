/*
 * Works out the game's folder from environment variables, then creates it and makes it the current
 * directory of the whole process, which relative file names depend on from then on.
 */
#include "program_folder.h"

#include <QDir>

namespace ProgramFolder {

QString withoutTrailingSeparator(const QString& folder) {
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        return folder.left(folder.size() - 1);
    return folder;
}

QString path(const QProcessEnvironment& environment) {
    const QString home = environment.value(QStringLiteral("KORVANDA_HOME"));
    // A variable that is set but empty counts as not set, here and for the data folder below.
    if (!home.isEmpty())
        return withoutTrailingSeparator(home);
    QString data = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (data.isEmpty())
        data = environment.value(QStringLiteral("HOME"), QDir::homePath()) +
               QStringLiteral("/.local/share");
    return withoutTrailingSeparator(data) + QStringLiteral("/korvanda");
}

} // namespace ProgramFolder

bool EnterProgramFolder(QString* error, const QProcessEnvironment& environment) {
    const QString folder = ProgramFolder::path(environment);
    // mkpath also succeeds when the folder already exists. If it fails, setCurrent is not tried
    // and the current folder stays as it was.
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        // The caller may pass null when it does not want the message.
        if (error)
            *error = QStringLiteral("Cannot open the game folder %1.").arg(folder);
        return false;
    }
    return true;
}
