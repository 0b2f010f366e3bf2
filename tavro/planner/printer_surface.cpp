/*
 * Carries the planner's print calls to a platform::Printer under a DirectPrint job. The factory
 * fetches the printer, builds a surface whose constructor starts the job, and hands it out only if
 * the job was granted. The layout then sets fonts, moves and prints, and endDoc() closes the
 * document and turns the printer's messages into an error text or into notices for tell_.
 */
#include "planner/printer_surface.h"

#include "platform/printer.h"

namespace planner {

PrinterSurface::PrinterSurface(std::shared_ptr<platform::Printer> printer, const QString& jobName,
                               std::function<void(const QString&)> tell)
    : printer_(std::move(printer)), job_(core::jobs().start(core::Job::DirectPrint, jobName)),
      tell_(std::move(tell)) {}

void PrinterSurface::setFont(const PrintFont& font) {
    platform::PrinterFont f;
    // An empty family leaves f.name at its PrinterFont default instead of overwriting it with an
    // empty name.
    if (!font.family.isEmpty())
        f.name = font.family;
    f.size = font.pointSize;
    f.bold = font.bold;
    printer_->setFont(f);
}

void PrinterSurface::moveTo(double x, double y) {
    x_ = x;
    y_ = y;
}

void PrinterSurface::printText(const QString& text) {
    // moveTo() only stores the position, so it is set here before printing, and again afterwards
    // to undo any move print() makes: two calls without a moveTo() between them start at the same
    // spot.
    printer_->setCurrentX(x_);
    printer_->setCurrentY(y_);
    printer_->print(text);
    printer_->setCurrentX(x_);
    printer_->setCurrentY(y_);
}

double PrinterSurface::textWidth(const QString& text) const {
    return printer_->textWidth(text);
}

double PrinterSurface::textHeight(const QString& text) const {
    return printer_->textHeight(text);
}

void PrinterSurface::drawLine(double x1, double y1, double x2, double y2) {
    printer_->line(x1, y1, x2, y2);
}

double PrinterSurface::pageHeight() const {
    return printer_->pageHeight();
}

void PrinterSurface::newPage() {
    printer_->newPage();
}

platform::Status PrinterSurface::endDoc() {
    printer_->endDoc();
    const QStringList messages = printer_->takeMessages();
    if (printer_->failed()) {
        // printDocument() shows this text in a message box, so a general sentence stands in when
        // the printer left no message.
        return platform::Status::failure(messages.isEmpty()
                                             ? QStringLiteral("The document could not be printed.")
                                             : messages.join(u'\r'));
    }
    if (tell_) {
        for (const QString& m : messages)
            tell_(m);
    }
    return platform::Status();
}

PrintSurfaceFactory printerSurfaces(std::function<std::shared_ptr<platform::Printer>()> printer,
                                    const QString& jobName,
                                    std::function<void(const QString&)> tell) {
    return [printer = std::move(printer), jobName,
            tell = std::move(tell)]() -> std::unique_ptr<PrintSurface> {
        // Asked anew for each document, not once when the factory is made.
        std::shared_ptr<platform::Printer> p = printer ? printer() : nullptr;
        if (!p)
            return nullptr;
        auto surface = std::make_unique<PrinterSurface>(std::move(p), jobName, tell);
        if (!surface->claimed())
            return nullptr;
        return surface;
    };
}

} // namespace planner
