/*
 * Lays out printed lines and keeps the position, font and document state, leaving drawing and
 * measuring to the backend's virtual functions. print() splits its items into lines and tab-free
 * runs, and printRun() draws each run and moves x on. Everything that reaches paper goes through
 * beginOutput() first, which opens a document if none is open; endDoc() and killDoc() close it.
 * While output is held, the position still moves but no document is opened.
 */
#include "platform/printer.h"

#include "platform/vb_strings.h"

#include <cmath>

namespace platform {

namespace {

// A position a hair short of a boundary counts as on it, so that sums of inches do not skip
// a zone.
constexpr double slack = 1e-9;

// Gives the first stop beyond x, even when x is on a stop already. With stops every 0.1, an x of
// 0.2999999999999 counts as 0.3 and moves to 0.4.
double nextStop(double x, double width) {
    if (width <= 0)
        return x;
    return (std::floor(x / width + slack) + 1) * width;
}

// The lines of a text: CR LF, a lone CR and a lone LF each end one.
QStringList splitLines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current.append(c);
        }
    }
    // The rest is added even when empty, so an empty text is one line and "a" with a line break
    // after it is two.
    lines.append(current);
    return lines;
}

} // namespace

PrintItem PrintItem::number(double value) {
    return PrintItem(Str(value) + u' ');
}

PrintItem PrintItem::nextZone() {
    PrintItem item;
    item.kind_ = Kind::NextZone;
    return item;
}

Printer::~Printer() = default;

void Printer::setFontSize(double points) {
    if (std::isfinite(points) && points > 0)
        font_.size = points;
}

void Printer::print(std::initializer_list<PrintItem> items) {
    print(std::vector<PrintItem>(items));
}

void Printer::print(const std::vector<PrintItem>& items) {
    bool lineStarted = false;
    const auto startLine = [&] {
        if (lineStarted)
            return;
        lineStarted = true;
        // Checked when a line's first visible run comes, so blank lines never start a sheet. With
        // 10 inches of height, a 0.2 inch line at 9.9 moves over. A line at the very top stays,
        // however tall, since a fresh sheet would give it no more room.
        if (!held_ && y_ > slack && y_ + lineHeight(font_) > printableHeight() + slack) {
            beginOutput();
            startSheet(true);
            ++sheet_;
            y_ = 0;
        }
    };
    for (const PrintItem& item : items) {
        if (item.kind() == PrintItem::Kind::NextZone) {
            x_ = nextStop(x_, 14 * averageCharWidth(font_));
            continue;
        }
        const QStringList lines = splitLines(item.text());
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (l > 0) {
                x_ = 0;
                y_ += lineHeight(font_);
                // Each line of a text gets its own check, so a long text can run over several
                // sheets.
                lineStarted = false;
            }
            const QStringList runs = lines.at(l).split(u'\t');
            for (qsizetype r = 0; r < runs.size(); ++r) {
                if (r > 0)
                    x_ = nextStop(x_, 8 * averageCharWidth(font_));
                if (runs.at(r).isEmpty())
                    continue;
                startLine();
                printRun(runs.at(r));
            }
        }
    }
    x_ = 0;
    y_ += lineHeight(font_);
}

void Printer::printRun(const QString& run) {
    if (!held_) {
        beginOutput();
        drawText(x_, y_, font_, run);
    }
    x_ += measureWidth(font_, run);
}

double Printer::textHeight(const QString& text) const {
    return double(splitLines(text).size()) * lineHeight(font_);
}

double Printer::textWidth(const QString& text) const {
    double widest = 0;
    for (const QString& line : splitLines(text)) {
        double width = 0;
        const QStringList runs = line.split(u'\t');
        for (qsizetype r = 0; r < runs.size(); ++r) {
            if (r > 0)
                width = nextStop(width, 8 * averageCharWidth(font_));
            width += measureWidth(font_, runs.at(r));
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void Printer::line(double x1, double y1, double x2, double y2, const QColor& colour) {
    if (held_)
        return;
    beginOutput();
    drawLine(x1, y1, x2, y2, colour);
}

void Printer::fillRect(double x, double y, double width, double height, const QColor& colour) {
    if (held_ || width <= 0 || height <= 0)
        return;
    beginOutput();
    drawFilledRect(x, y, width, height, colour);
}

void Printer::newPage() {
    x_ = 0;
    y_ = 0;
    if (held_)
        return;
    // With no document open, this opens one first: its untouched sheet counts as 1 and the new one
    // as 2.
    beginOutput();
    startSheet(false);
    ++sheet_;
}

void Printer::endDoc() {
    x_ = 0;
    y_ = 0;
    if (!open_)
        return;
    // The state is reset before the backend is called, so documentOpen() is already false inside
    // finishDocument().
    open_ = false;
    sheet_ = 1;
    finishDocument();
}

void Printer::killDoc() {
    x_ = 0;
    y_ = 0;
    if (!open_)
        return;
    open_ = false;
    sheet_ = 1;
    abortDocument();
}

void Printer::setOrientation(int code) {
    if (code != PortraitOrientation && code != LandscapeOrientation)
        return;
    orientation_ = code;
    orientationChanged(code);
}

QStringList Printer::takeMessages() {
    QStringList taken;
    taken.swap(messages_);
    return taken;
}

void Printer::addMessage(const QString& text) {
    if (!text.isEmpty() && !messages_.contains(text))
        messages_.append(text);
}

void Printer::beginOutput() {
    if (open_)
        return;
    open_ = true;
    sheet_ = 1;
    // Cleared before beginDocument(), so that a failure the backend reports there is kept, and
    // failed() can still be asked after the document has ended.
    failed_ = false;
    beginDocument();
}

} // namespace platform
