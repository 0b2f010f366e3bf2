// The desktop printer: which printer a document goes to, PDF files when there is none, and the
// messages the user gets.

#include "platform/print_session.h"
#include "platform/print_spool.h"
#include "platform/profile_store.h"
#include "platform/qt_printer.h"
#include "testing/pdf_printer.h"
#include "testing/pdf_text.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using platform::choosePrintTarget;
using platform::PrintTarget;
using platform::QtPrinter;

namespace {

// Runs each row through the choice: the name before the first comma is looked up among the
// installed printers. "Gone" is not there, so the row with "Ink" as default yields "Ink" and
// reports "Gone" as missing. With nothing installed the printer name stays empty, which stands for
// a PDF file, and "Gone" is still reported.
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
    // Blanks are stripped at both ends of the part before the comma, while those inside the name
    // stay.
    EXPECT_EQ(platform::deviceName("  HP LaserJet III ,HPPCL5A,LPT1:"), "HP LaserJet III");
}

// The plain name is already taken, so the first reservation falls to "-2". That call leaves an
// empty file behind, which is what pushes the second one on to "-3", although nothing has been
// written to "-2" yet.
TEST(PdfFile, ANewFileForEveryJobNeverOverAnEarlierOne) {
    testing_support::TempFolders dirs;
    // With the clock held still both calls get the same time stamp, so the names can differ in
    // their suffix alone.
    testing_support::ClockAt at({{2026, 3, 4}, 5, 6, 7});
    testing_support::TempFolders::write(dirs.program("print-20260304-050607.pdf"), "earlier");
    const QString first = platform::reservePdfFile(dirs.folders.program);
    const QString second = platform::reservePdfFile(dirs.folders.program);
    EXPECT_EQ(QFileInfo(first).fileName(), "print-20260304-050607-2.pdf");
    EXPECT_EQ(QFileInfo(second).fileName(), "print-20260304-050607-3.pdf");
    EXPECT_EQ(testing_support::TempFolders::read(dirs.program("print-20260304-050607.pdf")),
              "earlier");

    QString error;
    // A folder that does not exist gives an empty name, and the error names the folder so that it
    // can be passed on to the user.
    EXPECT_TRUE(platform::reservePdfFile(dirs.program("no such folder"), &error).isEmpty());
    EXPECT_TRUE(error.contains("no such folder")) << error.toStdString();
}

// Sources of a system without printers, where each document ends as a PDF file in `folder`. The
// optional functions stay unset, so a test that uses these as they are also covers a printer
// without refresh, kept settings or title. `device` is copied into the lambda because the
// parameter is gone by the time a document asks for it.
QtPrinter::Sources noPrinters(const QString& folder, QString device = {}) {
    QtPrinter::Sources s;
    s.windowsDevice = [device] { return device; };
    s.installedPrinters = [] { return QStringList(); };
    s.systemDefault = [] { return QString(); };
    s.pdfFolder = folder;
    return s;
}

// The first print begins the document, newPage starts the second sheet and endDoc completes the
// file. WIN.INI names a printer that does not exist, so this also covers the warning about it.
TEST(QtPrinter, WithoutAPrinterEachDocumentIsAPdfFileAndTheUserIsToldWhere) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.folders.program, "Gone,winspool,LPT1:"));
    p.setFontName("Arial");
    p.setFontSize(12);
    // No blank is given between "Page" and the number, yet "Page 2" is expected in the text below:
    // the number item brings its own separation.
    p.print(
        {"Ørsted, Jens", platform::PrintItem::nextZone(), "Page", platform::PrintItem::number(2)});
    p.newPage();
    p.print("second sheet");
    p.endDoc();
    const QString pdf = p.lastPdfFile();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(p.failed());
    const QStringList messages = p.takeMessages();
    // The order counts: the warning about the missing printer comes as the document begins, the
    // place of the file once it has ended.
    ASSERT_EQ(messages.size(), 2) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains("\"Gone\"")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(QDir::toNativeSeparators(pdf)));

    // The missing printer is mentioned once; every document says where its file is.
    p.print("another job");
    p.endDoc();
    const QStringList again = p.takeMessages();
    ASSERT_EQ(again.size(), 1);
    // Both jobs may fall within the same second; the names still differ, because the first file
    // exists and the second gets a suffix.
    EXPECT_NE(p.lastPdfFile(), pdf);

    // Skipping starts here, so that the checks above also run on a machine without pdftotext.
    SKIP_WITHOUT_PDFTOTEXT();
    const auto text = testing_support::pdfText(pdf);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QString::fromUtf8("Ørsted, Jens"))) << text->toStdString();
    EXPECT_TRUE(text->contains("Page 2")) << text->toStdString();
    // pdftotext closes each page with a form feed, so two sheets give two of them and not one in
    // between.
    EXPECT_EQ(text->count(u'\f'), 2) << "two sheets";
}

