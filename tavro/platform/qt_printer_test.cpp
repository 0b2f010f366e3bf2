// The desktop printer: which printer a document goes to, PDF files when there is none, and the
// messages the user gets.

#include "platform/qt_printer.h"
#include "testing/pdf_text.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

using platform::choosePrintTarget;
using platform::PrintTarget;
using platform::QtPrinter;

namespace {

TEST(PrintTarget, WinIniFirstThenTheSystemDefault) {
    struct Case {
        const char* device;
        QStringList installed;
        const char* systemDefault;
        const char* printer;
        const char* missing;
    };
    const Case cases[] = {
        {"Laser, winspool, LPT1:", {"Laser", "Ink"}, "Ink", "Laser", ""},
        {"", {"Laser", "Ink"}, "Ink", "Ink", ""},
        {"Gone,winspool,LPT1:", {"Laser", "Ink"}, "Ink", "Ink", "Gone"},
        {"Gone,winspool,LPT1:", {}, "", "", "Gone"},
        {"", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        const PrintTarget t = choosePrintTarget(c.device, c.installed, c.systemDefault);
        EXPECT_EQ(t.printerName, QString(c.printer)) << c.device;
        EXPECT_EQ(t.missing, QString(c.missing)) << c.device;
    }
    EXPECT_EQ(platform::deviceName("  HP LaserJet III ,HPPCL5A,LPT1:"), "HP LaserJet III");
}

TEST(PdfFile, ANewFileForEveryJobNeverOverAnEarlierOne) {
    testing_support::TempFolders dirs;
    testing_support::ClockAt at({{2026, 3, 4}, 5, 6, 7});
    testing_support::TempFolders::write(dirs.program("print-20260304-050607.pdf"), "earlier");
    const QString first = platform::reservePdfFile(dirs.folders.program);
    const QString second = platform::reservePdfFile(dirs.folders.program);
    EXPECT_EQ(QFileInfo(first).fileName(), "print-20260304-050607-2.pdf");
    EXPECT_EQ(QFileInfo(second).fileName(), "print-20260304-050607-3.pdf");
    EXPECT_EQ(testing_support::TempFolders::read(dirs.program("print-20260304-050607.pdf")),
              "earlier");

    QString error;
    EXPECT_TRUE(platform::reservePdfFile(dirs.program("no such folder"), &error).isEmpty());
    EXPECT_TRUE(error.contains("no such folder")) << error.toStdString();
}

QtPrinter::Sources noPrinters(const QString& folder, QString device = {}) {
    QtPrinter::Sources s;
    s.windowsDevice = [device] { return device; };
    s.installedPrinters = [] { return QStringList(); };
    s.systemDefault = [] { return QString(); };
    s.pdfFolder = folder;
    return s;
}

TEST(QtPrinter, WithoutAPrinterEachDocumentIsAPdfFileAndTheUserIsToldWhere) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.folders.program, "Gone,winspool,LPT1:"));
    p.setFontName("Arial");
    p.setFontSize(12);
    p.print(
        {"Ørsted, Jens", platform::PrintItem::nextZone(), "Page", platform::PrintItem::number(2)});
    p.newPage();
    p.print("second sheet");
    p.endDoc();
    const QString pdf = p.lastPdfFile();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(p.failed());
    const QStringList messages = p.takeMessages();
    ASSERT_EQ(messages.size(), 2) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains("\"Gone\"")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(QDir::toNativeSeparators(pdf)));

    // The missing printer is mentioned once; every document says where its file is.
    p.print("another job");
    p.endDoc();
    const QStringList again = p.takeMessages();
    ASSERT_EQ(again.size(), 1);
    EXPECT_NE(p.lastPdfFile(), pdf);

    SKIP_WITHOUT_PDFTOTEXT();
    const auto text = testing_support::pdfText(pdf);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QString::fromUtf8("Ørsted, Jens"))) << text->toStdString();
    EXPECT_TRUE(text->contains("Page 2")) << text->toStdString();
    EXPECT_EQ(text->count(u'\f'), 2) << "two sheets";
}

TEST(QtPrinter, AnAbortedDocumentLeavesNoFile) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.folders.program));
    p.print("cancelled");
    p.killDoc();
    p.endDoc();
    EXPECT_TRUE(QDir(dirs.folders.program).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(p.takeMessages().isEmpty());
}

TEST(QtPrinter, AFolderThatTakesNoFileGivesOneClearMessage) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.program("missing")));
    p.print("one");
    p.print("two");
    p.newPage();
    p.line(0, 0, 1, 1);
    p.endDoc();
    EXPECT_TRUE(p.failed());
    const QStringList messages = p.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("No printer is installed.")) << messages[0].toStdString();
}

