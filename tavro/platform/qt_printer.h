#pragma once

// The printer on the desktop: Qt's PDF engine (QPdfWriter and QPainter) for the default printer.
//
// The default printer is the one that WIN.INI names in [windows] device (the printer chooser
// sets it); when that is empty, the system's default printer (CUPS); when WIN.INI names a
// printer that the system no longer has, the system's default, and the user is told so once.
// Each document first brings WIN.INI's list of the system's printers up to date, and prints
// with the settings that Printer Setup keeps for its printer.
// A document for a printer is drawn into a PDF file in a private temporary folder and handed
// to the print system only when it ended well: an aborted document, or one that failed while
// it was drawn or written, reaches no printer, and its file is removed either way. A refusal
// by the print system is told with its reason.
// With no printer at all a document is not lost: it is written as a new PDF file in the program
// folder (never over an earlier one) and the user is told where it is. A document that cannot
// begin, be written or be spooled gives one clear message. Measures come from the fonts
// themselves, at the resolution of a printer, before a document has begun.

#include "platform/print_spool.h"
#include "platform/printer.h"
#include "platform/printer_profile.h"
#include "platform/result.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QPainter;
class QPdfWriter;
class QTemporaryDir;

namespace platform {

class ProfileStore;

// Where the next document goes.
struct PrintTarget {
    QString printerName; // a system printer; empty for a PDF file
    QString missing;     // the printer WIN.INI names that the system does not have
};

// The printer name of a [windows] device value ("name,driver,port"): its part before the first
// comma, without surrounding blanks.
QString deviceName(const QString& windowsDevice);

// The default printer by the rules above.
PrintTarget choosePrintTarget(const QString& windowsDevice, const QStringList& installed,
                              const QString& systemDefault);

// A new PDF file name in `folder` that no file has: "print-<yyyyMMdd-hhmmss>.pdf", with
// "-2", "-3", ... before ".pdf" when that one is taken. The file is made (empty) so that no
// second job takes it too; empty (and `error`) when none could be made.
QString reservePdfFile(const QString& folder, QString* error = nullptr);

class QtPrinter : public Printer {
public:
    struct Sources {
        // The [windows] device value of WIN.INI.
        std::function<QString()> windowsDevice;
        // The system's printers and its default one (by default from CUPS, via QPrinterInfo).
        std::function<QStringList()> installedPrinters;
        std::function<QString()> systemDefault;
        // Brings WIN.INI's keys of the system's printers up to date with `printers`, read as
        // the document begins (after the [windows] device value). May be empty.
        std::function<Status(const QList<SystemPrinter>& printers)> refreshPrinters;
        // The settings kept for a printer on a port; applied to each document on that printer.
        // May be empty.
        std::function<PrinterDefaults(const QString& printer, const QString& port)> printerDefaults;
        // The page layout of a printer with the settings kept for it (by default Letter with
        // quarter-inch margins, and what the settings name). May be empty.
        std::function<QPageLayout(const QString& printer, const PrinterDefaults& defaults)>
            pageLayout;
        // The title of the document being begun (the program's: from the running print job).
        // May be empty.
        std::function<QString()> documentTitle;
        // Where a finished document for a printer is handed on (the program's: CUPS). Empty:
        // documents for a printer fail, and reach nothing.
        CupsJobSink submit;
        // Where the documents for a printer are drawn, each in a private folder of its own
        // that is removed with it; empty: the system's temporary folder.
        QString spoolFolder;
        // Where PDF files go when there is no printer: the program folder.
        QString pdfFolder;
    };

    // The program's sources: WIN.INI read and refreshed through the store, the system's
    // printers, the defaults kept by Printer Setup, CUPS.
    static Sources programSources(ProfileStore& store, const QString& winIniPath,
                                  const QString& programFolder);

    explicit QtPrinter(Sources sources);
    ~QtPrinter() override;

    // The PDF file the last document was written to; empty when it went to a printer.
    QString lastPdfFile() const { return lastPdf_; }

protected:
    double lineHeight(const PrinterFont& font) const override;
    double averageCharWidth(const PrinterFont& font) const override;
    double measureWidth(const PrinterFont& font, const QString& text) const override;
    double printableHeight() const override;
    void beginDocument() override;
    void drawText(double x, double y, const PrinterFont& font, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void drawFilledRect(double x, double y, double width, double height,
                        const QColor& colour) override;
    void startSheet(bool overflow) override;
    void finishDocument() override;
    void abortDocument() override;

private:
    void fail(const QString& message);
    void flushText();
    void release();
    QString writeError() const;
    QString notWritten(const QString& why) const;

    Sources sources_;
    std::unique_ptr<QTemporaryDir> spool_; // of the open document for a printer
    std::unique_ptr<QFile> file_;          // what the open document is written to
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    CupsJob job_;     // what the open document for a printer is handed on as
    QString pdfFile_; // of the open document without a printer
    QString lastPdf_;
    QString printerName_;
    double resolution_ = 0; // device pixels per inch of the open document
    double pageHeight_ = 10.5;
    QSet<QString> warned_;
    // Texts drawn since the last run went to the painter: one font, absolute glyph positions.
    PrinterFont pendingFont_;
    QList<quint32> pendingGlyphs_;
    QList<QPointF> pendingPositions_;
    QColor penColour_; // what the painter's pen was last set to
    bool penSet_ = false;
};

} // namespace platform