// The PDF's name is reserved by creating the file, so an abort has to remove that file as well.
// The endDoc after killDoc must find no open document: it may neither write a file nor announce
// one.
TEST(QtPrinter, AnAbortedDocumentLeavesNoFile) {
    testing_support::TempFolders dirs;
    QtPrinter p(noPrinters(dirs.folders.program));
    p.print("cancelled");
    p.killDoc();
    p.endDoc();
    EXPECT_TRUE(QDir(dirs.folders.program).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(p.takeMessages().isEmpty());
}

// The failure happens at the first print, as the document tries to begin. The calls after it must
// pass quietly: another print, a new page, a line and the end still leave a single message.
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

// Heights come in inches: 10 points at 1.15 line spacing are 11.5 points, and 11.5 / 72 is about
// 0.16.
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
    // A carriage return with its line feed counts as one line break, so the text is two lines high
    // and not three.
    EXPECT_NEAR(p.textHeight("a\r\nb"), 2 * twenty, 1e-9);
    EXPECT_GT(p.textWidth("WWWW"), p.textWidth("iiii"));
    // Measuring must not begin a document; if it did, a reserved PDF file would lie in the folder
    // by now.
    EXPECT_TRUE(QDir(dirs.folders.program).entryList(QDir::Files).isEmpty());
}

// Each document brings WIN.INI's printer list up to date from the system's printers before it
// begins, still tells the user about a chosen printer that has gone, and asks for the settings
// kept for the printer it goes to, on the choice's own port.
TEST(QtPrinter, EachDocumentRefreshesThePrinterListAndTakesTheKeptSettings) {
    // The lambdas below hold references to these locals, so the locals are declared before the
    // printers and outlive them. It also lets the test change the system between two documents
    // without building new sources.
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
    // Clearing the device value here pins the order of steps: a document that read WIN.INI after
    // the refresh would find no name and could not tell the user about "Gone".
    s.refreshPrinters = [&](const QList<platform::SystemPrinter>& printers) {
        refreshed << printers;
        device.clear(); // the refresh drops the printer that has gone
        // A Status made without arguments means success, so an empty `refreshError` turns the
        // failure off.
        return refreshError.isEmpty() ? platform::Status()
                                      : platform::Status::failure(refreshError);
    };
    s.printerDefaults = [&](const QString& printer, const QString& port) {
        defaultsAskedFor << printer + u'|' + port;
        return platform::PrinterDefaults();
    };
    // The printer takes its sources by value, so later changes to `s` do not reach `p`; what `p`
    // sees change are the captured locals.
    QtPrinter p(s);

    // No printer: a PDF file, with the gone printer and the failed refresh reported.
    p.print("one");
    p.endDoc();
    // One refresh for the whole document, made even though the system has no printer and the list
    // is empty.
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_TRUE(refreshed[0].isEmpty());
    const QString messages = p.takeMessages().join(u'|');
    EXPECT_TRUE(messages.contains("\"Gone\"")) << messages.toStdString();
    // A failed refresh is reported but does not stop the document.
    EXPECT_TRUE(messages.contains(refreshError)) << messages.toStdString();
    EXPECT_TRUE(defaultsAskedFor.isEmpty()) << "a PDF file has no printer settings";

    // Printers on the system: the refresh sees them with the default marked; the settings are
    // those of the chosen printer on its port, or of the system default on the CUPS port.
    struct Case {
        const char* device;
        const char* asked;
    };
    // The port is the third field of the device value, so LPT2: is passed on as it stands. When
    // the choice falls back to the system default the port falls back too: the last row asks for
    // Ink_Queue on CUPS:, not on the FAX: of the printer that is not installed.
    const Case cases[] = {
        {"Desk_Queue,CUPS,CUPS:", "Desk_Queue|CUPS:"},
        {"Desk_Queue,CUPS,LPT2:", "Desk_Queue|LPT2:"},
        {"", "Ink_Queue|CUPS:"},
        {"WinFax,WINFAX.DRV,FAX:", "Ink_Queue|CUPS:"},
    };
    installed = {QStringLiteral("Desk_Queue"), QStringLiteral("Ink_Queue")};
    systemDefault = QStringLiteral("Ink_Queue");
    refreshError.clear();
    // Unlike the first refresh, this one leaves `device` as the case set it. `q` below is built
    // with it, while `p` keeps the earlier one.
    s.refreshPrinters = [&](const QList<platform::SystemPrinter>& printers) {
        refreshed << printers;
        return platform::Status();
    };
    QtPrinter q(s);
    for (const Case& c : cases) {
        refreshed.clear();
        defaultsAskedFor.clear();
        // The value has to be in place before print, since that call begins the document and reads
        // it.
        device = QString::fromLatin1(c.device);
        q.print("two");
        q.killDoc(); // the queues are not real: nothing is to be spooled
        ASSERT_EQ(refreshed.size(), 1) << c.device;
        ASSERT_EQ(refreshed[0].size(), 2);
        // The refresh gets the printers in the order the system lists them, so the default,
        // Ink_Queue, is the second.
        EXPECT_FALSE(refreshed[0][0].isDefault);
        EXPECT_TRUE(refreshed[0][1].isDefault);
        EXPECT_EQ(defaultsAskedFor, QStringList{QString::fromLatin1(c.asked)}) << c.device;
    }
}

