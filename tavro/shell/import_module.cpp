// The import of address records in the main window.

#include "shell/import_module.h"

#include "books/entries/pim_view.h"
#include "books/import/data_import.h"
#include "core/job_table.h"
#include "shell/feature_context.h"
#include "shell/menu_table.h"

#include <QListWidget>
#include <QMainWindow>

ImportModule::ImportModule(FeatureContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    ctx.menus.on(MenuItem::Importmnu, this, &ImportModule::showImportWizard);
    ctx.pim.setCommandGate([&ctx] { return ctx.jobs.ask(core::Job::BookCommand).text; });
}

void ImportModule::showImportWizard() {
    books::openImportWizard(
        ctx_.state, ctx_.store, &ctx_.window, [this] { ctx_.pim.entryList()->clear(); },
        [this] {
            // The import wrote into its book, which is now the current one: show it.
            ctx_.pim.showBookLabel();
            ctx_.pim.refillList();
        });
}
