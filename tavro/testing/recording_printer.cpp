/*
 * Turns the calls a print job makes into a list of records, then renders that list as text a test
 * can compare. The begin, draw, sheet and end overrides append to records in call order; table(),
 * texts(), plainText() and count() only read it. Nothing here empties the list, so a second
 * document's records follow the first's. failing_ links the calls of one document: beginDocument()
 * sets it, the draw calls obey it, and finishing or aborting resets it.
 */
#include "testing/recording_printer.h"

namespace testing_support {

namespace {

// Adding 0.0 turns a negative zero into plain zero. A small negative such as -0.0004 still rounds
// to "-0.000", which the replace catches; -0.5 stays "-0.500".
QString inches(double value) {
    // -0.000 reads as 0.000
    return QString::number(value + 0.0, 'f', 3)
        .replace(QStringLiteral("-0.000"), QStringLiteral("0.000"));
}

} // namespace

// Line and box colours are left out of the row, so a test that cares about them must read the
// records themselves.
QString RecordingPrinter::format(const PrintRecord& r) {
    using K = PrintRecord::Kind;
    switch (r.kind) {
    case K::Begin:
        return QStringLiteral("begin");
    case K::Text: {
        QString s = QStringLiteral("p%1 %2 %3 %4")
                        .arg(r.sheet)
                        .arg(inches(r.x), inches(r.y), QString::number(r.font.size));
        if (r.font.bold)
            s += QStringLiteral(" b");
        if (r.font.italic)
            s += QStringLiteral(" i");
        if (r.font.name != QStringLiteral("Arial"))
            s += u' ' + r.font.name;
        if (r.font.colour != QColor(Qt::black))
            s += u' ' + r.font.colour.name();
        // The text is appended rather than passed through arg(), so a "%1" inside it stays as it
        // is.
        return s + u' ' + r.text;
    }
    case K::Line:
        return QStringLiteral("p%1 line %2 %3 %4 %5")
            .arg(r.sheet)
            .arg(inches(r.x), inches(r.y), inches(r.x2), inches(r.y2));
    case K::Box:
        return QStringLiteral("p%1 box %2 %3 %4 %5")
            .arg(r.sheet)
            .arg(inches(r.x), inches(r.y), inches(r.x2), inches(r.y2));
    case K::NewPage:
        return QStringLiteral("newpage");
    case K::Overflow:
        return QStringLiteral("overflow");
    case K::End:
        return QStringLiteral("end");
    case K::Abort:
        return QStringLiteral("abort");
    case K::Orientation:
        return QStringLiteral("orient %1").arg(r.code);
    }
    // Reached only by a value outside the enum, since every kind returns above.
    return {};
}

QStringList RecordingPrinter::table() const {
    QStringList lines;
    for (const PrintRecord& r : records)
        lines.append(format(r));
    return lines;
}

QStringList RecordingPrinter::texts() const {
    QStringList lines;
    for (const PrintRecord& r : records) {
        if (r.kind == PrintRecord::Kind::Text)
            lines.append(format(r));
    }
    return lines;
}

QString RecordingPrinter::plainText() const {
    QString all;
    for (const PrintRecord& r : records) {
        if (r.kind == PrintRecord::Kind::Text)
            all += r.text + u'\n';
    }
    return all;
}

int RecordingPrinter::count(PrintRecord::Kind kind) const {
    int n = 0;
    for (const PrintRecord& r : records)
        n += r.kind == kind ? 1 : 0;
    return n;
}

double RecordingPrinter::lineHeight(const platform::PrinterFont& font) const {
    return font.size / 60.0;
}

double RecordingPrinter::averageCharWidth(const platform::PrinterFont& font) const {
    return font.size / 120.0;
}

// Size counts UTF-16 units, so a character outside the basic plane is two wide. Six letters at 10
// points give 6 * 10 / 120 = 0.5 inch.
double RecordingPrinter::measureWidth(const platform::PrinterFont& font,
                                      const QString& text) const {
    return double(text.size()) * averageCharWidth(font);
}

void RecordingPrinter::beginDocument() {
    PrintRecord r;
    r.kind = PrintRecord::Kind::Begin;
    records.push_back(r);
    // Begin is recorded even for a document that fails.
    failing_ = !failNextDocument.isEmpty();
    if (failing_) {
        setFailed(true);
        addMessage(failNextDocument);
        // Cleared only after the message is passed on, so one setting fails one document and the
        // next begins normally.
        failNextDocument.clear();
    }
}

void RecordingPrinter::drawText(double x, double y, const platform::PrinterFont& font,
                                const QString& text) {
    // A failed document leaves no text, line or box records.
    if (failing_)
        return;
    PrintRecord r;
    r.kind = PrintRecord::Kind::Text;
    r.sheet = sheet();
    r.x = x;
    r.y = y;
    r.font = font;
    r.text = text;
    records.push_back(r);
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, const QColor& colour) {
    if (failing_)
        return;
    PrintRecord r;
    r.kind = PrintRecord::Kind::Line;
    r.sheet = sheet();
    r.x = x1;
    r.y = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.colour = colour;
    records.push_back(r);
}

void RecordingPrinter::drawFilledRect(double x, double y, double width, double height,
                                      const QColor& colour) {
    if (failing_)
        return;
    PrintRecord r;
    r.kind = PrintRecord::Kind::Box;
    r.sheet = sheet();
    r.x = x;
    r.y = y;
    r.x2 = width;
    r.y2 = height;
    r.colour = colour;
    records.push_back(r);
}

// Unlike the draw calls this ignores failing_, so sheet changes are recorded in a failed document
// too. The sheet number is kept in the record but not written by format().
void RecordingPrinter::startSheet(bool overflow) {
    PrintRecord r;
    r.kind = overflow ? PrintRecord::Kind::Overflow : PrintRecord::Kind::NewPage;
    r.sheet = sheet();
    records.push_back(r);
}

void RecordingPrinter::finishDocument() {
    PrintRecord r;
    r.kind = PrintRecord::Kind::End;
    records.push_back(r);
    failing_ = false;
}

void RecordingPrinter::abortDocument() {
    PrintRecord r;
    r.kind = PrintRecord::Kind::Abort;
    records.push_back(r);
    failing_ = false;
}

void RecordingPrinter::orientationChanged(int code) {
    PrintRecord r;
    r.kind = PrintRecord::Kind::Orientation;
    r.code = code;
    records.push_back(r);
}

} // namespace testing_support
