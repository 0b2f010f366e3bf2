#pragma once

// The planner windows' printouts on the program's printer: a PrintSurface that draws on a
// platform::Printer and runs as a printout in the program's job table (core/job_table.h) from
// its opening to its end, so that no other job mixes into the document.

#include "core/job_table.h"
#include "planner/print_surface.h"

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

    // False when the job table refused the printout: nothing may be printed then.
    bool claimed() const { return bool(job_); }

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
    core::JobHandle job_;
    std::function<void(const QString&)> tell_;
    double x_ = 0, y_ = 0;
};

// Opens a PrinterSurface on the printer `printer` gives, for a job of that name; nullptr when
// there is no printer or another job holds it.
PrintSurfaceFactory printerSurfaces(std::function<std::shared_ptr<platform::Printer>()> printer,
                                    const QString& jobName,
                                    std::function<void(const QString&)> tell = {});

} // namespace planner