// A document for a system printer: drawn into a private PDF file, handed to CUPS only when it
// ended well, and its file gone either way.
struct CupsPrinting : ::testing::Test {
    // Members are initialised in the order they are declared, and each needs the one before:
    // `spool` and `copies` are paths inside `dirs`, and `cups` takes `copies`. Keep this order
    // when adding members.
    testing_support::TempFolders dirs;
    QString spool = dirs.root.path() + QStringLiteral("/spool");
    QString copies = dirs.root.path() + QStringLiteral("/handed-on");
    testing_support::CupsRecorder cups{copies};
    // The sources read `kept` and `title` through the fixture, so a test can change either one
    // between two documents of the same printer.
    platform::PrinterDefaults kept;
    QString title = QStringLiteral("Tavelin: Complete report");

    CupsPrinting() {
        // The spool folder has to exist beforehand: a document makes its private folder inside it
        // and fails when the parent is missing, as a later test shows.
        QDir().mkpath(spool);
        QDir().mkpath(copies);
    }

    // The lambdas capture the fixture itself, so a printer built from these sources must not
    // outlive it. The printers here are locals of the test bodies and go first.
    QtPrinter::Sources sources() {
        QtPrinter::Sources s = testing_support::cupsPrinterSources("Office_Laser", spool, cups);
        s.printerDefaults = [this](const QString&, const QString&) { return kept; };
        s.documentTitle = [this] { return title; };
        return s;
    }

    // Nothing of a document is left in the spool folder, not even its private folder.
    bool spoolEmpty() const {
        // Hidden entries are asked for explicitly because QDir leaves them out otherwise, and a
        // leftover could then go unseen.
        return QDir(spool)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
            .isEmpty();
    }

    // Prints `pages` numbered pages and leaves the document open, so the caller decides between
    // endDoc and killDoc. The first page needs no newPage, since the first print begins the
    // document with a sheet: three pages take two calls.
    static void printPages(platform::Printer& p, int pages) {
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                p.newPage();
            p.print(QStringLiteral("Report page %1").arg(page));
            p.line(0, 1, 7, 1);
        }
    }
};

TEST_F(CupsPrinting, ACancelledDocumentReachesNoPrinterAndLeavesNoFile) {
    QtPrinter p(sources());
    printPages(p, 30);
    // Without this check the empty spool folder further down would prove nothing, as the document
    // might have been drawn elsewhere.
    EXPECT_FALSE(spoolEmpty()) << "the document is drawn in the spool folder";
    // What a click on the printer icon does, then the job's closing.
    p.killDoc();
    p.endDoc();
    // Text and page breaks sent while output is held must not begin a new document, or the endDoc
    // after the release would hand on a job with the rest of a cancelled report.
    p.holdOutput(true);
    p.print("the rest of the entry");
    p.newPage();
    p.holdOutput(false);
    p.endDoc();
    // Changing the orientation does not begin a document either, so the endDoc that follows has
    // nothing to send.
    p.SetOrient(platform::PortraitOrientation);
    p.endDoc();
    EXPECT_TRUE(cups.jobs.empty());
    EXPECT_TRUE(spoolEmpty());
    EXPECT_FALSE(p.failed());
    EXPECT_TRUE(p.takeMessages().isEmpty());

    // A document that its job never ended is not handed on either.
    {
        // The inner scope destroys the printer while its document is still open, so it is the
        // destructor that has to discard the file, before the checks below.
        QtPrinter unfinished(sources());
        printPages(unfinished, 3);
    }
    EXPECT_TRUE(cups.jobs.empty());
    EXPECT_TRUE(spoolEmpty());
}

