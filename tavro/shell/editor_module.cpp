// The editor in the main window.

#include "shell/editor_module.h"

#include "books/dialer/dialer_view.h"
#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "planner/planner_view.h"
#include "shell/feature_context.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QLayout>
#include <QListWidget>
#include <QMainWindow>

#include <optional>

// Gives the editor its links to the other views as callbacks. Most of them hold references to the
// arguments, so the status line, printer, views and font chooser must live as long as the editor
// may call them.
ScrivletView* EditorModule::createView(AppState& state, platform::ProfileStore& store,
                                       StatusLine& status, ProgramPrinter& printer, PimView& pim,
                                       PlannerView& planner, FontChooser& fonts, QWidget* window) {
    ScrivletView::Wiring w;
    // Asked anew at each call, so a printer exchanged after start-up is picked up.
    w.printer = [&printer] { return printer.get(); };
    w.setStatus = [&status](const QString& text) { status.setText(text); };
    w.showPrinterIcon = [&status](bool shown) { status.showPrinterIcon(shown); };
    w.selectedEntry = [&pim] { return pim.selectedEntry(); };
    // The view shown: only the window's view switch hides and shows the panels.
    w.entryListVisible = [&pim] { return !pim.isHidden(); };
    // isHidden() reports the panel's own state; isVisible() would also be false whenever the main
    // window is not shown.
    w.plannerTextVisible = [&planner] { return !planner.isHidden(); };
    w.plannerText = [&planner] { return planner.plannerText(); };
    // The font dialog the planner and the entry list share.
    w.chooseFont = [&fonts, window](QWidget* target) { fonts.chooseFor(window, target); };
    return new ScrivletView(state, store, std::move(w));
}

EditorModule::EditorModule(FeatureContext& ctx, QWidget* editorPanel, QObject* parent)
    : QObject(parent), ctx_(ctx), editorPanel_(editorPanel) {
    ScrivletView* e = &ctx.editor;
    // Connects one handler to a button, a menu item or both; nullopt marks the one a command does
    // not have. The editor is the receiver in either case, so both routes run the same method.
    const auto both = [&ctx, e](std::optional<ToolButtonId> button, std::optional<MenuItem> item,
                                auto handler) {
        if (button)
            ctx.buttons.on(*button, e, handler);
        if (item)
            ctx.menus.on(*item, e, handler);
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

    connect(e, &ScrivletView::titleWanted, &ctx.window, &QWidget::setWindowTitle);
    // The editor is moved first, then the button follows. While the entry view is hidden its
    // button is left as it is.
    connect(e, &ScrivletView::enlargedChanged, this, [this](bool enlarged) {
        placeEditor(enlarged);
        // The enlarged editor covers the "Company" button.
        if (!ctx_.pim.isHidden())
            ctx_.pim.setCompanyButtonVisible(!enlarged);
    });
}

// A function given to setSaveAs takes precedence; otherwise the editor's own Save As runs. False
// means that the text is still unsaved.
bool EditorModule::saveOnLeaving() {
    // Leaving with unsaved text saves through the editor's own Save As.
    return saveAs_ ? saveAs_() : ctx_.editor.saveAs();
}

void EditorModule::placeEditor(bool enlarged) {
    ScrivletView* editor = &ctx_.editor;
    QWidget* central = ctx_.window.centralWidget();
    if (!central)
        return;
    if (!enlarged) {
        // Adding the editor to the panel's layout also makes the panel its parent again; skipped
        // when it is already there.
        if (editor->parentWidget() != editorPanel_)
            editorPanel_->layout()->addWidget(editor);
        editor->show();
        // Lays the panel out at once, so the editor has its normal size when this call returns
        // instead of after the next layout event.
        editorPanel_->layout()->activate();
        return;
    }
    // Over the whole window but its status line.
    int height = central->height();
    // Found by object name. With a central height of 600 and a status line of 24 the editor gets
    // 576; without a status line it gets all 600.
    if (const QWidget* status = ctx_.window.findChild<QWidget*>(QStringLiteral("statusBar")))
        height -= status->height();
    // Taken out of the layout first, which would otherwise go on managing its geometry. A second
    // call while enlarged skips this and only fits the size again.
    if (editor->parentWidget() != central) {
        editorPanel_->layout()->removeWidget(editor);
        editor->setParent(central);
    }
    // The lower bound keeps the height from going negative when the window is lower than its
    // status line.
    editor->setGeometry(0, 0, central->width(), std::max(height, 0));
    editor->raise();
    // setParent() hides a widget, so it has to be shown again.
    editor->show();
}
