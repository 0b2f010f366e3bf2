/*
 * Keeps the system's printers and each printer's settings in the profile file given as winIni.
 * refreshSystemPrinters() brings the device lists and the default printer in line with the list it
 * is given, such as the one from systemPrinters(), and leaves entries of other drivers alone.
 * Settings travel as PrinterDefaults: printerDefaultsOf() reads them from a QPrinter,
 * savePrinterDefaults() and loadPrinterDefaults() store and fetch them, and applyPrinterDefaults()
 * or pageLayoutWith() puts them into effect. An unset value leaves the printer or layout as it
 * was.
 */
#include "platform/printer_profile.h"

#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace platform {

namespace {

const QString devices = QStringLiteral("devices");
const QString printerPorts = QStringLiteral("PrinterPorts");
const QString windows = QStringLiteral("windows");
const QString deviceKey = QStringLiteral("device");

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
    // The driver name marks an entry as one this code may change or remove; entries with any other
    // driver are not touched.
    return driverOf(value).compare(QString::fromLatin1(cupsDriver), Qt::CaseInsensitive) == 0;
}
// A name that can be a key and that the [windows] device value can give back.
bool storableName(const QString& name) {
    // An "=" would end the key early, and a comma would cut the name short in the device value:
    // "Office,2" would be read back as "Office".
    return !name.isEmpty() && Trim(name) == name && !name.contains(u'=') && !name.contains(u',') &&
           !name.contains(u'\n') && !name.contains(u'\r') && !name.startsWith(u';') &&
           !name.startsWith(u'[') && !name.contains(u']');
}
bool containsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

// Saving and loading must both build the section name here, or settings would not be found again.
QString defaultsSection(const QString& device, const QString& port) {
    return device + u',' + port;
}

} // namespace

QList<SystemPrinter> systemPrinters() {
    QList<SystemPrinter> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        list.push_back({name, name == defaultName});
    return list;
}

Status refreshSystemPrinters(ProfileStore& store, const QString& winIni,
                             const QList<SystemPrinter>& printers) {
    QStringList system;
    QString preferred;
    for (const SystemPrinter& p : printers) {
        // Names that differ only in case count as one printer, and the first is kept.
        if (!storableName(p.name) || containsName(system, p.name))
            continue;
        system << p.name;
        if (preferred.isEmpty())
            preferred = p.name;
    }
    // The system's default replaces the first name, but only if it passed the filter above.
    for (const SystemPrinter& p : printers)
        if (p.isDefault && system.contains(p.name))
            preferred = p.name;

    const bool ok = store.update(winIni, [&](IniDocument& doc) {
        // Printers that have left the system.
        for (const QString& name : doc.keys(devices)) {
            // If a name is listed twice, its entries are all gone by the second turn, and there is
            // nothing left to do.
            if (!doc.hasKey(devices, name) || containsName(system, name))
                continue;
            if (!isCups(doc.value(devices, name, QString())))
                continue;
            while (doc.hasKey(devices, name))
                doc.removeKey(devices, name);
            // Stops at the first entry of another driver, which stays.
            while (doc.hasKey(printerPorts, name) &&
                   isCups(doc.value(printerPorts, name, QString())))
                doc.removeKey(printerPorts, name);
        }
        // Printers of the system; a name that another printer's entry already has is left to it.
        for (const QString& name : system) {
            if (doc.hasKey(devices, name) && !isCups(doc.value(devices, name, QString())))
                continue;
            // Written only when different, so a refresh that finds nothing new sets no values.
            if (doc.value(devices, name, QString()) != cupsDevicesValue())
                doc.setValue(devices, name, cupsDevicesValue());
            const QString ports = doc.value(printerPorts, name, QString());
            // A missing ports entry is added and an outdated CUPS one corrected; one that belongs
            // to another driver stays.
            if (!doc.hasKey(printerPorts, name) || (isCups(ports) && ports != cupsPortsValue()))
                doc.setValue(printerPorts, name, cupsPortsValue());
        }
        // The default printer, only when there is none or it has gone.
        const QString device = doc.value(windows, deviceKey, QString());
        const QString current = device.section(u',', 0, 0);
        // A default that is still listed is kept, even when the system now prefers another
        // printer.
        if (!current.isEmpty() && containsName(doc.keys(devices), current))
            return;
        QString chosen;
        if (!preferred.isEmpty() && doc.hasKey(devices, preferred) &&
            isCups(doc.value(devices, preferred, QString())))
            chosen = preferred + u',' + cupsDevicesValue();
        // When no printer can be chosen, a default that has gone is replaced by an empty value.
        if (chosen != device && !(device.isEmpty() && chosen.isEmpty()))
            doc.setValue(windows, deviceKey, chosen);
    });
    if (!ok)
        return Status::failure(store.lastError());
    return {};
}

