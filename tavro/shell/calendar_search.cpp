// The address-book search, the associates and the export in the main window: the search
// window Form4 (TButton30, "&Search Database"), "E&xport Data", and the refusal of Exit while
// a walk over the books runs (the "Company" button is the P.I.M. view's own).
//
// A walk runs inside the command that started it and lets the message loop run; what arrives
// there (a second walk, Exit, the window's close box) is refused, so no window is destroyed
// under a running walk.

#include "books/address_export.h"
#include "books/book_walk.h"
#include "books/pim_view.h"
#include "books/search_form.h"
#include "shell/calendar_window.h"

void Calendar::connectSearch() {
    buttons_.on(ToolButtonId::TButton30, this, &Calendar::showSearch);
    menus_.on(MenuItem::searchi_0, this, &Calendar::showSearch);
    menus_.on(MenuItem::exportmnu, this, &Calendar::exportBooks);
}

void Calendar::showSearch() {
    if (const QString refusal = importRefusal(); !refusal.isEmpty()) {
        setStatus(refusal);
        return;
    }
    if (!search_) {
        search_ = new Form4(state_, store_, this);
        search_->setPrinter([this] { return printer(); });
        connect(search_, &Form4::statusChanged, this, &Calendar::setStatus);
        // Closing it lists the main window's letter file afresh, with an empty detail.
        connect(search_, &Form4::closed, this, [this] {
            pim_->showBookLabel();
            pim_->refillList();
        });
    }
    search_->showWindow();
}

Form4* Calendar::searchWindow() const {
    return search_;
}

void Calendar::exportBooks() {
    if (const QString refusal = importRefusal(); !refusal.isEmpty()) {
        setStatus(refusal);
        return;
    }
    books::ExportWiring wiring;
    wiring.setStatus = [this](const QString& text) { setStatus(text); };
    wiring.parent = this;
    books::ExportAddressBooks(state_, store_, wiring);
}

bool Calendar::refuseWhileBooksBusy() {
    QString refusal = books::walkRunning() ? books::WalkSession::refusal() : importRefusal();
    if (refusal.isEmpty())
        return false;
    setStatus(refusal);
    return true;
}
