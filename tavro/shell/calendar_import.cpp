// The import of address records in the main window: "&Import Data Into Phonebooks" (Ctrl+I)
// opens the Import Wizard. While the import writes into the books, the job table refuses the
// other book commands (the P.I.M. view asks importRefusal() first), and Exit and the window's
// close box.

#include "books/data_import.h"
#include "books/import_records.h"
#include "books/pim_view.h"
#include "core/job_table.h"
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
    return core::jobs().ask(core::Job::BookCommand).text;
}
