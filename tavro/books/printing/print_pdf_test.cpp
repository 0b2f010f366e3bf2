// One real PDF of each job kind, printed through the desktop printer with no printer installed
// and read back with pdftotext; and a report on a system printer, which reaches CUPS only when
// it ends well.

#include "books/printing/complete_report.h"
#include "books/printing/entry_printout.h"
#include "books/printing/phone_listing.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"
#include "platform/print_spool.h"
#include "platform/qt_printer.h"
#include "testing/pdf_printer.h"
#include "testing/pdf_text.h"

#include <QDir>

#include <gtest/gtest.h>

using books::JobResult;
using books::PrintStyle;

namespace {

// pdftotext spaces words by their positions, not by the blanks printed.
bool has(const QString& text, const QString& part) {
    // Both sides have each run of blanks and line breaks reduced to one space, so an expected text
    // may keep the job's own wide gaps and still match.
    return text.simplified().contains(part.simplified());
}

// The shared fixture with a real PDF printer in place of the recording one. pdfEnv reuses the
// fixture's state, store, callbacks and date, so entries filed with add() are the ones printed. It
// stands after pdf because it is built from it.
struct PdfJobs : PrintFixture {
    platform::QtPrinter pdf{testing_support::pdfOnlySources(dirs.folders.program)};
    books::PrintEnvironment pdfEnv{state,     store,    pdf, env.setStatus, env.showPrinterIcon,
                                   env.yield, env.today};

    // Ten entries in the Yellow Pages: one under M, one under A and eight under S. The totals the
    // tests expect come from here, so an entry more or less changes them, and perhaps the page
    // counts.
    PdfJobs() {
        add(1, person(QString::fromUtf8("Müller"), QString::fromUtf8("Jürgen")));
        add(1, company("Acme Tools"));
        for (int k = 0; k < 8; ++k)
            add(1, person(QStringLiteral("Smith%1").arg(k), "John"));
    }

