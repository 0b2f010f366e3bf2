#pragma once

// A printer for tests: it keeps every call it receives (texts with their sheet, position and
// font, lines, sheets, ends, aborts, orientation changes), so that a job's layout is checked as
// a table of records.
//
// Its measures are fixed, whatever fonts the machine has: a line is size / 60 inches high (a
// 10-point line 1/6 inch), every character is size / 120 inches wide, and the sheet's printable
// area is 10.5 inches high unless a test sets another.

#include "platform/printer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

struct PrintRecord {
    enum class Kind { Begin, Text, Line, Box, NewPage, Overflow, End, Abort, Orientation };
    Kind kind = Kind::Text;
    int sheet = 1;         // sheet of the document the record belongs to
    double x = 0, y = 0;   // text and box: top-left corner; line: first point
    double x2 = 0, y2 = 0; // line: second point; box: width and height
    QString text;
    platform::PrinterFont font;
    QColor colour; // of a line
    int code = 0;  // orientation code
};

class RecordingPrinter : public platform::Printer {
public:
    std::vector<PrintRecord> records;
    double sheetHeight = 10.5;
    // A document that begins while this is set fails with it as its message.
    QString failNextDocument;

    // The records as lines of a golden table:
    //   "p1 0.500 1.000 10 text" (sheet, x, y, size, then " b", " i", the font name when it is not
    //   Arial and the colour when it is not black, then the text), "p1 line 0.000 2.283 7.900
    //   2.283", "p1 box 5.000 4.100 0.020 0.125" (x, y, width, height), "newpage", "overflow",
    //   "begin", "end", "abort", "orient 1".
    QStringList table() const;
    // Only the text records, as the table writes them.
    QStringList texts() const;
    // Every text of the records, one per line.
    QString plainText() const;
    int count(PrintRecord::Kind kind) const;

protected:
    double lineHeight(const platform::PrinterFont& font) const override;
    double averageCharWidth(const platform::PrinterFont& font) const override;
    double measureWidth(const platform::PrinterFont& font, const QString& text) const override;
    double printableHeight() const override { return sheetHeight; }
    void beginDocument() override;
    void drawText(double x, double y, const platform::PrinterFont& font,
                  const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void drawFilledRect(double x, double y, double width, double height,
                        const QColor& colour) override;
    void startSheet(bool overflow) override;
    void finishDocument() override;
    void abortDocument() override;
    void orientationChanged(int code) override;

private:
    static QString format(const PrintRecord& r);
    bool failing_ = false;
};

} // namespace testing_support
