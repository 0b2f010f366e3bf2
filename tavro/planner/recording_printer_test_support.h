#pragma once

// A printer for the windows under test: every document it opens is kept after the window
// ends it, so a test can look at what went to the printer.

#include "planner/print_surface.h"

#include <memory>
#include <vector>

namespace testing_support {

struct RecordingPrinter {
    std::vector<std::shared_ptr<planner::RecordingPrintSurface>> documents;
    platform::Status endResult;

    planner::PrintSurfaceFactory factory() {
        return [this]() -> std::unique_ptr<planner::PrintSurface> {
            documents.push_back(std::make_shared<planner::RecordingPrintSurface>());
            documents.back()->endResult = endResult;
            return std::make_unique<Forward>(documents.back());
        };
    }

private:
    // Hands every call on to a document the printer keeps.
    class Forward : public planner::PrintSurface {
    public:
        explicit Forward(std::shared_ptr<planner::RecordingPrintSurface> to) : to_(std::move(to)) {}
        void setFont(const planner::PrintFont& font) override { to_->setFont(font); }
        void moveTo(double x, double y) override { to_->moveTo(x, y); }
        void printText(const QString& text) override { to_->printText(text); }
        double textWidth(const QString& text) const override { return to_->textWidth(text); }
        double textHeight(const QString& text) const override { return to_->textHeight(text); }
        void drawLine(double x1, double y1, double x2, double y2) override {
            to_->drawLine(x1, y1, x2, y2);
        }
        double pageHeight() const override { return to_->pageHeight(); }
        void newPage() override { to_->newPage(); }
        platform::Status endDoc() override { return to_->endDoc(); }

    private:
        std::shared_ptr<planner::RecordingPrintSurface> to_;
    };
};

} // namespace testing_support
