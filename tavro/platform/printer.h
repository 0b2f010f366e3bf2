#pragma once

// The printer the print jobs draw on, in the terms the jobs think in: inches from the top-left
// corner of the printable area, a print position that each printed line moves down, one current
// font, and documents that are ended (handed to the printer) or aborted.
//
// The shared behaviour lives here: printed lines with their items and print zones, numbers
// with a sign blank, text measures, the fresh sheet a line starts by itself when it would run
// past the bottom, and an ending that does nothing when nothing was printed. A backend only
// draws, measures and spools: QtPrinter on a real printer or a PDF file, RecordingPrinter under
// tests.

#include <QColor>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace platform {

// The orientation codes as the jobs save and restore them.
inline constexpr int PortraitOrientation = 1;
inline constexpr int LandscapeOrientation = 2;

struct PrinterFont {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;

    friend bool operator==(const PrinterFont&, const PrinterFont&) = default;
};

// One item of a printed line. Items follow each other directly; a NextZone item moves on to
// the next print zone (every 14 average character widths from the left edge). A number prints
// with a blank before it (its sign position, "-" when negative) and a blank after it.
class PrintItem {
public:
    enum class Kind { Text, NextZone };

    PrintItem(const QString& text) : text_(text) {}                 // NOLINT: a text is an item
    PrintItem(const char* text) : text_(QString::fromUtf8(text)) {} // NOLINT
    static PrintItem number(double value);
    static PrintItem nextZone();

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }

private:
    PrintItem() = default;
    Kind kind_ = Kind::Text;
    QString text_;
};

class Printer {
public:
    virtual ~Printer();

    // Print position, inches from the top-left of the printable area.
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    const PrinterFont& font() const { return font_; }
    void setFont(const PrinterFont& font) { font_ = font; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double points);
    void setFontBold(bool bold) { font_.bold = bold; }
    void setFontItalic(bool italic) { font_.italic = italic; }
    void setForeColor(const QColor& colour) { font_.colour = colour; }

    // Prints the items at the print position and ends the line: afterwards x is 0 and y is one
    // line of the current font lower. A TAB in a text moves on to the next tab stop (every 8
    // average character widths); a line break starts a new line. A line that would run past the
    // bottom of the sheet goes on the top of a fresh sheet.
    void print(std::initializer_list<PrintItem> items);
    void print(const std::vector<PrintItem>& items);
    void print(const QString& text) { print({PrintItem(text)}); }

    // Inches the text takes in the current font: every line of it counts for the height, the
    // widest line for the width.
    double textHeight(const QString& text) const;
    double textWidth(const QString& text) const;

    // A straight line between two points, in inches.
    void line(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    // A filled rectangle whose top-left corner is at x, y (inches); the print position stays.
    void fillRect(double x, double y, double width, double height,
                  const QColor& colour = Qt::black);

    // Ejects the sheet; the position returns to 0, 0.
    void newPage();
    // Ends the document and hands it to the printer; does nothing when nothing was printed
    // since the last end. The position returns to 0, 0.
    void endDoc();
    // Discards the document being spooled (nothing of it reaches paper).
    void killDoc();

    // The orientation code (1 portrait, 2 landscape) for the documents that follow; other codes
    // are ignored.
    int orientation() const { return orientation_; }
    void setOrientation(int code);
    // The names the print jobs know these by.
    int GetOrient() const { return orientation(); }
    void SetOrient(int code) { setOrientation(code); }

    // While output is held back, prints move the position as usual but put nothing on paper
    // and start no sheet (a cancelled job finishing its current item).
    void holdOutput(bool held) { held_ = held; }
    bool outputHeld() const { return held_; }

    // What the printer has to tell the user since the last call (where a PDF file was written,
    // that the chosen printer is gone, why a document failed), each once.
    QStringList takeMessages();
    // True when the last document failed (it could not begin, be written or be spooled).
    bool failed() const { return failed_; }

    // The height of the sheet's printable area, inches.
    double pageHeight() const { return printableHeight(); }

    // The number of the sheet being printed in the current document (1 for the first).
    int sheet() const { return sheet_; }

protected:
    // Backend primitives. A document begins with the first drawing after an end or abort.
    virtual void beginDocument() = 0;
    virtual double lineHeight(const PrinterFont& font) const = 0;
    virtual double averageCharWidth(const PrinterFont& font) const = 0;
    virtual double measureWidth(const PrinterFont& font, const QString& text) const = 0;
    virtual double printableHeight() const = 0;
    // Text whose top-left corner is at x, y.
    virtual void drawText(double x, double y, const PrinterFont& font, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    virtual void drawFilledRect(double x, double y, double width, double height,
                                const QColor& colour) = 0;
    // `overflow` when the sheet is started because output ran past the bottom.
    virtual void startSheet(bool overflow) = 0;
    virtual void finishDocument() = 0;
    virtual void abortDocument() = 0;
    virtual void orientationChanged(int) {}

    void addMessage(const QString& text);
    void setFailed(bool failed) { failed_ = failed; }
    // True while a document is open (something was drawn since the last end or abort).
    bool documentOpen() const { return open_; }

private:
    void beginOutput();
    void printRun(const QString& run);

    double x_ = 0;
    double y_ = 0;
    PrinterFont font_;
    int orientation_ = PortraitOrientation;
    bool held_ = false;
    bool open_ = false;
    bool failed_ = false;
    int sheet_ = 1;
    QStringList messages_;
};

} // namespace platform