TEST_F(CupsPrinting, AFinishedDocumentIsHandedOnOnceWithItsTitleAndTheKeptSettings) {
    // The settings are set before the first print because a document takes them as it begins.
    kept.copies = 2;
    kept.duplex = int(QPrinter::DuplexLongSide);
    kept.colorMode = int(QPrinter::GrayScale);
    kept.paperSize = QStringLiteral("A4");
    QtPrinter p(sources());
    printPages(p, 3);
    p.endDoc();
    p.endDoc(); // nothing since: nothing more is handed on
    EXPECT_FALSE(p.failed()) << p.takeMessages().join('|').toStdString();
    EXPECT_TRUE(p.takeMessages().isEmpty());
    EXPECT_TRUE(p.lastPdfFile().isEmpty()) << "it went to a printer, not a PDF file";
    ASSERT_EQ(cups.jobs.size(), 1u);
    const auto job = cups.jobs[0]; // a copy: the landscape job below grows the list
    EXPECT_TRUE(job.existed);
    EXPECT_TRUE(job.job.file.startsWith(spool + u'/')) << job.job.file.toStdString();
    EXPECT_EQ(job.job.printer, "Office_Laser");
    EXPECT_EQ(job.job.title, title);
    // The lists are compared element by element, so the order of the options counts: media,
    // copies, sides, colour mode.
    const QList<platform::CupsOption> expected{{"media", "A4"},
                                               {"copies", "2"},
                                               {"sides", "two-sided-long-edge"},
                                               {"print-color-mode", "monochrome"}};
    EXPECT_EQ(job.job.options, expected);
    // The spooled file is removed once it has been handed on, which is why the contents are read
    // from the recorder's copy below.
    EXPECT_FALSE(QFile::exists(job.job.file));
    EXPECT_TRUE(spoolEmpty());

    const QByteArray pdf = testing_support::TempFolders::read(job.copy);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // A4 is 210 mm wide, about 595.28 points; the text looked for stops before the decimals.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "drawn on A4";
    // The title is expected as UTF-16 with the high byte first, after the byte order mark FE FF. A
    // "T" becomes 00 54. The title has no brackets or backslashes, which a PDF string would have
    // to escape.
    QByteArray utf16; // how the PDF spells its title
    for (const QChar c : title)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    EXPECT_TRUE(pdf.contains("/Title (\xfe\xff" + utf16 + ')')) << "the PDF carries the title too";

    // A landscape job says so to CUPS, and its pages are drawn on their side.
    kept = {};
    // The orientation is set between documents, before the print that begins the next one and
    // fixes its page layout.
    p.SetOrient(platform::LandscapeOrientation);
    p.print("Envelope");
    p.endDoc();
    ASSERT_EQ(cups.jobs.size(), 2u);
    const QList<platform::CupsOption> landscape{{"media", "Letter"}, {"landscape", ""}};
    EXPECT_EQ(cups.jobs[1].job.options, landscape);
    // Letter is 8.5 by 11 inches, 612 by 792 points; on its side the width and height change
    // places.
    EXPECT_TRUE(testing_support::TempFolders::read(cups.jobs[1].copy)
                    .contains("/MediaBox [0 0 792.000000 612.000000]"));

    SKIP_WITHOUT_PDFTOTEXT();
    const auto text = testing_support::pdfText(job.copy);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains("Report page 1")) << text->toStdString();
    EXPECT_TRUE(text->contains("Report page 3")) << text->toStdString();
    EXPECT_EQ(text->count(u'\f'), 3) << "three sheets";
}

