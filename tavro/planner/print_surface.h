#pragma once

// The few printer calls the planner's own printouts make (the week, the task list, the events
// of the day). Positions are inches from the top-left corner of the printable area. The
// layouts keep their own print position and start a new page themselves when a line would
// run past the foot of the page, so a surface only has to put things where it is told.

#include "platform/result.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace planner {

struct PrintFont {
    QString family; // empty: the printer's own default font
    double pointSize = 10;
    bool bold = false;

    friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual void setFont(const PrintFont& font) = 0;
    // Where the next text goes: its top-left corner.
    virtual void moveTo(double x, double y) = 0;
    // One line of text at the print position, in the current font; the position stays.
    virtual void printText(const QString& text) = 0;
    // The size of one line of `text` in the current font; an empty text is one line high.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // The height of the printable area of a page.
    virtual double pageHeight() const = 0;
    virtual void newPage() = 0;
    // Sends the document to the printer; says why when it could not.
    virtual platform::Status endDoc() = 0;
};

// Opens the printer for one document; nullptr when no printer can be opened.
using PrintSurfaceFactory = std::function<std::unique_ptr<PrintSurface>()>;

// A surface that keeps everything it is asked to print, for the tests of the layouts. Text
// is measured with fixed metrics: a line is 1.2 times the point size high, and a character
// half the point size wide.
class RecordingPrintSurface : public PrintSurface {
public:
    struct Text {
        int page = 0;
        double x = 0;
        double y = 0;
        PrintFont font;
        QString text;
    };
    struct Line {
        int page = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    explicit RecordingPrintSurface(double pageHeight = 10.0) : pageHeight_(pageHeight) {}

    void setFont(const PrintFont& font) override { font_ = font; }
    void moveTo(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void printText(const QString& text) override { texts.push_back({page, x_, y_, font_, text}); }
    double textWidth(const QString& text) const override {
        return double(text.size()) * font_.pointSize / 144.0;
    }
    double textHeight(const QString&) const override { return font_.pointSize * 1.2 / 72.0; }
    void drawLine(double x1, double y1, double x2, double y2) override {
        lines.push_back({page, x1, y1, x2, y2});
    }
    double pageHeight() const override { return pageHeight_; }
    void newPage() override { ++page; }
    platform::Status endDoc() override {
        ++documentsEnded;
        return endResult;
    }

    std::vector<Text> texts;
    std::vector<Line> lines;
    int page = 0;
    int documentsEnded = 0;
    platform::Status endResult; // what endDoc() answers

private:
    double pageHeight_;
    PrintFont font_;
    double x_ = 0, y_ = 0;
};

// Prints lines one under the other from the top of the page, starting a new page when a
// line would run past its foot: the old printer's habit that the planner's printouts keep.
class LinePrinter {
public:
    explicit LinePrinter(PrintSurface& surface) : surface_(surface) {}

    void setFont(const PrintFont& font) {
        font_ = font;
        surface_.setFont(font);
    }
    const PrintFont& font() const { return font_; }
    // Prints one line at the left edge (an empty text leaves an empty line) and moves down.
    void printLine(const QString& text = QString());
    // Moves the print position down without printing.
    void skip(double inches) { y_ += inches; }
    double y() const { return y_; }
    PrintSurface& surface() { return surface_; }

private:
    PrintSurface& surface_;
    PrintFont font_;
    double y_ = 0;
};

// Prints one document of a window: opens the printer, lays the document out, ends it. A
// printer that cannot be opened, or a document that cannot be sent, is said in a message box
// titled `title`. True when the document went to the printer.
bool printDocument(QWidget* parent, const PrintSurfaceFactory& printer, const QString& title,
                   const std::function<void(PrintSurface&)>& layout);

} // namespace planner
