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

#include <optional>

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
    const auto both = [this, e](std::optional<ToolButtonId> button, std::optional<MenuItem> item,
                                auto handler) {
        if (button)
            buttons_.on(*button, e, handler);
        if (item)
            menus_.on(*item, e, handler);
    };
    both(ToolButtonId::TButton11, MenuItem::newmnu, &ScrivletView::newDocument);
    both(ToolButtonId::TButton5, MenuItem::openmnu, &ScrivletView::open);
    both(std::nullopt, MenuItem::viewmnu, &ScrivletView::viewPhoneLog);
    both(ToolButtonId::TButton4, MenuItem::savmnu, &ScrivletView::saveAs);
    both(ToolButtonId::TButton6, MenuItem::printmnu, &ScrivletView::print);
    both(ToolButtonId::TButton34, std::nullopt, &ScrivletView::maximize);
    both(ToolButtonId::TButton35, std::nullopt, &ScrivletView::normalSize);
    both(ToolButtonId::TButton17, MenuItem::ChfontD, &ScrivletView::chooseFont);
    both(ToolButtonId::TButton39, MenuItem::searchtxtmnu, &ScrivletView::showSearch);
    both(ToolButtonId::TButton18, std::nullopt, &ScrivletView::createBusinessLetter);
    both(ToolButtonId::TButton19, std::nullopt, &ScrivletView::addFullData);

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
