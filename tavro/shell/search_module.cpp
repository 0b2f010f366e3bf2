// The address-book search and the export in the main window.
//
// A walk runs inside the command that started it and lets the message loop run; what arrives
// there (a second walk, Exit, the window's close box) is refused, so no window is destroyed
// under a running walk.

#include "shell/search_module.h"

#include "books/entries/pim_view.h"
#include "books/search/address_export.h"
#include "books/search/search_form.h"
#include "core/job_table.h"
#include "shell/feature_context.h"
#include "shell/menu_table.h"

#include <QMainWindow>

SearchModule::SearchModule(FeatureContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    ctx.buttons.on(ToolButtonId::TButton30, this, &SearchModule::showSearch);
    ctx.menus.on(MenuItem::searchi_0, this, &SearchModule::showSearch);
    ctx.menus.on(MenuItem::exportmnu, this, &SearchModule::exportBooks);
}

void SearchModule::showSearch() {
    if (const QString refusal = ctx_.jobs.ask(core::Job::BookCommand).text; !refusal.isEmpty()) {
        ctx_.status.setText(refusal);
        return;
    }
    if (!search_) {
        search_ = new SearchForm(ctx_.state, ctx_.store, &ctx_.window);
        search_->setPrinter([this] { return ctx_.printer.get(); });
        connect(search_, &SearchForm::statusChanged, this,
                [this](const QString& text) { ctx_.status.setText(text); });
        // Closing it lists the main window's letter file afresh, with an empty detail.
        connect(search_, &SearchForm::closed, this, [this] {
            ctx_.pim.showBookLabel();
            ctx_.pim.refillList();
        });
    }
    search_->showWindow();
}

SearchForm* SearchModule::searchWindow() const {
    return search_;
}

void SearchModule::exportBooks() {
    // The export asks the job table itself: it is refused during an import too.
    books::ExportWiring wiring;
    wiring.setStatus = [this](const QString& text) { ctx_.status.setText(text); };
    wiring.parent = &ctx_.window;
    books::ExportAddressBooks(ctx_.state, ctx_.store, wiring);
}
