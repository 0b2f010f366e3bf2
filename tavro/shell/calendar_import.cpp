// The import of address records in the main window: "&Import Data Into Phonebooks" (Ctrl+I)
// opens the Import Wizard. While the import writes into the books, the other book commands
// are refused (the P.I.M. view asks importRefusal() first), and so are Exit and the window's
// close box.

#include "books/data_import.h"
#include "books/import_records.h"
#include "books/pim_view.h"
#include "shell/calendar_window.h"

#include <QListWidget>

void Calendar::connectImport() {
    menus_.on(MenuItem::Importmnu, this, &Calendar::showImportWizard);
    pim_->setCommandGate([this] { return importRefusal(); });
}

void Calendar::showImportWizard() {
    books::openImportWizard(
        state_, store_, this, [this] { pim_->entryList()->clear(); },
        [this] {
            // The import wrote into its book, which is now the current one: show it.
            pim_->showBookLabel();
            pim_->refillList();
        });
}

QString Calendar::importRefusal() const {
    return books::importRunning()
               ? QStringLiteral("Please wait: the import is writing into the address books.")
               : QString();
}