// The recorder answers with `refusal` instead of success. The document was drawn without trouble,
// so the failure comes from the handing on alone, and the spooled file must go all the same.
TEST_F(CupsPrinting, ARefusalByCupsIsToldWithItsReason) {
    cups.refusal = QStringLiteral("The printer or class is not shared.");
    QtPrinter p(sources());
    printPages(p, 2);
    p.endDoc();
    EXPECT_TRUE(p.failed());
    const QStringList messages = p.takeMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains("\"Office_Laser\"")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(cups.refusal)) << messages[0].toStdString();
    // The recorder counts the refused attempt as well; a count of one shows that the document is
    // not offered a second time.
    EXPECT_EQ(cups.jobs.size(), 1u);
    EXPECT_TRUE(spoolEmpty());

    // The next document starts afresh.
    cups.refusal.clear();
    p.print("again");
    p.endDoc();
    // failed() speaks of the latest document: the earlier refusal no longer shows once a new one
    // has gone through.
    EXPECT_FALSE(p.failed());
    EXPECT_EQ(cups.jobs.size(), 2u);
}

// While a document is drawn its file stops taking bytes (a full disk): nothing is handed on,
// the user is told why, and the file is gone.
TEST_F(CupsPrinting, ADocumentThatFailsWhileItIsDrawnReachesNoPrinter) {
    QtPrinter p(sources());
    // The document begins before the limit is set, so its file opens normally and the failure
    // falls in the middle of drawing.
    p.print("first page");
    ASSERT_FALSE(spoolEmpty());

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, the
    // write fails with an error instead, which is what the printer sees on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowering the soft limit alone lets it be raised again afterwards; an unprivileged process
    // could not get a lowered hard limit back.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Enough pages to take the file well past 16 KiB, so that writing fails before or at the end
    // of the document.
    printPages(p, 200);
    p.endDoc();
    // The limit and the signal handler apply to the whole process, so both are put back before the
    // checks, and before anything else in the test writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(p.failed());
    EXPECT_TRUE(cups.jobs.empty());
    EXPECT_TRUE(spoolEmpty());
    const QStringList messages = p.takeMessages();
    // Many writes may have failed by now, but the user gets one message for the document.
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains("could not be written")) << messages[0].toStdString();

    // A spool folder that takes no file: the document fails before anything is drawn.
    QtPrinter::Sources s = sources();
    // Here the private folder cannot be made at all, so the failure comes at the first print
    // instead of during drawing.
    s.spoolFolder = dirs.root.path() + QStringLiteral("/no such folder");
    QtPrinter q(s);
    q.print("one");
    q.endDoc();
    EXPECT_TRUE(q.failed());
    EXPECT_TRUE(cups.jobs.empty());
    EXPECT_EQ(q.takeMessages().size(), 1);

    // Without a print system a printer's document reaches nothing.
    s = sources();
    s.submit = nullptr;
    QtPrinter r(s);
    r.print("one");
    r.endDoc();
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(spoolEmpty());
}

