// POSTNET bar codes: the ZIP answers, the bar-code text and its check digit, and the bars.

#include "books/correspondence/postnet.h"
#include "testing/recording_printer.h"
#include "testing/test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using books::ZipAnswer;

namespace {

TEST(Postnet, TheAnswersOfTheZipBox) {
    struct Case {
        const char* answer;
        ZipAnswer result;
        const char* text; // the bar-code text when accepted
    };
    const Case cases[] = {
        {"11741-0189", ZipAnswer::Accepted, "s1174101898s"}, // digit sum 32: check 8
        {"12345", ZipAnswer::Accepted, "s123455s"},
        {"19000", ZipAnswer::Accepted, "s190000s"}, // a sum of ten gives the check digit 0
        {"00000", ZipAnswer::Accepted, "s000000s"},
        {"", ZipAnswer::Empty, ""},
        {"11741 0189", ZipAnswer::MissingDash, ""},
        {"1174101890", ZipAnswer::MissingDash, ""},
        {"1234", ZipAnswer::AskAgain, ""},
        {"123456", ZipAnswer::AskAgain, ""},
        {"117410189", ZipAnswer::AskAgain, ""}, // nine digits without the dash
        {"1234a", ZipAnswer::AskAgain, ""},
        {"12 45", ZipAnswer::AskAgain, ""},
        {"1174a-0189", ZipAnswer::AskAgain, ""},
        {"11741-01-9", ZipAnswer::AskAgain, ""},
    };
    for (const Case& c : cases) {
        const books::ZipReading r = books::readZipAnswer(QString::fromLatin1(c.answer));
        EXPECT_EQ(r.answer, c.result) << c.answer;
        if (c.result == ZipAnswer::Accepted) {
            EXPECT_EQ(books::postnetText(r.digits), QString::fromLatin1(c.text)) << c.answer;
        }
    }
}

// The bars as letters: F full, h half.
QString pattern(const QString& text) {
    QString p;
    for (const books::PostnetBar& b : books::postnetBars(text))
        p += b.full ? u'F' : u'h';
    return p;
}

TEST(Postnet, BarsOfEachDigitAndTheFrame) {
    EXPECT_EQ(pattern("s123455s"), QStringLiteral("F"
                                                  "hhhFF"
                                                  "hhFhF"
                                                  "hhFFh"
                                                  "hFhhF"
                                                  "hFhFh"
                                                  "hFhFh"
                                                  "F"));
    EXPECT_EQ(pattern("s0s"), QStringLiteral("FFFhhhF"));
    // Every digit has two full bars and three half ones, and no two digits look alike.
    QStringList seen;
    for (int d = 0; d <= 9; ++d) {
        const QString bars = pattern(QString::number(d));
        ASSERT_EQ(bars.size(), 5);
        EXPECT_EQ(bars.count(u'F'), 2) << d;
        EXPECT_FALSE(seen.contains(bars)) << d;
        seen.append(bars);
    }
    // Anything but digits and frame letters draws nothing.
    EXPECT_TRUE(books::postnetBars("s12a45s").empty());
    EXPECT_TRUE(books::postnetBars("S12345S").empty());
    // 22 bars to the inch.
    const std::vector<books::PostnetBar> bars = books::postnetBars("s1174101898s");
    ASSERT_EQ(bars.size(), 52u);
    EXPECT_NEAR(bars.back().x, 51.0 / 22, 1e-9);
}

TEST(Postnet, PrintedBarsStandOnOneBaseLine) {
    testing_support::RecordingPrinter printer;
    printer.setCurrentX(1);
    printer.setCurrentY(2);
    books::printPostnet(printer, 5, 4.1, "s1s");
    EXPECT_EQ(printer.table(), (QStringList{
                                   "begin",
                                   "p1 box 5.000 4.100 0.020 0.125",
                                   "p1 box 5.045 4.175 0.020 0.050",
                                   "p1 box 5.091 4.175 0.020 0.050",
                                   "p1 box 5.136 4.175 0.020 0.050",
                                   "p1 box 5.182 4.100 0.020 0.125",
                                   "p1 box 5.227 4.100 0.020 0.125",
                                   "p1 box 5.273 4.100 0.020 0.125",
                               }));
    EXPECT_EQ(printer.currentX(), 1);
    EXPECT_EQ(printer.currentY(), 2);
}

// Runs of dark pixels along one row: their starts and widths.
struct Runs {
    std::vector<int> starts, widths;
};
Runs darkRuns(const QImage& image, int y) {
    Runs r;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !in) {
            r.starts.push_back(x);
            r.widths.push_back(0);
        }
        if (dark)
            ++r.widths.back();
        in = dark;
    }
    return r;
}

TEST(Postnet, PaintedBarsMeasureInInches) {
    const double dpi = 500;
    QImage image(int(3 * dpi), int(0.3 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        books::paintPostnet(painter, QPointF(0.1 * dpi, 0.1 * dpi), dpi, "s1174101898s");
    }
    // Near the base line every bar shows; near the top only the full ones.
    const Runs all = darkRuns(image, int((0.1 + 0.12) * dpi));
    const Runs full = darkRuns(image, int((0.1 + 0.01) * dpi));
    ASSERT_EQ(all.starts.size(), 52u);
    EXPECT_EQ(full.starts.size(), 2u + 2 * 10);
    for (int w : all.widths)
        EXPECT_NEAR(w / dpi, 0.020, 1.5 / dpi);
    EXPECT_NEAR((all.starts.back() - all.starts.front()) / dpi, 51.0 / 22, 1.5 / dpi);
    // A half bar is 0.050" high: it shows 0.06" above the base line only as a full bar.
    const Runs middle = darkRuns(image, int((0.1 + 0.125 - 0.045) * dpi));
    EXPECT_EQ(middle.starts.size(), 52u);
    const Runs aboveHalf = darkRuns(image, int((0.1 + 0.125 - 0.06) * dpi));
    EXPECT_EQ(aboveHalf.starts.size(), 22u);
}

} // namespace
