#pragma once

// POSTNET bar codes for envelopes: the answer of the ZIP box read into digits, the bar-code text
// ("s", the digits, the check digit, "s"), and its bars, drawn on the printer or on a widget.
//
// The bars are drawn here rather than with a bar-code library: POSTNET is a fixed table of five
// bars per digit, and the envelope needs the bars at exact sizes in inches on the same printer
// object that prints the address, which a library's own renderer would not give.

#include <QString>

#include <vector>

class QPainter;
class QPointF;

namespace platform {
class Printer;
}

namespace books {

// How an answer of the ZIP box is taken.
enum class ZipAnswer {
    Empty,       // nothing typed or the box cancelled: stop, the bar code stays as it was
    Accepted,    // digits holds the five or nine digits
    MissingDash, // ten characters without "-" as the sixth: say so and ask again
    AskAgain,    // another length, or a character that is not a digit: ask again
};

struct ZipReading {
    ZipAnswer answer = ZipAnswer::Empty;
    QString digits;
};

ZipReading readZipAnswer(const QString& answer);

// "s" + the digits + the check digit + "s"; the check digit brings the digit sum up to a
// multiple of ten.
QString postnetText(const QString& digits);

// Bar sizes in inches.
inline constexpr double postnetFullBar = 0.125;
inline constexpr double postnetHalfBar = 0.050;
inline constexpr double postnetBarWidth = 0.020;
inline constexpr double postnetPitch = 1.0 / 22; // 22 bars to the inch

struct PostnetBar {
    double x = 0; // inches from the left edge of the first bar
    bool full = false;
};

// The bars of a bar-code text: a full frame bar for each "s", five bars for each digit. Empty
// when the text holds anything else.
std::vector<PostnetBar> postnetBars(const QString& barCodeText);

// The bars with the top of the full bars at x, y (inches); every bar stands on the same base
// line. The print position does not move.
void printPostnet(platform::Printer& printer, double x, double y, const QString& barCodeText);

// The same on a painter, `pixelsPerInch` device pixels to the inch.
void paintPostnet(QPainter& painter, const QPointF& topLeft, double pixelsPerInch,
                  const QString& barCodeText);

} // namespace books