    // The text of the one PDF file the job wrote; the job's message names it.
    QString readBack(const books::PrintOutcome& outcome) {
        EXPECT_EQ(outcome.result, JobResult::Printed);
        const QStringList files = QDir(dirs.folders.program).entryList({"print-*.pdf"});
        EXPECT_EQ(files.size(), 1);
        // EXPECT_EQ lets the function go on, so this return keeps files.first() from being called
        // on an empty list.
        if (files.size() != 1)
            return {};
        const QString path = dirs.program(files.first());
        EXPECT_EQ(outcome.messages.size(), 1);
        // value(0) gives an empty string when there is no message, so a missing message fails the
        // check instead of reading past the list.
        EXPECT_TRUE(outcome.messages.value(0).contains(QDir::toNativeSeparators(path)));
        const auto text = testing_support::pdfText(path);
        EXPECT_TRUE(text.has_value());
        // TAVRO_KEEP_TEST_PDF names a folder to keep the files in, for a look at the pages.
        const QString keep = qEnvironmentVariable("TAVRO_KEEP_TEST_PDF");
        if (!keep.isEmpty())
            QFile::copy(path,
                        keep + u'/' +
                            QString::fromLatin1(
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            QStringLiteral(".pdf"));
        // Removed once read, so another print in the same test would again find exactly one file.
        QFile::remove(path);
        // If no text could be read the caller gets an empty string, and its own checks fail
        // without a crash.
        return text.value_or(QString());
    }
};

TEST_F(PdfJobs, CompleteReport) {
    SKIP_WITHOUT_PDFTOTEXT();
    const QString text = readBack(books::PrintCompleteReport(pdfEnv, 1, PrintStyle::Normal, {}));
    EXPECT_TRUE(has(text, "Complete Report: 10 Total Entries    Yellow Pages     12-27-2026"))
        << text.toStdString();
    EXPECT_TRUE(has(text, "Page # 1 of 2")) << text.toStdString();
    EXPECT_TRUE(has(text, "Page # 2 of 2")) << text.toStdString();
    EXPECT_TRUE(has(text, QString::fromUtf8("Mr. Jürgen Müller"))) << text.toStdString();
    // This number is the one company() gives, so it shows that Acme Tools was printed; the persons
    // have 555-0101.
    EXPECT_TRUE(has(text, "Phone: 555-0900")) << text.toStdString();
    // pdftotext ends each page with a form feed, so the count is the number of pages and must
    // agree with "of 2" above.
    EXPECT_EQ(text.count(u'\f'), 2);
}

TEST_F(PdfJobs, PhoneListing) {
    SKIP_WITHOUT_PDFTOTEXT();
    books::ListFont list;
    const QString text = readBack(books::PrintPhoneListing(pdfEnv, 1, PrintStyle::Mini, list));
    EXPECT_TRUE(has(text, "Phone/Fax Listing: 10 Entries   Yellow Pages")) << text.toStdString();
    EXPECT_TRUE(has(text, QString::fromUtf8("Müller, Jürgen"))) << text.toStdString();
    // The work number from person(), which differs from its phone and fax numbers, so the label is
    // checked against the right field.
    EXPECT_TRUE(has(text, "Work/Pager: 555-0102")) << text.toStdString();
    EXPECT_EQ(text.count(u'\f'), 1);
}

TEST_F(PdfJobs, EntryData) {
    SKIP_WITHOUT_PDFTOTEXT();
    // PrintEntryData is given a name but no book or letter, so the current letter file is set to
    // position 0 of book 1, where Acme Tools is filed.
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    const QString text = readBack(books::PrintEntryData(pdfEnv, "Acme Tools", {}));
    EXPECT_TRUE(has(text, "Acme Tools")) << text.toStdString();
    EXPECT_TRUE(has(text, "Class: Company")) << text.toStdString();
}

// A long report on a system printer, cancelled by the printer icon once pages are drawn: nothing
// of it reaches CUPS and its file is gone. Left to finish, it reaches CUPS once, whole, with its
// title.
TEST_F(PdfJobs, ACompleteReportReachesThePrinterOnlyWhenItEndsWell) {
    // Two folders, so that the spool can be checked for being empty while the copy handed on stays
    // there to be read.
    const QString spool = dirs.root.path() + QStringLiteral("/spool");
    const QString handedOn = dirs.root.path() + QStringLiteral("/handed-on");
    QDir().mkpath(spool);
    QDir().mkpath(handedOn);
    testing_support::CupsRecorder cups(handedOn);
    platform::QtPrinter::Sources s = testing_support::cupsPrinterSources("PDF", spool, cups);
    // A function and not a fixed text: the job's name is looked up when the printer asks for the
    // title, as no job runs yet at this point.
    s.documentTitle = [] { return platform::printJobTitle(core::jobs().printJobName()); };
    platform::QtPrinter office(s);
    books::PrintEnvironment officeEnv{
        state, store, office, env.setStatus, env.showPrinterIcon, env.yield, env.today};
    // With the ten entries of the fixture this makes 70. The numbers are padded to two digits,
    // Zeta00 to Zeta59, so sorting as text keeps them in number order and Zeta59 comes last.
    for (int k = 0; k < 60; ++k)
        add(1, person(QStringLiteral("Zeta%1").arg(k, 2, 10, QLatin1Char('0')), "Ann"));
    // Hidden files are listed too, so a leftover whose name begins with a dot would also be found.
    const auto spoolEntries = [&] {
        return QDir(spool).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    QStringList drawnAtTheClick;
    onYield = [&] {
        // Waits until the third sheet so that there is drawn work to throw away. The listing is
        // taken before the cancel, and once it holds a name later yields do not cancel again.
        if (office.sheet() >= 3 && drawnAtTheClick.isEmpty()) {
            drawnAtTheClick = spoolEntries();
            ASSERT_TRUE(core::jobs().cancelRunning());
        }
    };
    const books::PrintOutcome cancelled =
        books::PrintCompleteReport(officeEnv, 1, PrintStyle::Normal, {});
    EXPECT_EQ(cancelled.result, JobResult::Cancelled);
    // Without this the empty spool below would prove little: it shows that files were there and
    // were then removed.
    EXPECT_FALSE(drawnAtTheClick.isEmpty()) << "three sheets were drawn when the icon was clicked";
    EXPECT_TRUE(cups.jobs.empty());
    EXPECT_TRUE(spoolEntries().isEmpty());
    EXPECT_TRUE(cancelled.messages.isEmpty()) << cancelled.messages.join('|').toStdString();

    // The second run must not be interrupted, and the function refers to locals of this test, so
    // it is dropped here.
    onYield = nullptr;
    const books::PrintOutcome finished =
        books::PrintCompleteReport(officeEnv, 1, PrintStyle::Normal, {});
    EXPECT_EQ(finished.result, JobResult::Printed);
    EXPECT_TRUE(finished.messages.isEmpty()) << finished.messages.join('|').toStdString();
    // An ASSERT, because the lines below index the first job.
    ASSERT_EQ(cups.jobs.size(), 1u);
    EXPECT_EQ(cups.jobs[0].job.printer, "PDF");
    EXPECT_EQ(cups.jobs[0].job.title, "Tavelin: Complete report");
    EXPECT_TRUE(spoolEntries().isEmpty());

    // The skip stands this late so that the checks on cancelling and handing on still run where
    // pdftotext is not installed.
    SKIP_WITHOUT_PDFTOTEXT();
    const auto text = testing_support::pdfText(cups.jobs[0].copy);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(has(*text, "Complete Report: 70 Total Entries")) << text->toStdString();
    EXPECT_TRUE(has(*text, "Zeta59")) << "the last entry is in it";
    // The first run reached a third sheet with the same entries, so the whole report has at least
    // three pages.
    EXPECT_GE(text->count(u'\f'), 3);
}

} // namespace
