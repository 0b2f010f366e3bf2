#pragma once

// The system's printers as the emulated WIN.INI knows them. [devices] lists each printer with
// its driver and ports, [PrinterPorts] its driver, port and time-outs, and [windows] device
// names the default printer (name, driver, port): where the program prints.
//
// The system's CUPS printers are entered with the driver "CUPS" and the port "CUPS:"; each
// refresh brings their keys up to date with the system, and keys of every other printer (the
// fax printer's, say) are never touched. What the user set for a printer in Printer Setup is
// kept as that printer's defaults for this program and applied to every document on it.

#include "platform/result.h"

#include <QList>
#include <QString>

class QPageLayout;
class QPrinter;

namespace platform {

class ProfileStore;

inline constexpr const char* cupsDriver = "CUPS";
inline constexpr const char* cupsPort = "CUPS:";

struct SystemPrinter {
    QString name; // the CUPS queue name
    bool isDefault = false;
};

// The system's printers now (CUPS, through QPrinterInfo).
QList<SystemPrinter> systemPrinters();

// Brings the CUPS printers' keys of [devices] and [PrinterPorts] up to date with `printers`
// (added, removed) in one write, and sets [windows] device to the system's default printer
// (else the first one) when it is empty or names a printer that is no longer in [devices].
Status refreshSystemPrinters(ProfileStore& store, const QString& winIni,
                             const QList<SystemPrinter>& printers);

// What "Setup..." lets the user choose for a printer, kept in the WIN.INI section named
// "device,port".
struct PrinterDefaults {
    QString paperSize;   // a page size key such as "A4" or "Letter"; empty: the printer's
    int orientation = 0; // 1 portrait, 2 landscape, 0 the printer's
    int copies = 0;      // 0: the printer's
    int duplex = -1;     // QPrinter::DuplexMode; -1 the printer's
    int colorMode = -1;  // QPrinter::ColorMode; -1 the printer's
    QString margins;     // "left,top,right,bottom" in millimetres; empty: the printer's
    bool operator==(const PrinterDefaults&) const = default;
};
PrinterDefaults loadPrinterDefaults(ProfileStore& store, const QString& winIni,
                                    const QString& device, const QString& port);
Status savePrinterDefaults(ProfileStore& store, const QString& winIni, const QString& device,
                           const QString& port, const PrinterDefaults& defaults);

// Sets what `defaults` names on `printer`, leaving the rest as the printer has it.
void applyPrinterDefaults(QPrinter& printer, const PrinterDefaults& defaults);
// The page layout `base` with the paper size, orientation and margins that `defaults` names.
QPageLayout pageLayoutWith(QPageLayout base, const PrinterDefaults& defaults);
// The printer's settings as defaults (all of them named).
PrinterDefaults printerDefaultsOf(const QPrinter& printer);

} // namespace platform
