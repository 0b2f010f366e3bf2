// The printing commands of the main window.
//
// Every job prints on one long-lived printer. A job runs inside the command that started it
// and lets the message loop run at its yield points; what arrives there (another print
// command, Exit, the window's close box) must not cut the running document off.

#include "shell/printing_module.h"

#include "books/entries/pim_view.h"
#include "books/printing/print_commands.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/job_table.h"
#include "planner/planner_view.h"
#include "shell/feature_context.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// A press on the printer icon cancels the running job.
class PrinterIconClick : public QObject {
public:
    PrinterIconClick(QLabel* icon, PrintCommands* commands) : QObject(icon), commands_(commands) {
        icon->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            commands_->clickPrinterIcon();
            return true;
        }
        return false;
    }

private:
    PrintCommands* commands_;
};

} // namespace

PrintingModule::PrintingModule(FeatureContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
    QListWidget* list = ctx.pim.entryList();
    PrintCommands::Wiring w;
    w.printer = [&ctx] { return ctx.printer.get(); };
    w.setStatus = [&ctx](const QString& text) { ctx.status.setText(text); };
    w.showPrinterIcon = [&ctx](bool shown) { ctx.status.showPrinterIcon(shown); };
    w.listFont = [list] {
        const FontChoice shown = FontChooser::of(list);
        return books::ListFont{shown.family, list->font().pointSizeF(), shown.colour};
    };
    w.setListFontSize = [list](double size) {
        QFont f = list->font();
        f.setPointSizeF(size);
        list->setFont(f);
    };
    w.selectedEntry = [&ctx] { return ctx.pim.selectedEntry(); };
    w.mergePrint = [&ctx](int book) { ctx.editor.mergePrint(book); };
    w.parent = &ctx.window;
    commands_ = new PrintCommands(ctx.state, ctx.store, std::move(w), this);

    ctx.buttons.on(ToolButtonId::TButton1, this, &PrintingModule::clickPrintButton);
    ctx.menus.on(MenuItem::plprint, this, &PrintingModule::clickPrintButton);
    ctx.buttons.on(ToolButtonId::TButton10, commands_, &PrintCommands::requestReport);
    ctx.menus.on(MenuItem::repprnt, commands_, &PrintCommands::requestReport);
    ctx.buttons.on(ToolButtonId::TButton13, commands_, &PrintCommands::printCurrentEntry);
    ctx.menus.on(MenuItem::prntentry, commands_, &PrintCommands::printCurrentEntry);
    ctx.menus.on(MenuItem::mergeprntmnu, commands_, &PrintCommands::requestMergePrint);
    new PrinterIconClick(ctx.status.printerIcon(), commands_);

    afterJob_ = new QTimer(this);
    afterJob_->setInterval(50);
    connect(afterJob_, &QTimer::timeout, this, [this] {
        if (ctx_.jobs.waits(core::Job::Exit))
            return;
        afterJob_->stop();
        emit resumeAfterJob(exitAfterJob_);
    });
}

void PrintingModule::clickPrintButton() {
    if (ctx_.planner.pageText()->isVisible()) {
        if (printPlannerPage_)
            printPlannerPage_();
    } else if (ctx_.pim.entryList()->isVisible()) {
        commands_->requestListing();
    }
    // In the Dialer view the button does nothing.
}

bool PrintingModule::finishJobFirst(bool exit) {
    if (!ctx_.jobs.waits(core::Job::Exit))
        return false;
    // The job's document is aborted (or, where a job cannot be cancelled, left to end); the
    // job returns at its next item, and the command runs after it.
    ctx_.jobs.cancelRunning();
    exitAfterJob_ = exitAfterJob_ || exit;
    afterJob_->start();
    return true;
}
