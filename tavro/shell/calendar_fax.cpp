// The fax and envelope commands of the main window: "Fax" (TButton24, "&Fax Entry", an entry
// dropped on the Fax button) faxes the selected entry through the program's fax link; "Print
// Envelope" (TButton14, "&Envelope...") opens the envelope dialog for it.

#include "books/envelope_dialog.h"
#include "books/fax_command.h"
#include "books/pim_view.h"
#include "platform/fax_link.h"
#include "shell/calendar_window.h"
#include "shell/font_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

void Calendar::connectFax() {
    buttons_.on(ToolButtonId::TButton24, this, &Calendar::faxSelectedEntry);
    menus_.on(MenuItem::faxmnu, this, &Calendar::faxSelectedEntry);
    buttons_.on(ToolButtonId::TButton14, this, &Calendar::openEnvelope);
    menus_.on(MenuItem::envmnu, this, &Calendar::openEnvelope);
}

// A link from faxLinkFactory_ is handed out as it comes and never stored here, so the factory is
// asked again on each call. Without a factory, the first call makes one HylaFaxLink and later
// calls share it.
std::shared_ptr<platform::FaxLink> Calendar::faxLink() {
    if (faxLinkFactory_)
        return faxLinkFactory_();
    if (!faxLink_)
        faxLink_ = std::make_shared<platform::HylaFaxLink>();
    return faxLink_;
}

// The command object is a temporary built for this one run, so settings are gathered afresh each
// time. The link and the selected entry are passed as functions and looked up when the command
// asks for them.
void Calendar::faxSelectedEntry() {
    QListWidget* list = pim_->entryList();
    FaxEntryCommand::Wiring w;
    w.link = [this] { return faxLink(); };
    w.selectedEntry = [this] { return pim_->selectedEntry(); };
    // Family and colour come from FontChooser, but the size is read from the widget's own font,
    // where pointSizeF() gives -1 if the size was set in pixels.
    w.listFont = [list] {
        const FontChoice shown = FontChooser::of(list);
        return books::ListFont{shown.family, list->font().pointSizeF(), shown.colour};
    };
    w.printDocument = documentPrint_;
    w.setStatus = [this](const QString& text) { setStatus(text); };
    w.raiseMainWindow = [this] {
        raise();
        activateWindow();
    };
    w.beep = [] { QApplication::beep(); };
    w.parent = this;
    FaxEntryCommand(state_, store_, std::move(w)).faxSelectedEntry();
}

// Null until openEnvelope() has run for the first time.
EnvelopeDialog* Calendar::envelope() const {
    return envelope_;
}

// The dialog is made on first use and kept, with the window as its parent, which deletes it.
void Calendar::openEnvelope() {
    if (!envelope_) {
        EnvelopeDialog::Wiring w;
        w.printer = [this] { return printer(); };
        w.setStatus = [this](const QString& text) { setStatus(text); };
        w.showPrinterIcon = [this](bool shown) { Image8->setVisible(shown); };
        w.selectedEntry = [this] { return pim_->selectedEntry(); };
        w.showSetup = [this] { showSetup(); };
        envelope_ = new EnvelopeDialog(state_, store_, std::move(w), this);
    }
    envelope_->openForSelectedEntry();
}