// Media comes first in each row and is taken from the layout. Copies of 0 and a duplex or colour
// mode of -1 mean that nothing was kept, and add no option. Automatic duplex depends on the
// orientation: long edge for portrait, short edge for landscape, where the landscape option
// follows at the end.
TEST(CupsOptions, TheKeptSettingsAsCupsTakesThem) {
    const QPageLayout portrait(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    struct Case {
        int copies, duplex, colorMode;
        const QPageLayout* layout;
        QList<platform::CupsOption> options;
    };
    const Case cases[] = {
        {0, -1, -1, &portrait, {{"media", "Letter"}}},
        {3,
         int(QPrinter::DuplexNone),
         int(QPrinter::Color),
         &portrait,
         {{"media", "Letter"},
          {"copies", "3"},
          {"sides", "one-sided"},
          {"print-color-mode", "color"}}},
        {0,
         int(QPrinter::DuplexAuto),
         -1,
         &portrait,
         {{"media", "Letter"}, {"sides", "two-sided-long-edge"}}},
        {0,
         int(QPrinter::DuplexAuto),
         -1,
         &landscape,
         {{"media", "A4"}, {"sides", "two-sided-short-edge"}, {"landscape", ""}}},
        {0,
         int(QPrinter::DuplexShortSide),
         int(QPrinter::GrayScale),
         &portrait,
         {{"media", "Letter"},
          {"sides", "two-sided-short-edge"},
          {"print-color-mode", "monochrome"}}},
    };
    for (const Case& c : cases) {
        platform::PrinterDefaults d;
        d.copies = c.copies;
        d.duplex = c.duplex;
        d.colorMode = c.colorMode;
        EXPECT_EQ(platform::cupsOptions(d, *c.layout), c.options) << c.copies << c.duplex;
    }
}

// The title drops a leading "the" and capitalises the next word: "the complete report" becomes
// "Complete report" behind the program's name. Without a running job the name stands alone.
TEST(CupsOptions, AJobIsTitledAfterThePrintJobThatRuns) {
    EXPECT_EQ(platform::printJobTitle("the complete report"), "Tavelin: Complete report");
    EXPECT_EQ(platform::printJobTitle("the Scrivlet document"), "Tavelin: Scrivlet document");
    EXPECT_EQ(platform::printJobTitle(""), "Tavelin");

    testing_support::TempFolders dirs;
    platform::ProfileStore store;
    const QtPrinter::Sources program =
        QtPrinter::programSources(store, dirs.windows("WIN.INI"), dirs.folders.program);
    ASSERT_TRUE(program.documentTitle);
    // The same function is asked twice, before and after a session exists: the title is looked up
    // at each call, not fixed when the sources are made.
    EXPECT_EQ(program.documentTitle(), "Tavelin");
    platform::PrintSession session(QStringLiteral("the phone listing"));
    EXPECT_EQ(program.documentTitle(), "Tavelin: Phone listing");
    // The function is checked for presence but not called, so no document leaves the test.
    EXPECT_TRUE(program.submit) << "the program hands its documents to CUPS";
}

// The real submission says why CUPS did not take a job; here no CUPS answers at all.
TEST(CupsOptions, SubmissionWithoutAPrintServerSaysWhy) {
    testing_support::TempFolders dirs;
    const QString document = dirs.program("document.pdf");
    testing_support::TempFolders::write(document, "%PDF-1.4\n%%EOF\n");
    // A server name that begins with a slash is taken by CUPS as a local socket. This path lies in
    // the test's own folder where nothing listens, so the connection fails whether or not the
    // machine runs CUPS.
    const QByteArray server =
        QFile::encodeName(dirs.root.path() + QStringLiteral("/no-cupsd.sock"));
    cupsSetServer(server.constData());
    const platform::Status sent =
        platform::submitToCups({document, QStringLiteral("Office_Laser"), QStringLiteral("t"), {}});
    // A null name returns to the default server, so that later CUPS calls do not go to the dead
    // socket.
    cupsSetServer(nullptr);
    EXPECT_FALSE(sent);
    EXPECT_FALSE(sent.error().isEmpty());
    EXPECT_TRUE(QFile::exists(document)) << "the caller's file is left to the caller";
}

// The kept settings reach the printer; what they leave open stays as the printer has it.
TEST(PrinterDefaults, AppliedToAPrinterAndReadBack) {
    QPrinter printer(QPrinter::HighResolution);
    // PDF output keeps a real printer's own limits and settings out of the comparison.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const platform::PrinterDefaults untouched = platform::printerDefaultsOf(printer);
    // Empty defaults must change nothing: reading the settings back gives the same values as
    // before.
    platform::applyPrinterDefaults(printer, {});
    EXPECT_EQ(platform::printerDefaultsOf(printer), untouched);

    platform::PrinterDefaults d;
    d.paperSize = QStringLiteral("A4");
    // 2 stands for landscape, as the check of the page layout below confirms.
    d.orientation = 2;
    d.copies = 3;
    d.colorMode = int(QPrinter::GrayScale);
    // Margins are in millimetres, with the left one first and the top one second; the values
    // differ so that a swap of the two would show.
    d.margins = QStringLiteral("10,12.5,10,12.5");
    platform::applyPrinterDefaults(printer, d);
    const platform::PrinterDefaults back = platform::printerDefaultsOf(printer);
    EXPECT_EQ(back.paperSize, "A4");
    EXPECT_EQ(back.orientation, 2);
    EXPECT_EQ(back.copies, 3);
    EXPECT_EQ(back.colorMode, int(QPrinter::GrayScale));
    EXPECT_EQ(back.margins, "10,12.5,10,12.5");

    // The same settings on a page layout: paper, orientation and margins.
    const QPageLayout layout = platform::pageLayoutWith(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6)), d);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    // The margins are asked for in millimetres and may have been converted on the way, hence the
    // small tolerance.
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).top(), 12.5, 1e-6);
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).left(), 10, 1e-6);
}

} // namespace
