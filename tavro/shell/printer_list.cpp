/*
 * Turns the WIN.INI printer entries into lines of the form "name on port" and turns such a line
 * back into its parts or into the default printer. Listing reads [devices] and marks the line that
 * matches the [windows] device value. Splitting takes the driver from [devices], while making a
 * default takes it from [PrinterPorts], so a printer can be listed and still be refused as
 * default. Nothing is kept between calls; the store and the file path come in each time.
 */
#include "shell/printer_list.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

using platform::Trim;

namespace {

const QString devices = QStringLiteral("devices");
const QString printerPorts = QStringLiteral("PrinterPorts");
const QString windows = QStringLiteral("windows");
const QString deviceKey = QStringLiteral("device");
// FillPrinterList joins with this text and both splitting functions search for it, so lines can be
// taken apart only while they share it.
const QString separator = QStringLiteral(" on ");

// The driver is the first comma field: "CANON10E,COM1:,15,45" gives "CANON10E".
QString driverOf(const QString& value) {
    return Trim(value.section(u',', 0, 0));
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
        // Starts at 1 because field 0 is the driver. A value such as "HPPCL,LPT1:,LPT2:" gives two
        // ports and so two lines; blank fields are skipped.
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (!Trim(parts[i]).isEmpty())
                ports << Trim(parts[i]);
        // A printer without a port still gets one line, ending in " on " and nothing after it.
        if (ports.isEmpty())
            ports << QString();
        for (const QString& port : ports)
            listing.lines << name + separator + port;
    }
    const QString device = store.readString(winIni, windows, deviceKey, QString());
    const QString name = device.section(u',', 0, 0);
    const QString port = Trim(device.section(u',', 2, 2));
    // An empty device value leaves selected at -1.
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
    // "HPPCL" becomes "HPPCL.Drv" and "WINFAX.DRV" stays as it is; an unknown device keeps an
    // empty driver file.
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
    // Checked before the write, so a refused line leaves the old default in place.
    if (name.isEmpty() || ports.isEmpty())
        return platform::Status::failure(QStringLiteral("Error selecting printer."));
    // The line's own port: a printer on two ports has a line for each.
    const QString value = name + u',' + driverOf(ports) + u',' + port;
    if (!store.writeString(winIni, windows, deviceKey, value))
        return platform::Status::failure(QStringLiteral("Error setting up WinFax driver."));
    return {};
}
