// The fax and envelope commands of the main window.

#include "shell/fax_module.h"

#include "books/correspondence/envelope_dialog.h"
#include "books/correspondence/fax_command.h"
#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "platform/fax_link.h"
#include "shell/feature_context.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>

FaxModule::FaxModule(FeatureContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    ctx.buttons.on(ToolButtonId::TButton24, this, &FaxModule::faxSelectedEntry);
    ctx.menus.on(MenuItem::faxmnu, this, &FaxModule::faxSelectedEntry);
    ctx.buttons.on(ToolButtonId::TButton14, this, &FaxModule::openEnvelope);
    ctx.menus.on(MenuItem::envmnu, this, &FaxModule::openEnvelope);
    // The fax command faxes the document as the editor prints it.
    documentPrint_ = [&ctx](platform::Printer& printer) { return ctx.editor.printOn(printer); };
}

FaxModule::~FaxModule() = default;

// An installed factory is asked on every call and its result is not kept here, so it takes over
// even after faxLink_ has been made.
std::shared_ptr<platform::FaxLink> FaxModule::faxLink() {
    if (faxLinkFactory_)
        return faxLinkFactory_();
    if (!faxLink_)
        faxLink_ = std::make_shared<platform::HylaFaxLink>();
    return faxLink_;
}

void FaxModule::faxSelectedEntry() {
    QListWidget* list = ctx_.pim.entryList();
    // The callbacks read the selection, font and link when the command calls them, not while the
    // wiring is filled in.
    FaxEntryCommand::Wiring w;
    w.link = [this] { return faxLink(); };
    w.selectedEntry = [this] { return ctx_.pim.selectedEntry(); };
    w.listFont = [list] {
        // The size is taken from the font itself because of() gives whole points: a list at 8.25
        // points would come back as 8.
        const FontChoice shown = FontChooser::of(list);
        return books::ListFont{shown.family, list->font().pointSizeF(), shown.colour};
    };
    // This is a copy, so moving the wiring into the command leaves documentPrint_ filled for the
    // next fax.
    w.printDocument = documentPrint_;
    w.setStatus = [this](const QString& text) { ctx_.status.setText(text); };
    w.raiseMainWindow = [this] {
        ctx_.window.raise();
        ctx_.window.activateWindow();
    };
    w.beep = [] { QApplication::beep(); };
    w.parent = &ctx_.window;
    FaxEntryCommand(ctx_.state, ctx_.store, std::move(w)).faxSelectedEntry();
}

EnvelopeDialog* FaxModule::envelope() const {
    return envelope_;
}

void FaxModule::openEnvelope() {
    // The QPointer turns null when the dialog is destroyed, so the next call builds a new one
    // instead of using a dead pointer.
    if (!envelope_) {
        EnvelopeDialog::Wiring w;
        // The printer is looked up on each request, so a factory set after the dialog was made
        // still counts.
        w.printer = [this] { return ctx_.printer.get(); };
        w.setStatus = [this](const QString& text) { ctx_.status.setText(text); };
        w.showPrinterIcon = [this](bool shown) { ctx_.status.showPrinterIcon(shown); };
        w.selectedEntry = [this] { return ctx_.pim.selectedEntry(); };
        w.showSetup = [this] { emit setupWanted(); };
        envelope_ = new EnvelopeDialog(ctx_.state, ctx_.store, std::move(w), &ctx_.window);
    }
    // This runs on each call, so a dialog that is used again also follows the entry selected now.
    envelope_->openForSelectedEntry();
}
