#pragma once

// The planner windows' printouts on the program's printer: a PrintSurface that draws on a
// platform::Printer and holds the printer for the whole program (platform::PrintSession) from
// its opening to its end, so that no other job mixes into the document.

#include "planner/print_surface.h"
#include "platform/print_session.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Printer;
}

namespace planner {

class PrinterSurface : public PrintSurface {
public:
    // `tell` receives what the printer has to say after a document that went out (where a
    // PDF file was written).
    PrinterSurface(std::shared_ptr<platform::Printer> printer, const QString& jobName,
                   std::function<void(const QString&)> tell = {});

    // False when another job held the printer: nothing may be printed then.
    bool claimed() const { return session_.claimed(); }

    void setFont(const PrintFont& font) override;
    void moveTo(double x, double y) override;
    void printText(const QString& text) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    double pageHeight() const override;
    void newPage() override;
    platform::Status endDoc() override;

private:
    std::shared_ptr<platform::Printer> printer_;
    platform::PrintSession session_;
    std::function<void(const QString&)> tell_;
    double x_ = 0, y_ = 0;
};

// Opens a PrinterSurface on the printer `printer` gives, for a job of that name; nullptr when
// there is no printer or another job holds it.
PrintSurfaceFactory printerSurfaces(std::function<std::shared_ptr<platform::Printer>()> printer,
                                    const QString& jobName,
                                    std::function<void(const QString&)> tell = {});

} // namespace planner