PrinterDefaults loadPrinterDefaults(ProfileStore& store, const QString& winIni,
                                    const QString& device, const QString& port) {
    const QString section = defaultsSection(device, port);
    const auto number = [&](const char* key, int def) {
        const QString text = store.readString(winIni, section, QString::fromLatin1(key));
        return text.isEmpty() ? def : int(Val(text));
    };
    PrinterDefaults d;
    d.paperSize = store.readString(winIni, section, QStringLiteral("PaperSize"));
    d.orientation = number("Orientation", 0);
    d.copies = number("Copies", 0);
    // Duplex and colour use -1 for unset because 0 is a real mode in both of Qt's enums; for
    // orientation and copies 0 is free to mean unset.
    d.duplex = number("Duplex", -1);
    d.colorMode = number("ColorMode", -1);
    d.margins = store.readString(winIni, section, QStringLiteral("Margins"));
    return d;
}

Status savePrinterDefaults(ProfileStore& store, const QString& winIni, const QString& device,
                           const QString& port, const PrinterDefaults& d) {
    const QString section = defaultsSection(device, port);
    const bool ok = store.update(winIni, [&](IniDocument& doc) {
        const auto put = [&](const char* key, const QString& value) {
            const QString k = QString::fromLatin1(key);
            // Removing the key is how a setting becomes unset: the next load finds no text and
            // falls back to its default.
            if (value.isEmpty())
                doc.removeKey(section, k);
            else if (doc.value(section, k, QString()) != value || !doc.hasKey(section, k))
                doc.setValue(section, k, value);
        };
        // The "none" values must match the defaults in loadPrinterDefaults(). Two copies are
        // stored as "2", while 0 gives an empty text and so removes the key.
        const auto num = [](int v, int none) { return v == none ? QString() : QString::number(v); };
        put("PaperSize", d.paperSize);
        put("Orientation", num(d.orientation, 0));
        put("Copies", num(d.copies, 0));
        put("Duplex", num(d.duplex, -1));
        put("ColorMode", num(d.colorMode, -1));
        put("Margins", d.margins);
    });
    if (!ok)
        return Status::failure(store.lastError());
    return {};
}

namespace {

bool keptPageSize(const PrinterDefaults& d, QPageSize* size) {
    if (d.paperSize.isEmpty())
        return false;
    // Qt's page sizes are searched for the one whose key, such as "A4", equals the stored text. An
    // unknown key returns false, and the page size in force stays.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto sizeId = QPageSize::PageSizeId(id);
        if (QPageSize::key(sizeId) == d.paperSize) {
            *size = QPageSize(sizeId);
            return true;
        }
    }
    return false;
}

bool keptMargins(const PrinterDefaults& d, QMarginsF* margins) {
    // Four parts are required; an empty text splits into one and so means no margins are kept. A
    // part that is not a number counts as 0.
    const QStringList m = d.margins.split(u',');
    if (m.size() != 4)
        return false;
    *margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    return true;
}

} // namespace

// Margins are set last because Qt checks them against the page size and orientation in force at
// that moment.
void applyPrinterDefaults(QPrinter& printer, const PrinterDefaults& d) {
    if (QPageSize size; keptPageSize(d, &size))
        printer.setPageSize(size);
    if (d.orientation == 1 || d.orientation == 2)
        printer.setPageOrientation(d.orientation == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    if (d.copies > 0)
        printer.setCopyCount(d.copies);
    if (d.duplex >= 0)
        printer.setDuplex(QPrinter::DuplexMode(d.duplex));
    if (d.colorMode >= 0)
        printer.setColorMode(QPrinter::ColorMode(d.colorMode));
    if (QMarginsF m; keptMargins(d, &m))
        printer.setPageMargins(m, QPageLayout::Millimeter);
}

// Works on its own copy of the layout and returns it, so the caller's stays as it was. Copies,
// duplex and colour are no part of a page layout and are not used here.
QPageLayout pageLayoutWith(QPageLayout base, const PrinterDefaults& d) {
    if (QPageSize size; keptPageSize(d, &size))
        base.setPageSize(size);
    if (d.orientation == 1 || d.orientation == 2)
        base.setOrientation(d.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (QMarginsF m; keptMargins(d, &m)) {
        // The unit must be set before the margins, which are taken in the layout's current unit:
        // in points, a kept 10 would mean 10 points and not 10 mm.
        base.setUnits(QPageLayout::Millimeter);
        base.setMargins(m);
    }
    return base;
}

PrinterDefaults printerDefaultsOf(const QPrinter& printer) {
    PrinterDefaults d;
    d.paperSize = printer.pageLayout().pageSize().key();
    // Gives 1 or 2, never the 0 for unset, so settings taken from a printer fix the orientation
    // when applied later.
    d.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    d.copies = printer.copyCount();
    d.duplex = int(printer.duplex());
    d.colorMode = int(printer.colorMode());
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    // The order left, top, right, bottom is the one keptMargins() reads back; margins of 5 mm with
    // 10 at the bottom become "5,5,5,10".
    d.margins =
        QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    return d;
}

} // namespace platform
