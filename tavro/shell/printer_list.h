#pragma once

// The printer chooser's list: one line per printer and port of the emulated WIN.INI, and the
// default printer ([windows] device) that a line makes. The keys themselves, and the system's
// CUPS printers in them, are the printer layer's (platform/printer_profile.h).

#include "platform/printer_profile.h"
#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class ProfileStore;
}

inline constexpr const char* noDevicesText = "No Devices Available";

struct PrinterListing {
    QStringList lines; // name + " on " + port, one per printer and port
    int selected = -1; // the default printer's line, or -1
};

// The list of the printer chooser, with the default printer's line marked.
PrinterListing FillPrinterList(platform::ProfileStore& store, const QString& winIni);

// A list line taken apart: the device name before the last " on ", the port after it, and the
// driver file of the device's [devices] value (".Drv" added when it has no suffix).
struct PrinterLine {
    QString device;
    QString port;
    QString driverFile;
};
PrinterLine SplitPrinterLine(platform::ProfileStore& store, const QString& winIni,
                             const QString& line);

// The index of the first line equal to `text`, or -1.
int FindListItem(const QStringList& lines, const QString& text);

// Makes the line's printer, on the line's own port, the default printer: [windows] device.
// Fails with "Error selecting printer." when [PrinterPorts] does not know the printer (nothing
// is written) and with "Error setting up WinFax driver." when the write fails.
platform::Status makeDefaultPrinter(platform::ProfileStore& store, const QString& winIni,
                                    const QString& line);

using platform::applyPrinterDefaults;
using platform::cupsDriver;
using platform::cupsPort;
using platform::loadPrinterDefaults;
using platform::PrinterDefaults;
using platform::printerDefaultsOf;
using platform::refreshSystemPrinters;
using platform::savePrinterDefaults;
using platform::SystemPrinter;
