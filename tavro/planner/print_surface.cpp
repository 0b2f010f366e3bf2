#include "planner/print_surface.h"

#include "core/job_table.h"
#include "platform/message_box.h"

namespace planner {

void LinePrinter::printLine(const QString& text) {
    const double height = surface_.textHeight(text);
    // A page holds at least one line, so a line taller than the page cannot loop forever.
    if (y_ > 0 && y_ + height > surface_.pageHeight()) {
        surface_.newPage();
        y_ = 0;
    }
    if (!text.isEmpty()) {
        surface_.moveTo(0, y_);
        surface_.printText(text);
    }
    y_ += height;
}

bool printDocument(QWidget* parent, const PrintSurfaceFactory& printer, const QString& title,
                   const std::function<void(PrintSurface&)>& layout) {
    // Another job holds the printer: this one waits for the user to ask again.
    if (const core::Answer answer = core::jobs().ask(core::Job::DirectPrint); !answer.allowed()) {
        platform::messageBox(answer.text, platform::Buttons::Ok, platform::Icon::Exclamation, title,
                             parent);
        return false;
    }
    std::unique_ptr<PrintSurface> surface = printer ? printer() : nullptr;
    if (!surface) {
        platform::messageBox(
            QStringLiteral("The printer cannot be opened, so nothing was printed."),
            platform::Buttons::Ok, platform::Icon::Exclamation, title, parent);
        return false;
    }
    layout(*surface);
    const platform::Status sent = surface->endDoc();
    if (!sent) {
        platform::messageBox(sent.error(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             title, parent);
        return false;
    }
    return true;
}

} // namespace planner
