/*
 * Fills a dialog from WIN.INI and writes the user's choices straight back, so that file, not the
 * list widget, holds the state. A row's text serves as its key: the printer list functions take
 * device and port out of it again. A double-click writes the default printer, signals the change,
 * runs the quiet setup and closes; a failed write stops before the signal and leaves the dialog
 * open. Page settings go from WIN.INI into the settings dialog and come back only when the user
 * accepts. The store and the printer system are held by reference and have to outlive the dialog.
 */
#include "shell/print_setup.h"

#include "core/controls.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

QList<SystemPrinter> CupsPrinterSystem::printers() const {
    return platform::systemPrinters();
}

bool CupsPrinterSystem::editDefaults(QWidget* parent, const QString& name,
                                     PrinterDefaults& defaults) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // QPrinter keeps its previous name when given one it does not know, so reading the name back
    // shows whether the printer exists.
    if (printer.printerName() != name)
        return false; // the printer has gone from the system
    applyPrinterDefaults(printer, defaults);
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(name);
    // The chooser that runs it deletes itself on close: not while its dialog is open.
    const platform::CloseHold hold;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance, so both false returns leave the caller's values as they were.
    defaults = printerDefaultsOf(printer);
    return true;
}

PrintSetup::PrintSetup(platform::ProfileStore& store, const QString& winIni, PrinterSystem& system,
                       QWidget* parent)
    : QDialog(parent), store_(store), winIni_(winIni), system_(system) {
    setObjectName(QStringLiteral("PrintSetup"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    row->addLayout(left, 1);
    auto* label1 = named<QLabel>("Label1", QStringLiteral("&Printer"));
    left->addWidget(label1);
    List1 = named<QListWidget>("List1");
    List1->setMinimumWidth(260);
    label1->setBuddy(List1);
    left->addWidget(List1, 1);
    left->addWidget(named<QLabel>(
        "Label2", QStringLiteral("Select a printer as default by double-clicking it:")));

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    auto* ok = named<QPushButton>("Command1", QStringLiteral("OK"));
    auto* cancel = named<QPushButton>("Command2", QStringLiteral("Cancel"));
    auto* setup = named<QPushButton>("Command3", QStringLiteral("Setup..."));
    for (auto* b : {ok, cancel, setup}) {
        // Push buttons in a QDialog are auto-default; without this, Enter in the list would press
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    // OK does not write the default printer; only choosing a line by double-click does.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (List1->currentRow() >= 0)
            SetupPrinterDriver(false);
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(setup, &QPushButton::clicked, this, [this] { SetupPrinterDriver(true); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseLine(List1->row(item)); });

    fill();
}

void PrintSetup::fill() {
    // The system's printers first, so that one added or removed shows as it is now.
    const platform::Status refreshed = refreshSystemPrinters(store_, winIni_, system_.printers());
    // A failed refresh is reported, but the list is still filled from what WIN.INI holds.
    if (!refreshed)
        platform::messageBox(refreshed.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QString(), this);
    const PrinterListing listing = FillPrinterList(store_, winIni_);
    List1->clear();
    List1->addItems(listing.lines);
    List1->setCurrentRow(listing.selected);
    if (listing.selected < 0)
        List1->clearSelection();
}

QStringList PrintSetup::lines() const {
    QStringList texts;
    for (int i = 0; i < List1->count(); ++i)
        texts << List1->item(i)->text();
    return texts;
}

// Goes by the selection and not the current row, because a list can keep a current row after its
// selection is cleared.
int PrintSetup::selectedLine() const {
    const auto selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void PrintSetup::chooseLine(int row) {
    if (row < 0 || row >= List1->count())
        return;
    // SetupPrinterDriver takes no row and reads the selection, so the selection has to move here
    // first.
    List1->setCurrentRow(row);
    const platform::Status made = makeDefaultPrinter(store_, winIni_, List1->item(row)->text());
    if (!made) {
        platform::messageBox(made.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("Tavelin"), this);
        return;
    }
    emit winIniChanged(QStringLiteral("Windows"));
    SetupPrinterDriver(false);
    close();
}

void PrintSetup::SetupPrinterDriver(bool showDialog) {
    const int row = selectedLine();
    if (row < 0)
        return;
    const PrinterLine line = SplitPrinterLine(store_, winIni_, List1->item(row)->text());
    // Only the system's printers have settings here; for the others (a fax printer's old
    // driver) there is nothing to open.
    if (!showDialog ||
        line.driverFile.compare(QString::fromLatin1(cupsDriver) + QStringLiteral(".Drv"),
                                Qt::CaseInsensitive) != 0)
        return;
    // Settings are kept per device and port, so the same pair has to be used for loading and
    // saving.
    PrinterDefaults defaults = loadPrinterDefaults(store_, winIni_, line.device, line.port);
    if (!system_.editDefaults(this, line.device, defaults))
        return;
    const platform::Status saved =
        savePrinterDefaults(store_, winIni_, line.device, line.port, defaults);
    if (!saved)
        platform::messageBox(saved.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QString(), this);
}

// P or Shift+P moves to the list, as Alt+P does through the label's buddy; with Ctrl, Alt or Meta
// held the key goes on to QDialog, as do other keys such as Escape.
void PrintSetup::keyPressEvent(QKeyEvent* event) {
    if (event->text().compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0 &&
        (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        List1->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
