/*
 * Translates between the settings file and a SetupSettings value. Loading supplies a default for
 * each missing key and looks for the modem port in win.ini if the settings file names none. Saving
 * writes all keys within one update of the store, but leaves out a port, phone type or envelope
 * position it does not know, so that the stored text survives.
 */
#include "shell/setup_settings.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

using platform::Trim;
using platform::Val;

// Returns 1 to 8 for exactly "COM1" to "COM8" and 0 for anything else, such as "COM9", "COM10" or
// "com1". The length is tested first, so that port[3] exists when it is read.
int comPortNumber(const QString& port) {
    if (port.size() == 4 && port.startsWith(QStringLiteral("COM")) && port[3] >= u'1' &&
        port[3] <= u'8')
        return port[3].unicode() - u'0';
    return 0;
}

SetupSettings SetupSettings::load(platform::ProfileStore& store, const QString& path,
                                  const QString& winIniPath) {
    auto read = [&](const char* section, const char* key, const char* def) {
        return store.readString(path, QString::fromLatin1(section), QString::fromLatin1(key),
                                QString::fromLatin1(def));
    };
    SetupSettings s;
    s.port = read("COM", "COM", "");
    s.init = read("COM", "Init", "");
    // The hours stay text, since the dialog shows and saves them as text; limiting them to 0 to 23
    // is left to it.
    s.startHour = Trim(read("Time", "Start", "00"));
    s.endHour = Trim(read("Time", "End", "23"));
    // A switch is on only if its number is exactly 1, so "2" or an empty value counts as off.
    s.log = Val(read("COM", "Log", "")) == 1;
    s.type = read("COM", "Type", "Tone");
    s.prefix = read("COM", "Prefix", "");
    s.telephone = Val(read("Letter", "Telephone", "0")) == 1;
    s.fax = Val(read("Letter", "Fax", "0")) == 1;
    s.salutation = read("Letter", "Salutation", "");
    s.tab = Val(read("Letter", "Tab", "0")) == 1;
    s.always = Val(read("Time", "Always", "0")) == 1;
    // A port key that is present but empty is treated like a missing one.
    if (s.port.isEmpty()) {
        // A modem set up for the whole system, as "COM2,9600,n,8,1"; a value without a comma
        // is taken whole.
        const QString modem = store.readString(winIniPath, QStringLiteral("windows"),
                                               QStringLiteral("modem"), QString());
        s.port = modem.isEmpty() ? QStringLiteral("COM1") : modem.section(u',', 0, 0);
    }
    s.envelopePrint = read("Envelope", "Print", "Center");
    return s;
}

bool SetupSettings::save(platform::ProfileStore& store, const QString& path) const {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The result of the update is passed on, and the dialog relies on it to decide whether it may
    // close.
    return store.update(path, [&](platform::IniDocument& ini) {
        const auto write = [&](const char* section, const char* key, const QString& value) {
            ini.setValue(QString::fromLatin1(section), QString::fromLatin1(key), value);
        };
        // With no port button selected the port is empty and the key is not touched, so a stored
        // COM9 outlives an OK.
        if (comPortNumber(port) != 0)
            write("COM", "COM", port);
        if (type == QStringLiteral("Tone") || type == QStringLiteral("Pulse"))
            write("COM", "Type", type);
        // These keys are written even when empty, so clearing a field in the dialog clears the
        // stored value.
        write("COM", "Prefix", prefix);
        write("COM", "Init", init);
        write("Letter", "Telephone", flag(telephone));
        write("Letter", "Fax", flag(fax));
        write("COM", "Log", flag(log));
        write("Letter", "Tab", flag(tab));
        write("Letter", "Salutation", salutation);
        write("Time", "Start", startHour);
        write("Time", "End", endHour);
        if (envelopePrint == QStringLiteral("Left") || envelopePrint == QStringLiteral("Right") ||
            envelopePrint == QStringLiteral("Center"))
            write("Envelope", "Print", envelopePrint);
        write("Time", "Always", flag(always));
    });
}
