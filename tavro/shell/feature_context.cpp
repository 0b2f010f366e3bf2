/*
 * Passes status text and the printer icon's visibility to labels that the window owns, and hands
 * out the shared printer, built on first request unless a factory supplies one.
 */
#include "shell/feature_context.h"

#include "core/job_table.h"
#include "platform/qt_printer.h"

#include <QLabel>

void StatusLine::attach(QLabel* Label5, QLabel* Image8) {
    Label5_ = Label5;
    Image8_ = Image8;
}

void StatusLine::setText(const QString& text) {
    // The QPointer is null before attach() and after the label is destroyed; the text is then
    // dropped.
    if (Label5_)
        Label5_->setText(text);
}

void StatusLine::setTextNow(const QString& text) {
    setText(text);
    if (Label5_)
        Label5_->repaint();
}

QLabel* StatusLine::printerIcon() const {
    return Image8_;
}

void StatusLine::showPrinterIcon(bool shown) {
    if (Image8_)
        Image8_->setVisible(shown);
}

ProgramPrinter::ProgramPrinter(AppState& state, platform::ProfileStore& store)
    : state_(state), store_(store) {}

ProgramPrinter::~ProgramPrinter() = default;

std::shared_ptr<platform::Printer> ProgramPrinter::get() {
    if (factory_)
        return factory_();
    // The job name is passed as a function, so it can be read when needed rather than fixed here.
    if (!printer_)
        printer_ = std::make_shared<platform::QtPrinter>(
            platform::QtPrinter::programSources(store_, state_.winIniFile(), state_.folders.program,
                                                [] { return core::jobs().printJobName(); }));
    return printer_;
}
