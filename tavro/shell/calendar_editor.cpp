// The editor in the main window: made with the views, its commands connected to the window's
// items, its Save As behind the leaving question, and laid over the window while enlarged.

#include "books/dialer_view.h"
#include "books/pim_view.h"
#include "books/scrivlet_view.h"
#include "planner/planner_view.h"
#include "platform/qt_printer.h"
#include "shell/calendar_window.h"
#include "shell/font_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

ScrivletView* Calendar::createEditor() {
    ScrivletView::Wiring w;
    w.printer = [this] { return printer(); };
    w.setStatus = [this](const QString& text) { setStatus(text); };
    w.showPrinterIcon = [this](bool shown) {
        if (QWidget* icon = findChild<QWidget*>(QStringLiteral("Image8")))
            icon->setVisible(shown);
    };
    w.selectedEntry = [this] { return pim_->selectedEntry(); };
    w.entryListVisible = [this] { return view_ == Pim; };
    w.plannerTextVisible = [this] { return view_ == Planner; };
    w.plannerText = [this] { return planner_->plannerText(); };
    // The font dialog the planner and the entry list share.
    w.chooseFont = [this](QWidget* target) { fonts_.chooseFor(this, target); };
    return new ScrivletView(state_, store_, std::move(w));
}

void Calendar::connectEditor() {
    ScrivletView* e = editor_;
    const auto both = [this, e](const char* button, const char* item, auto handler) {
        if (button)
            buttons_.on(button, e, handler);
        if (item)
            menus_.on(item, e, handler);
    };
    both("TButton11", "newmnu", &ScrivletView::newDocument);
    both("TButton5", "openmnu", &ScrivletView::open);
    both(nullptr, "viewmnu", &ScrivletView::viewPhoneLog);
    both("TButton4", "savmnu", &ScrivletView::saveAs);
    both("TButton6", "printmnu", &ScrivletView::print);
    both("TButton34", nullptr, &ScrivletView::maximize);
    both("TButton35", nullptr, &ScrivletView::normalSize);
    both("TButton17", "ChfontD", &ScrivletView::chooseFont);
    both("TButton39", "searchtxtmnu", &ScrivletView::showSearch);
    both("TButton18", nullptr, &ScrivletView::createBusinessLetter);
    both("TButton19", nullptr, &ScrivletView::addFullData);

    // The fax command faxes the document as the editor prints it.
    setDocumentPrint([this](platform::Printer& printer) { return editor_->printOn(printer); });
    // Leaving with unsaved text saves through the editor's own Save As.
    setEditorSaveAs([this] { return editor_->saveAs(); });
    connect(editor_, &ScrivletView::titleWanted, this, &QWidget::setWindowTitle);
    connect(editor_, &ScrivletView::enlargedChanged, this, [this](bool enlarged) {
        placeEditor(enlarged);
        // The enlarged editor covers the "Company" button.
        if (view_ == Pim)
            pim_->setCompanyButtonVisible(!enlarged);
    });
}

void Calendar::placeEditor(bool enlarged) {
    QWidget* central = centralWidget();
    if (!central)
        return;
    if (!enlarged) {
        if (editor_->parentWidget() != editorPanel_)
            editorPanel_->layout()->addWidget(editor_);
        editor_->show();
        editorPanel_->layout()->activate();
        return;
    }
    // Over the whole window but its status line.
    int height = central->height();
    if (const QWidget* status = findChild<QWidget*>(QStringLiteral("statusBar")))
        height -= status->height();
    if (editor_->parentWidget() != central) {
        editorPanel_->layout()->removeWidget(editor_);
        editor_->setParent(central);
    }
    editor_->setGeometry(0, 0, central->width(), std::max(height, 0));
    editor_->raise();
    editor_->show();
}
