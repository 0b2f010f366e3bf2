/*
 * Reads the picture path and two switches from the profile store, with an empty path and NO passed
 * as the defaults.
 */
#include "shell/calendar_switches.h"

#include "platform/profile_store.h"

CalendarSwitches CalendarSwitches::load(platform::ProfileStore& store, const QString& path) {
    // Case does not matter, so "yes" counts as on; other values, such as "1", count as off.
    const auto isYes = [&](const char* section, const char* key) {
        return store
                   .readString(path, QString::fromLatin1(section), QString::fromLatin1(key),
                               QStringLiteral("NO"))
                   .toUpper() == QStringLiteral("YES");
    };
    CalendarSwitches s;
    s.picture =
        store.readString(path, QStringLiteral("Picture"), QStringLiteral("Picture"), QString());
    s.clock24 = isYes("Clock", "24hr");
    s.tipsOff = isYes("Tips", "Off");
    return s;
}
