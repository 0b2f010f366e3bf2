/*
 * Takes the two folders from the environment, creates them, and builds the paths of files in them.
 */
#include "platform/folders.h"

#include "platform/file_lookup.h"

#include <QDir>

namespace platform {

namespace {

// A variable set but empty counts as unset. TAVRO_HOME=/a/ gives /a, while XDG_DATA_HOME=/a gives
// /a/tavro.
QString fromEnvironment(const char* own, const char* xdg, const char* fallback) {
    const QString mine = qEnvironmentVariable(own);
    if (!mine.isEmpty())
        return QDir::cleanPath(mine);
    QString base = qEnvironmentVariable(xdg);
    if (base.isEmpty())
        base = QDir::homePath() + u'/' + QString::fromLatin1(fallback);
    return QDir::cleanPath(base + QStringLiteral("/tavro"));
}

} // namespace

Folders Folders::fromEnvironment(bool* ok) {
    Folders f;
    f.program = platform::fromEnvironment("TAVRO_HOME", "XDG_DATA_HOME", ".local/share");
    f.windows = platform::fromEnvironment("TAVRO_WINDOWS", "XDG_CONFIG_HOME", ".config");
    // mkpath also succeeds for a folder that exists; if the first fails, the second is not tried.
    const bool made = QDir().mkpath(f.program) && QDir().mkpath(f.windows);
    if (ok)
        *ok = made;
    return f;
}

QString Folders::programFile(const QString& name) const {
    // Only the last component is matched without regard to case; a folder part in `name` must be
    // spelled exactly.
    return resolvePath(program + u'/' + name);
}

QString Folders::windowsFile(const QString& name) const {
    return resolvePath(windows + u'/' + name);
}

} // namespace platform
