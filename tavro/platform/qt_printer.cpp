#include "platform/qt_printer.h"

#include "platform/clock.h"
#include "platform/print_session.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace platform {

namespace {

// Fonts are measured as a printer of this resolution draws them, whether or not a document
// has begun (the jobs measure before their first page).
constexpr double measureDpi = 1200;

QFont qtFont(const PrinterFont& font) {
    QString family = font.name;
    // The old desktop's own fonts are the desktop's sans font here.
    if (family.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        family.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont f(family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setKerning(false);
    return f;
}

const QImage& measureDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = int(measureDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

// A font as it is measured and drawn: its metrics, and its glyphs at a resolution. Text is
// laid out glyph by glyph from the font's own advances (no kerning), so what is measured is
// exactly what is drawn, and long jobs do not pay for a full text layout per line.
struct MeasuredFont {
    PrinterFont key;
    QRawFont raw;                                             // at measureDpi
    double lineSpacing = 0, ascent = 0, averageCharWidth = 0; // inches
    mutable QRawFont device;
    mutable double deviceDpi = 0;

    explicit MeasuredFont(const PrinterFont& font) : key(font) {
        const QFont f = qtFont(font);
        const QFontMetricsF metrics(f, &measureDevice());
        lineSpacing = metrics.lineSpacing() / measureDpi;
        ascent = metrics.ascent() / measureDpi;
        averageCharWidth = metrics.averageCharWidth() / measureDpi;
        raw = QRawFont::fromFont(f);
        raw.setPixelSize(font.size * measureDpi / 72.0);
    }

    // The glyphs at another resolution (a printer's own).
    const QRawFont& rawAt(double dpi) const {
        if (deviceDpi != dpi) {
            device = raw;
            device.setPixelSize(key.size * dpi / 72.0);
            deviceDpi = dpi;
        }
        return device;
    }

    // The glyphs of the text and their x offsets at the measuring resolution (times `scale`);
    // returns the text's width in inches.
    double layout(const QString& text, QList<quint32>* glyphs, QList<QPointF>* offsets,
                  double scale) const {
        const QList<quint32> indexes = raw.glyphIndexesForString(text);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
        double x = 0;
        if (offsets)
            offsets->reserve(advances.size());
        for (const QPointF& a : advances) {
            if (offsets)
                offsets->append(QPointF(x * scale, 0));
            x += a.x();
        }
        if (glyphs)
            *glyphs = indexes;
        return x / measureDpi;
    }
};

// The last few fonts asked for; jobs use the same few fonts over and over.
const MeasuredFont& measured(const PrinterFont& font) {
    static std::vector<std::unique_ptr<MeasuredFont>> fonts;
    for (const auto& f : fonts) {
        if (f->key == font)
            return *f;
    }
    if (fonts.size() >= 8)
        fonts.erase(fonts.begin());
    fonts.push_back(std::make_unique<MeasuredFont>(font));
    return *fonts.back();
}

// The page of a document with no printer's own layout to start from.
QPageLayout plainLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

QString pdfName(const QString& stamp, int n) {
    return n == 1 ? QStringLiteral("print-%1.pdf").arg(stamp)
                  : QStringLiteral("print-%1-%2.pdf").arg(stamp).arg(n);
}

} // namespace

QString deviceName(const QString& windowsDevice) {
    return Trim(windowsDevice.section(u',', 0, 0));
}

PrintTarget choosePrintTarget(const QString& windowsDevice, const QStringList& installed,
                              const QString& systemDefault) {
    PrintTarget target;
    // The system may name a default it does not list (a printer of another host); it is asked
    // for what it names.
    const QString named = deviceName(windowsDevice);
    if (!named.isEmpty()) {
        if (installed.contains(named))
            return PrintTarget{named, {}};
        target.missing = named;
    }
    target.printerName = systemDefault;
    return target;
}

QString reservePdfFile(const QString& folder, QString* error) {
    const CivilDateTime now = clock().now();
    const QString stamp = Format(now, QStringLiteral("yyyymmdd-hhnnss"));
    QString lastError;
    for (int n = 1; n < 10000; ++n) {
        const QString path = QDir(folder).filePath(pdfName(stamp, n));
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        lastError = file.errorString();
        if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
            break;
    }
    if (error)
        *error = QStringLiteral("No PDF file could be made in \"%1\": %2")
                     .arg(QDir::toNativeSeparators(folder), lastError);
    return {};
}

QtPrinter::Sources QtPrinter::programSources(ProfileStore& store, const QString& winIniPath,
                                             const QString& programFolder) {
    Sources s;
    s.windowsDevice = [&store, winIniPath] {
        return store.readString(winIniPath, QStringLiteral("windows"), QStringLiteral("device"),
                                QString());
    };
    s.installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    s.systemDefault = [] { return QPrinterInfo::defaultPrinterName(); };
    s.refreshPrinters = [&store, winIniPath](const QList<SystemPrinter>& printers) {
        return refreshSystemPrinters(store, winIniPath, printers);
    };
    s.printerDefaults = [&store, winIniPath](const QString& printer, const QString& port) {
        return loadPrinterDefaults(store, winIniPath, printer, port);
    };
    s.pageLayout = [](const QString& printer, const PrinterDefaults& defaults) {
        // The printer's own paper and printable area, as its driver gives them.
        QPrinter device(QPrinter::HighResolution);
        device.setPrinterName(printer);
        if (device.printerName() != printer)
            return pageLayoutWith(plainLayout(), defaults);
        applyPrinterDefaults(device, defaults);
        return device.pageLayout();
    };
    s.documentTitle = [] { return printJobTitle(PrintSession::runningJob()); };
    s.submit = submitToCups;
    s.pdfFolder = programFolder;
    return s;
}

QtPrinter::QtPrinter(Sources sources) : sources_(std::move(sources)) {}

QtPrinter::~QtPrinter() {
    // A document that its job never ended is not whole: it reaches no printer.
    if (documentOpen())
        killDoc();
}

double QtPrinter::lineHeight(const PrinterFont& font) const {
    return measured(font).lineSpacing;
}

double QtPrinter::averageCharWidth(const PrinterFont& font) const {
    return measured(font).averageCharWidth;
}

double QtPrinter::measureWidth(const PrinterFont& font, const QString& text) const {
    return measured(font).layout(text, nullptr, nullptr, 0);
}

double QtPrinter::printableHeight() const {
    return pageHeight_;
}

void QtPrinter::beginDocument() {
    release();
    lastPdf_.clear();
    const QStringList installed =
        sources_.installedPrinters ? sources_.installedPrinters() : QStringList();
    const QString systemDefault = sources_.systemDefault ? sources_.systemDefault() : QString();
    // The choice as the user left it: the refresh below may replace a printer that has gone,
    // and the user is to hear about that.
    const QString device = sources_.windowsDevice ? sources_.windowsDevice() : QString();
    if (sources_.refreshPrinters) {
        QList<SystemPrinter> system;
        for (const QString& name : installed)
            system.push_back({name, name == systemDefault});
        const Status refreshed = sources_.refreshPrinters(system);
        if (!refreshed && !warned_.contains(refreshed.error())) {
            warned_.insert(refreshed.error());
            addMessage(refreshed.error());
        }
    }
    const PrintTarget target = choosePrintTarget(device, installed, systemDefault);
    if (!target.missing.isEmpty() && !warned_.contains(target.missing)) {
        warned_.insert(target.missing);
        addMessage(target.printerName.isEmpty()
                       ? QStringLiteral("The printer \"%1\" chosen in Printer Setup is no longer "
                                        "installed.")
                             .arg(target.missing)
                       : QStringLiteral("The printer \"%1\" chosen in Printer Setup is no longer "
                                        "installed; printing on \"%2\" instead.")
                             .arg(target.missing, target.printerName));
    }

    printerName_ = target.printerName;
    job_ = CupsJob{};
    const QString title = sources_.documentTitle ? sources_.documentTitle() : QString();
    QPageLayout layout = plainLayout();
    if (!printerName_.isEmpty()) {
        PrinterDefaults defaults;
        if (sources_.printerDefaults) {
            // The port of the choice when it is this printer; the system's own port otherwise.
            const QString port = deviceName(device) == printerName_
                                     ? Trim(device.section(u',', 2, 2))
                                     : QString::fromLatin1(cupsPort);
            defaults = sources_.printerDefaults(printerName_, port);
        }
        layout = sources_.pageLayout ? sources_.pageLayout(printerName_, defaults)
                                     : pageLayoutWith(plainLayout(), defaults);
        if (!layout.isValid())
            layout = plainLayout();
        // The job's orientation, whatever the printer's settings say.
        layout.setOrientation(orientation() == LandscapeOrientation ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
        // Drawn in a folder only this user can read, so that nobody else sees the document
        // before it is printed, and nothing is left when it is done.
        const QString folder =
            sources_.spoolFolder.isEmpty() ? QDir::tempPath() : sources_.spoolFolder;
        spool_ = std::make_unique<QTemporaryDir>(
            QDir(folder).filePath(QStringLiteral("tavro-print-XXXXXX")));
        if (!spool_->isValid()) {
            fail(QStringLiteral("The document could not be printed: no temporary file could be "
                                "made in \"%1\": %2")
                     .arg(QDir::toNativeSeparators(folder), spool_->errorString()));
            return;
        }
        job_.file = spool_->filePath(QStringLiteral("document.pdf"));
        job_.printer = printerName_;
        job_.title = title.isEmpty() ? QStringLiteral("Tavelin") : title;
        job_.options = cupsOptions(defaults, layout);
        file_ = std::make_unique<QFile>(job_.file);
    } else {
        QString error;
        pdfFile_ = reservePdfFile(sources_.pdfFolder, &error);
        if (pdfFile_.isEmpty()) {
            fail(QStringLiteral("No printer is installed. %1").arg(error));
            return;
        }
        layout.setOrientation(orientation() == LandscapeOrientation ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
        file_ = std::make_unique<QFile>(pdfFile_);
    }
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString why = file_->errorString();
        if (!pdfFile_.isEmpty()) {
            fail(QStringLiteral("No printer is installed, and the PDF file \"%1\" could not be "
                                "written: %2")
                     .arg(QDir::toNativeSeparators(pdfFile_), why));
        } else {
            fail(QStringLiteral("The document could not be printed: its temporary file could "
                                "not be made: %1")
                     .arg(why));
        }
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(int(measureDpi));
    writer_->setCreator(QStringLiteral("Tavelin"));
    if (!title.isEmpty())
        writer_->setTitle(title);
    writer_->setPageLayout(layout);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        if (!pdfFile_.isEmpty()) {
            fail(QStringLiteral("No printer is installed, and the PDF file \"%1\" could not be "
                                "written.")
                     .arg(QDir::toNativeSeparators(pdfFile_)));
        } else {
            fail(QStringLiteral("The document could not be printed: the printer \"%1\" could "
                                "not be started.")
                     .arg(printerName_));
        }
        return;
    }
    resolution_ = writer_->resolution();
    const double height = writer_->pageLayout().paintRect(QPageLayout::Inch).height();
    pageHeight_ = height > 0 ? height : 10.5;
}

void QtPrinter::drawText(double x, double y, const PrinterFont& font, const QString& text) {
    if (!painter_)
        return;
    // Texts of one font are collected and drawn as one glyph run: the PDF engine's cost is per
    // run, not per glyph.
    if (!pendingGlyphs_.isEmpty() && !(pendingFont_ == font))
        flushText();
    pendingFont_ = font;
    const MeasuredFont& m = measured(font);
    const double scale = resolution_ / measureDpi;
    QList<quint32> glyphs;
    QList<QPointF> offsets;
    m.layout(text, &glyphs, &offsets, scale);
    const QPointF origin(x * resolution_, (y + m.ascent) * resolution_);
    for (const QPointF& o : offsets)
        pendingPositions_.append(origin + o);
    pendingGlyphs_.append(glyphs);
}

void QtPrinter::flushText() {
    if (pendingGlyphs_.isEmpty() || !painter_) {
        pendingGlyphs_.clear();
        pendingPositions_.clear();
        return;
    }
    if (!penSet_ || penColour_ != pendingFont_.colour) {
        painter_->setPen(pendingFont_.colour);
        penColour_ = pendingFont_.colour;
        penSet_ = true;
    }
    const MeasuredFont& m = measured(pendingFont_);
    QGlyphRun run;
    // The glyphs are laid out at the measuring resolution and drawn at the device's.
    run.setRawFont(resolution_ == measureDpi ? m.raw : m.rawAt(resolution_));
    run.setGlyphIndexes(pendingGlyphs_);
    run.setPositions(pendingPositions_);
    painter_->drawGlyphRun(QPointF(0, 0), run);
    pendingGlyphs_.clear();
    pendingPositions_.clear();
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2, const QColor& colour) {
    if (!painter_)
        return;
    flushText();
    QPen pen(colour);
    pen.setWidthF(resolution_ / 96.0); // one pixel of the screen
    painter_->setPen(pen);
    penSet_ = false; // the text's pen is set again
    painter_->drawLine(QPointF(x1 * resolution_, y1 * resolution_),
                       QPointF(x2 * resolution_, y2 * resolution_));
}

void QtPrinter::drawFilledRect(double x, double y, double width, double height,
                               const QColor& colour) {
    if (!painter_)
        return;
    flushText();
    painter_->fillRect(
        QRectF(x * resolution_, y * resolution_, width * resolution_, height * resolution_),
        colour);
}

void QtPrinter::startSheet(bool) {
    flushText();
    if (painter_ && (!writer_->newPage() || !writeError().isEmpty()))
        fail(notWritten(writeError()));
}

void QtPrinter::finishDocument() {
    flushText();
    if (painter_) {
        const bool ended = painter_->end();
        painter_.reset();
        writer_.reset();
        const bool flushed = file_->flush();
        const QString why = writeError();
        file_->close();
        if (!ended || !flushed || !why.isEmpty() || QFileInfo(file_->fileName()).size() == 0) {
            fail(notWritten(why));
        } else if (!pdfFile_.isEmpty()) {
            lastPdf_ = pdfFile_;
            addMessage(QStringLiteral("No printer is installed: the document was saved as "
                                      "the PDF file \"%1\".")
                           .arg(QDir::toNativeSeparators(pdfFile_)));
        } else {
            // The one way a document reaches a printer: whole, and after its end.
            const Status sent = sources_.submit
                                    ? sources_.submit(job_)
                                    : Status::failure(QStringLiteral("There is no print system."));
            if (!sent)
                fail(QStringLiteral("The printer \"%1\" did not accept the document: %2")
                         .arg(printerName_, sent.error()));
        }
    }
    release();
}

void QtPrinter::abortDocument() {
    pendingGlyphs_.clear();
    pendingPositions_.clear();
    if (painter_)
        painter_->end(); // into the file that is removed below: nothing is handed on
    if (!pdfFile_.isEmpty())
        QFile::remove(pdfFile_); // a cancelled job leaves no file behind
    release();
}

void QtPrinter::fail(const QString& message) {
    setFailed(true);
    addMessage(message);
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    writer_.reset();
    file_.reset();
    // A printer's document goes with its folder; a PDF file stays unless nothing is in it.
    if (!pdfFile_.isEmpty() && QFileInfo(pdfFile_).size() == 0)
        QFile::remove(pdfFile_);
    spool_.reset();
}

QString QtPrinter::notWritten(const QString& why) const {
    const QString what =
        pdfFile_.isEmpty()
            ? QStringLiteral("The document for the printer \"%1\" could not be written")
                  .arg(printerName_)
            : QStringLiteral("The PDF file \"%1\" could not be written")
                  .arg(QDir::toNativeSeparators(pdfFile_));
    return why.isEmpty() ? what + u'.' : what + QStringLiteral(": ") + why;
}

QString QtPrinter::writeError() const {
    if (!file_ || file_->error() == QFileDevice::NoError)
        return {};
    return file_->errorString();
}

void QtPrinter::release() {
    pendingGlyphs_.clear();
    pendingPositions_.clear();
    penSet_ = false;
    painter_.reset();
    writer_.reset();
    file_.reset();
    spool_.reset(); // the document for a printer, handed on or not, goes with its folder
    job_ = CupsJob{};
    pdfFile_.clear();
    resolution_ = 0;
}

} // namespace platform
