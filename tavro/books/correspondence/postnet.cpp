/*
 * Turns a typed ZIP code into bars: readZipAnswer checks the answer and removes the dash,
 * postnetText adds the frame and the check digit, and postnetBars lays the bars out in inches.
 * Printer and painter both draw from that one layout, so they agree. Digits should pass through
 * readZipAnswer first, since postnetText does not reject other characters.
 */
#include "books/correspondence/postnet.h"

#include "platform/printer.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace books {

namespace {

// Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts, which the
// bar table has no row for.
bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The full (1) and half (0) bars of each digit, weights 7 4 2 1 0 from the left.
constexpr const char* digitBars[10] = {"11000", "00011", "00101", "00110", "01001",
                                       "01010", "01100", "10001", "10010", "10100"};

} // namespace

ZipReading readZipAnswer(const QString& answer) {
    ZipReading r;
    if (answer.isEmpty())
        return r;
    QString digits;
    if (answer.size() == 10) {
        if (answer.at(5) != u'-') {
            r.answer = ZipAnswer::MissingDash;
            return r;
        }
        digits = answer.left(5) + answer.right(4);
    } else if (answer.size() == 5) {
        digits = answer;
    } else {
        r.answer = ZipAnswer::AskAgain;
        return r;
    }
    // A letter or a blank would only print as a wrong bar code.
    if (!allDigits(digits)) {
        r.answer = ZipAnswer::AskAgain;
        return r;
    }
    r.answer = ZipAnswer::Accepted;
    r.digits = digits;
    return r;
}

QString postnetText(const QString& digits) {
    int sum = 0;
    for (QChar c : digits) {
        if (c >= u'0' && c <= u'9')
            sum += c.unicode() - u'0';
    }
    // Ranges from 1 to 10, and right(1) below turns 10 into "0". A sum of 32 gives 8; a sum of 10
    // gives 10, hence "0".
    const int check = 10 - sum % 10;
    return QStringLiteral("s") + digits + QString::number(check).right(1) + QStringLiteral("s");
}

std::vector<PostnetBar> postnetBars(const QString& barCodeText) {
    std::vector<PostnetBar> bars;
    int n = 0;
    // Each position is computed from the bar's index, so rounding does not add up along the code.
    const auto add = [&](bool full) { bars.push_back(PostnetBar{n++ * postnetPitch, full}); };
    for (QChar c : barCodeText) {
        if (c == u's') {
            add(true);
        } else if (c >= u'0' && c <= u'9') {
            for (const char* b = digitBars[c.unicode() - u'0']; *b; ++b)
                add(*b == '1');
        } else {
            // One foreign character discards the bars already laid out, so no partial code is
            // drawn.
            return {};
        }
    }
    return bars;
}

void printPostnet(platform::Printer& printer, double x, double y, const QString& barCodeText) {
    for (const PostnetBar& bar : postnetBars(barCodeText)) {
        const double height = bar.full ? postnetFullBar : postnetHalfBar;
        // Half bars start lower to share the base line: with y at 4.1 the top is 4.1 + 0.125 -
        // 0.050 = 4.175.
        printer.fillRect(x + bar.x, y + postnetFullBar - height, postnetBarWidth, height);
    }
}

void paintPostnet(QPainter& painter, const QPointF& topLeft, double pixelsPerInch,
                  const QString& barCodeText) {
    for (const PostnetBar& bar : postnetBars(barCodeText)) {
        const double height = bar.full ? postnetFullBar : postnetHalfBar;
        painter.fillRect(QRectF(topLeft.x() + bar.x * pixelsPerInch,
                                topLeft.y() + (postnetFullBar - height) * pixelsPerInch,
                                postnetBarWidth * pixelsPerInch, height * pixelsPerInch),
                         Qt::black);
    }
}

} // namespace books
