#pragma once

// The user's preferences in ZEMI.INI, as the setup dialog shows and writes them.

#include <QString>

namespace platform {
class ProfileStore;
}

struct SetupSettings {
    QString port; // "COM1" .. "COM8"; anything else selects no port button
    QString type; // "Tone" or "Pulse"; anything else is shown as Tone
    QString prefix;
    QString init;
    bool log = false;
    bool telephone = false;
    bool fax = false;
    bool tab = false;
    QString salutation;
    QString startHour; // as stored, trimmed: "00".."23"
    QString endHour;
    bool always = false;
    QString envelopePrint; // "Left", "Right" or "Center"

    // Reads every key the dialog shows, with the dialog's defaults; a missing port falls back
    // to the modem port named in WIN.INI, then to COM1.
    static SetupSettings load(platform::ProfileStore& store, const QString& settingsPath,
                              const QString& winIniPath);

    // Writes every key in the dialog's order as one flush. A port, type or envelope position
    // that is none of its known values leaves the stored key as it was.
    bool save(platform::ProfileStore& store, const QString& settingsPath) const;
};

// The port number 1..8 of "COM1".."COM8", else 0.
int comPortNumber(const QString& port);
