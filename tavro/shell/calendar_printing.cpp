// The printing commands of the main window: complete reports, phone/fax listings, the printed
// entry, the merge letters' request, and the printer icon that cancels the running job.
//
// Every job prints on one long-lived printer. A job runs inside the command that started it
// and lets the message loop run at its yield points; what arrives there (another print
// command, Exit, the window's close box) must not cut the running document off.

#include "books/pim_view.h"
#include "books/print_commands.h"
#include "books/scrivlet_view.h"
#include "planner/planner_view.h"
#include "platform/qt_printer.h"
#include "shell/calendar_window.h"
#include "shell/font_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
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

void Calendar::connectPrinting() {
    QListWidget* list = pim_->entryList();
    PrintCommands::Wiring w;
    w.printer = [this] { return printer(); };
    w.setStatus = [this](const QString& text) { setStatus(text); };
    w.showPrinterIcon = [this](bool shown) { Image8->setVisible(shown); };
    w.listFont = [list] {
        const FontChoice shown = FontChooser::of(list);
        return books::ListFont{shown.family, list->font().pointSizeF(), shown.colour};
    };
    w.setListFontSize = [list](double size) {
        QFont f = list->font();
        f.setPointSizeF(size);
        list->setFont(f);
    };
    w.selectedEntry = [this] { return pim_->selectedEntry(); };
    w.mergePrint = [this](int book) { editor_->mergePrint(book); };
    w.parent = this;
    printing_ = new PrintCommands(state_, store_, std::move(w), this);

    buttons_.on(ToolButtonId::TButton1, this, &Calendar::clickPrintButton);
    menus_.on(MenuItem::plprint, this, &Calendar::clickPrintButton);
    buttons_.on(ToolButtonId::TButton10, printing_, &PrintCommands::requestReport);
    menus_.on(MenuItem::repprnt, printing_, &PrintCommands::requestReport);
    buttons_.on(ToolButtonId::TButton13, printing_, &PrintCommands::printCurrentEntry);
    menus_.on(MenuItem::prntentry, printing_, &PrintCommands::printCurrentEntry);
    menus_.on(MenuItem::mergeprntmnu, printing_, &PrintCommands::requestMergePrint);
    new PrinterIconClick(Image8, printing_);

    afterPrintJob_ = new QTimer(this);
    afterPrintJob_->setInterval(50);
    connect(afterPrintJob_, &QTimer::timeout, this, [this] {
        if (PrintCommands::busy())
            return;
        afterPrintJob_->stop();
        if (exitAfterPrintJob_)
            exitProgram();
        else
            close();
    });
}

std::shared_ptr<platform::Printer> Calendar::printer() {
    if (printerFactory_)
        return printerFactory_();
    if (!printer_)
        printer_ = std::make_shared<platform::QtPrinter>(platform::QtPrinter::programSources(
            store_, state_.winIniFile(), state_.folders.program));
    return printer_;
}

void Calendar::clickPrintButton() {
    if (planner_->pageText()->isVisible()) {
        if (printPlannerPage_)
            printPlannerPage_();
    } else if (pim_->entryList()->isVisible()) {
        printing_->requestListing();
    }
    // In the Dialer view the button does nothing.
}

bool Calendar::finishPrintJobFirst(bool exit) {
    if (!PrintCommands::busy())
        return false;
    // The job's document is aborted (or, where a job cannot be cancelled, left to end); the
    // job returns at its next item, and the command runs after it.
    PrintCommands::endRunningJob();
    exitAfterPrintJob_ = exitAfterPrintJob_ || exit;
    afterPrintJob_->start();
    return true;
}
