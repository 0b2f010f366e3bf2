#include "shell/printer_list.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QSet>

using platform::Trim;

namespace {

const QString devices = QStringLiteral("devices");
const QString printerPorts = QStringLiteral("PrinterPorts");
const QString windows = QStringLiteral("windows");
const QString deviceKey = QStringLiteral("device");
const QString separator = QStringLiteral(" on ");

QString cupsDevicesValue() {
    return QString::fromLatin1(cupsDriver) + u',' + QString::fromLatin1(cupsPort);
}
QString cupsPortsValue() {
    return cupsDevicesValue() + QStringLiteral(",15,45");
}
QString driverOf(const QString& value) {
    return Trim(value.section(u',', 0, 0));
}
bool isCups(const QString& value) {
    return driverOf(value).compare(QString::fromLatin1(cupsDriver), Qt::CaseInsensitive) == 0;
}
// A name that can be a key and that the [windows] device value can give back.
bool storableName(const QString& name) {
    return !name.isEmpty() && Trim(name) == name && !name.contains(u'=') && !name.contains(u',') &&
           !name.contains(u'\n') && !name.contains(u'\r') && !name.startsWith(u';') &&
           !name.startsWith(u'[') && !name.contains(u']');
}
bool containsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

PrinterListing FillPrinterList(platform::ProfileStore& store, const QString& winIni) {
    PrinterListing listing;
    // Without a [devices] section its default text stands for one printer of that name.
    const QStringList names = store.hasSection(winIni, devices)
                                  ? store.keys(winIni, devices)
                                  : QStringList{QString::fromLatin1(noDevicesText)};
    for (const QString& name : names) {
        const QString value = store.readString(winIni, devices, name, QString());
        QStringList ports;
        const QStringList parts = value.split(u',');
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (!Trim(parts[i]).isEmpty())
                ports << Trim(parts[i]);
        if (ports.isEmpty())
            ports << QString();
        for (const QString& port : ports)
            listing.lines << name + separator + port;
    }
    const QString device = store.readString(winIni, windows, deviceKey, QString());
    const QString name = device.section(u',', 0, 0);
    const QString port = Trim(device.section(u',', 2, 2));
    if (!name.isEmpty())
        listing.selected = FindListItem(listing.lines, name + separator + port);
    return listing;
}

PrinterLine SplitPrinterLine(platform::ProfileStore& store, const QString& winIni,
                             const QString& line) {
    PrinterLine parts;
    // Split only at the separator " on ", and at its last one: a name may hold "on" itself.
    const qsizetype at = line.lastIndexOf(separator);
    if (at < 0) {
        parts.device = Trim(line);
    } else {
        parts.device = Trim(line.left(at));
        parts.port = Trim(line.mid(at + separator.size()));
    }
    parts.driverFile = driverOf(store.readString(winIni, devices, parts.device, QString()));
    if (!parts.driverFile.isEmpty() && !parts.driverFile.contains(u'.'))
        parts.driverFile += QStringLiteral(".Drv");
    return parts;
}

int FindListItem(const QStringList& lines, const QString& text) {
    return int(lines.indexOf(text));
}

platform::Status makeDefaultPrinter(platform::ProfileStore& store, const QString& winIni,
                                    const QString& line) {
    const qsizetype at = line.lastIndexOf(separator);
    const QString name = Trim(at < 0 ? line : line.left(at));
    const QString port = at < 0 ? QString() : Trim(line.mid(at + separator.size()));
    const QString ports = store.readString(winIni, printerPorts, name, QString());
    if (name.isEmpty() || ports.isEmpty())
        return platform::Status::failure(QStringLiteral("Error selecting printer."));
    // The line's own port: a printer on two ports has a line for each.
    const QString value = name + u',' + driverOf(ports) + u',' + port;
    if (!store.writeString(winIni, windows, deviceKey, value))
        return platform::Status::failure(QStringLiteral("Error setting up WinFax driver."));
    return {};
}

platform::Status refreshSystemPrinters(platform::ProfileStore& store, const QString& winIni,
                                       const QList<SystemPrinter>& printers) {
    QStringList system;
    QString preferred;
    for (const SystemPrinter& p : printers) {
        if (!storableName(p.name) || containsName(system, p.name))
            continue;
        system << p.name;
        if (preferred.isEmpty())
            preferred = p.name;
    }
    for (const SystemPrinter& p : printers)
        if (p.isDefault && system.contains(p.name))
            preferred = p.name;

    const bool ok = store.update(winIni, [&](platform::IniDocument& doc) {
        // Printers that have left the system.
        for (const QString& name : doc.keys(devices)) {
            if (!doc.hasKey(devices, name) || containsName(system, name))
                continue;
            if (!isCups(doc.value(devices, name, QString())))
                continue;
            while (doc.hasKey(devices, name))
                doc.removeKey(devices, name);
            while (doc.hasKey(printerPorts, name) &&
                   isCups(doc.value(printerPorts, name, QString())))
                doc.removeKey(printerPorts, name);
        }
        // Printers of the system; a name that another printer's entry already has is left to it.
        for (const QString& name : system) {
            if (doc.hasKey(devices, name) && !isCups(doc.value(devices, name, QString())))
                continue;
            if (doc.value(devices, name, QString()) != cupsDevicesValue())
                doc.setValue(devices, name, cupsDevicesValue());
            const QString ports = doc.value(printerPorts, name, QString());
            if (!doc.hasKey(printerPorts, name) || (isCups(ports) && ports != cupsPortsValue()))
                doc.setValue(printerPorts, name, cupsPortsValue());
        }
        // The default printer, only when there is none or it has gone.
        const QString device = doc.value(windows, deviceKey, QString());
        const QString current = device.section(u',', 0, 0);
        if (!current.isEmpty() && containsName(doc.keys(devices), current))
            return;
        QString chosen;
        if (!preferred.isEmpty() && doc.hasKey(devices, preferred) &&
            isCups(doc.value(devices, preferred, QString())))
            chosen = preferred + u',' + cupsDevicesValue();
        if (chosen != device && !(device.isEmpty() && chosen.isEmpty()))
            doc.setValue(windows, deviceKey, chosen);
    });
    if (!ok)
        return platform::Status::failure(store.lastError());
    return {};
}

namespace {
QString defaultsSection(const QString& device, const QString& port) {
    return device + u',' + port;
}
} // namespace

PrinterDefaults loadPrinterDefaults(platform::ProfileStore& store, const QString& winIni,
                                    const QString& device, const QString& port) {
    const QString section = defaultsSection(device, port);
    const auto number = [&](const char* key, int def) {
        const QString text = store.readString(winIni, section, QString::fromLatin1(key));
        return text.isEmpty() ? def : int(platform::Val(text));
    };
    PrinterDefaults d;
    d.paperSize = store.readString(winIni, section, QStringLiteral("PaperSize"));
    d.orientation = number("Orientation", 0);
    d.copies = number("Copies", 0);
    d.duplex = number("Duplex", -1);
    d.colorMode = number("ColorMode", -1);
    d.margins = store.readString(winIni, section, QStringLiteral("Margins"));
    return d;
}

platform::Status savePrinterDefaults(platform::ProfileStore& store, const QString& winIni,
                                     const QString& device, const QString& port,
                                     const PrinterDefaults& d) {
    const QString section = defaultsSection(device, port);
    const bool ok = store.update(winIni, [&](platform::IniDocument& doc) {
        const auto put = [&](const char* key, const QString& value) {
            const QString k = QString::fromLatin1(key);
            if (value.isEmpty())
                doc.removeKey(section, k);
            else if (doc.value(section, k, QString()) != value || !doc.hasKey(section, k))
                doc.setValue(section, k, value);
        };
        const auto num = [](int v, int none) { return v == none ? QString() : QString::number(v); };
        put("PaperSize", d.paperSize);
        put("Orientation", num(d.orientation, 0));
        put("Copies", num(d.copies, 0));
        put("Duplex", num(d.duplex, -1));
        put("ColorMode", num(d.colorMode, -1));
        put("Margins", d.margins);
    });
    if (!ok)
        return platform::Status::failure(store.lastError());
    return {};
}
