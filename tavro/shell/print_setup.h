#pragma once

// The printer chooser `PrintSetup` (caption "Printer Setup"): the list `List1` of the printers
// in WIN.INI, one line per printer and port; a double-click makes a line's printer the default
// printer, which is where the program prints; `Command1` "OK", `Command2` "Cancel" and
// `Command3` "Setup...", which opens the printer's page settings and keeps them as that
// printer's defaults for this program. The dialog is deleted when it closes.

#include "shell/printer_list.h"

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace platform {
class ProfileStore;
}

// The system's printers and their settings dialog, behind one interface so that tests (and
// the printing layer) can put their own in.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    virtual QList<SystemPrinter> printers() const = 0;
    // Shows the settings dialog of a system printer over `parent` with `defaults` filled in;
    // true, and `defaults` changed, when the user accepts it.
    virtual bool editDefaults(QWidget* parent, const QString& printer,
                              PrinterDefaults& defaults) = 0;
};

// The CUPS printers through QPrinterInfo; "Setup..." opens Qt's page-setup dialog.
class CupsPrinterSystem : public PrinterSystem {
public:
    QList<SystemPrinter> printers() const override;
    bool editDefaults(QWidget* parent, const QString& printer, PrinterDefaults& defaults) override;
};

class PrintSetup : public QDialog {
    Q_OBJECT
public:
    PrintSetup(platform::ProfileStore& store, const QString& winIni, PrinterSystem& system,
               QWidget* parent = nullptr);

    QStringList lines() const;
    int selectedLine() const;

    // Double-click on a line: make it the default printer and close.
    void chooseLine(int row);
    // "Setup..." (true) and the quiet setup of OK and the double-click (false).
    void SetupPrinterDriver(bool showDialog);

signals:
    // WIN.INI's section changed (the default printer): listeners read it again.
    void winIniChanged(const QString& section);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    platform::ProfileStore& store_;
    QString winIni_;
    PrinterSystem& system_;
    QListWidget* List1 = nullptr;
};
