#pragma once

// The printers of the emulated WIN.INI: [devices] lists each printer with its driver and its
// ports, [PrinterPorts] its driver, port and time-outs, and [windows] device names the default
// printer (name, driver, port), which is where the program prints.
//
// The system's CUPS printers are entered with the driver "CUPS" and the port "CUPS:"; each
// refresh brings their keys up to date with the system, and keys of every other printer (the
// fax printer's, say) are never touched.

#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class ProfileStore;
}

inline constexpr const char* noDevicesText = "No Devices Available";
inline constexpr const char* cupsDriver = "CUPS";
inline constexpr const char* cupsPort = "CUPS:";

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

struct SystemPrinter {
    QString name; // the CUPS queue name
    bool isDefault = false;
};

// Brings the CUPS printers' keys of [devices] and [PrinterPorts] up to date with `printers`
// (added, removed) in one write, and sets [windows] device to the system's default printer
// (else the first one) when it is empty or names a printer that is no longer in [devices].
platform::Status refreshSystemPrinters(platform::ProfileStore& store, const QString& winIni,
                                       const QList<SystemPrinter>& printers);

// What "Setup..." lets the user choose for a printer, kept as that printer's defaults for this
// program in the WIN.INI section named "device,port".
struct PrinterDefaults {
    QString paperSize;   // a page size key such as "A4" or "Letter"; empty: the printer's
    int orientation = 0; // 1 portrait, 2 landscape, 0 the printer's
    int copies = 0;      // 0: the printer's
    int duplex = -1;     // QPrinter::DuplexMode; -1 the printer's
    int colorMode = -1;  // QPrinter::ColorMode; -1 the printer's
    QString margins;     // "left,top,right,bottom" in millimetres; empty: the printer's
    bool operator==(const PrinterDefaults&) const = default;
};
PrinterDefaults loadPrinterDefaults(platform::ProfileStore& store, const QString& winIni,
                                    const QString& device, const QString& port);
platform::Status savePrinterDefaults(platform::ProfileStore& store, const QString& winIni,
                                     const QString& device, const QString& port,
                                     const PrinterDefaults& defaults);