TEST(QtPrinter, MeasuresComeFromTheFontBeforeADocumentBegins) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.folders.program));
    p.setFontSize(10);
    const double ten = p.textHeight("Sample");
    p.setFontSize(20);
    const double twenty = p.textHeight("Sample");
    // Liberation Sans, Arial's stand-in, spaces its lines 1.15 em apart.
    EXPECT_NEAR(ten, 10 * 1.15 / 72, 0.01);
    EXPECT_NEAR(twenty / ten, 2, 0.05);
    EXPECT_NEAR(p.textHeight("a\r\nb"), 2 * twenty, 1e-9);
    EXPECT_GT(p.textWidth("WWWW"), p.textWidth("iiii"));
    EXPECT_TRUE(QDir(dirs.folders.program).entryList(QDir::Files).isEmpty());
}

// Each document brings WIN.INI's printer list up to date from the system's printers before it
// begins, still tells the user about a chosen printer that has gone, and asks for the settings
// kept for the printer it goes to, on the choice's own port.
TEST(QtPrinter, EachDocumentRefreshesThePrinterListAndTakesTheKeptSettings) {
    testing_support::TempFolders dirs;
    QString device = QStringLiteral("Gone,CUPS,CUPS:");
    QList<QList<platform::SystemPrinter>> refreshed;
    QStringList defaultsAskedFor;
    QStringList installed;
    QString systemDefault;
    QString refreshError = QStringLiteral("WIN.INI could not be written.");

    QtPrinter::Sources s = noPrinters(dirs.folders.program);
    s.windowsDevice = [&] { return device; };
    s.installedPrinters = [&] { return installed; };
    s.systemDefault = [&] { return systemDefault; };
    s.refreshPrinters = [&](const QList<platform::SystemPrinter>& printers) {
        refreshed << printers;
        device.clear(); // the refresh drops the printer that has gone
        return refreshError.isEmpty() ? platform::Status()
                                      : platform::Status::failure(refreshError);
    };
    s.printerDefaults = [&](const QString& printer, const QString& port) {
        defaultsAskedFor << printer + u'|' + port;
        return platform::PrinterDefaults();
    };
    QtPrinter p(s);

    // No printer: a PDF file, with the gone printer and the failed refresh reported.
    p.print("one");
    p.endDoc();
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_TRUE(refreshed[0].isEmpty());
    const QString messages = p.takeMessages().join(u'|');
    EXPECT_TRUE(messages.contains("\"Gone\"")) << messages.toStdString();
    EXPECT_TRUE(messages.contains(refreshError)) << messages.toStdString();
    EXPECT_TRUE(defaultsAskedFor.isEmpty()) << "a PDF file has no printer settings";

    // Printers on the system: the refresh sees them with the default marked; the settings are
    // those of the chosen printer on its port, or of the system default on the CUPS port.
    struct Case {
        const char* device;
        const char* asked;
    };
    const Case cases[] = {
        {"Desk_Queue,CUPS,CUPS:", "Desk_Queue|CUPS:"},
        {"Desk_Queue,CUPS,LPT2:", "Desk_Queue|LPT2:"},
        {"", "Ink_Queue|CUPS:"},
        {"WinFax,WINFAX.DRV,FAX:", "Ink_Queue|CUPS:"},
    };
    installed = {QStringLiteral("Desk_Queue"), QStringLiteral("Ink_Queue")};
    systemDefault = QStringLiteral("Ink_Queue");
    refreshError.clear();
    s.refreshPrinters = [&](const QList<platform::SystemPrinter>& printers) {
        refreshed << printers;
        return platform::Status();
    };
    QtPrinter q(s);
    for (const Case& c : cases) {
        refreshed.clear();
        defaultsAskedFor.clear();
        device = QString::fromLatin1(c.device);
        q.print("two");
        q.killDoc(); // the queues are not real: nothing is to be spooled
        ASSERT_EQ(refreshed.size(), 1) << c.device;
        ASSERT_EQ(refreshed[0].size(), 2);
        EXPECT_FALSE(refreshed[0][0].isDefault);
        EXPECT_TRUE(refreshed[0][1].isDefault);
        EXPECT_EQ(defaultsAskedFor, QStringList{QString::fromLatin1(c.asked)}) << c.device;
    }
}

// The kept settings reach the printer; what they leave open stays as the printer has it.
TEST(PrinterDefaults, AppliedToAPrinterAndReadBack) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const platform::PrinterDefaults untouched = platform::printerDefaultsOf(printer);
    platform::applyPrinterDefaults(printer, {});
    EXPECT_EQ(platform::printerDefaultsOf(printer), untouched);

    platform::PrinterDefaults d;
    d.paperSize = QStringLiteral("A4");
    d.orientation = 2;
    d.copies = 3;
    d.colorMode = int(QPrinter::GrayScale);
    d.margins = QStringLiteral("10,12.5,10,12.5");
    platform::applyPrinterDefaults(printer, d);
    const platform::PrinterDefaults back = platform::printerDefaultsOf(printer);
    EXPECT_EQ(back.paperSize, "A4");
    EXPECT_EQ(back.orientation, 2);
    EXPECT_EQ(back.copies, 3);
    EXPECT_EQ(back.colorMode, int(QPrinter::GrayScale));
    EXPECT_EQ(back.margins, "10,12.5,10,12.5");
}

} // namespace
