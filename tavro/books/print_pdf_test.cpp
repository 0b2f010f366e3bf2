// One real PDF of each job kind, printed through the desktop printer with no printer installed
// and read back with pdftotext.

#include "books/complete_report.h"
#include "books/entry_printout.h"
#include "books/phone_listing.h"
#include "books/print_test_fixture.h"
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
    // Both sides have each run of white space, line breaks included, reduced to one blank, so a
    // phrase also matches across a line end.
    return text.simplified().contains(part.simplified());
}

// Runs the jobs on the base fixture's state, store and callbacks, with only the printer exchanged.
// pdf is declared before pdfEnv because pdfEnv keeps a reference to it.
struct PdfJobs : PrintFixture {
    platform::QtPrinter pdf{testing_support::pdfOnlySources(dirs.folders.program)};
    books::PrintEnvironment pdfEnv{state,     store,    pdf, env.setStatus, env.showPrinterIcon,
                                   env.yield, env.today};

    PdfJobs() {
        // One person, one company and eight Smiths make the 10 entries that the report and listing
        // headers are checked for. The umlauts show whether non-ASCII names survive the way into
        // the PDF and back.
        add(1, person(QString::fromUtf8("Müller"), QString::fromUtf8("Jürgen")));
        add(1, company("Acme Tools"));
        for (int k = 0; k < 8; ++k)
            add(1, person(QStringLiteral("Smith%1").arg(k), "John"));
    }

    // The text of the one PDF file the job wrote; the job's message names it.
    QString readBack(const books::PrintOutcome& outcome) {
        // Uses EXPECT checks because the ASSERT macros need a function returning void; the early
        // return below keeps files.first() from running on an empty list.
        EXPECT_EQ(outcome.result, JobResult::Printed);
        const QStringList files = QDir(dirs.folders.program).entryList({"print-*.pdf"});
        EXPECT_EQ(files.size(), 1);
        if (files.size() != 1)
            return {};
        const QString path = dirs.program(files.first());
        EXPECT_EQ(outcome.messages.size(), 1);
        EXPECT_TRUE(outcome.messages.value(0).contains(QDir::toNativeSeparators(path)));
        const auto text = testing_support::pdfText(path);
        EXPECT_TRUE(text.has_value());
        // TAVRO_KEEP_TEST_PDF names a folder to keep the files in, for a look at the pages.
        const QString keep = qEnvironmentVariable("TAVRO_KEEP_TEST_PDF");
        // Copied before the removal, under the running test's name. QFile::copy() does not
        // overwrite, so a copy kept from an earlier run stays.
        if (!keep.isEmpty())
            QFile::copy(path,
                        keep + u'/' +
                            QString::fromLatin1(
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            QStringLiteral(".pdf"));
        // Removed so that another call in the same folder would again find a single file.
        QFile::remove(path);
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
    EXPECT_TRUE(has(text, "Phone: 555-0900")) << text.toStdString();
    // pdftotext ends each page with a form feed, so two of them mean two pages, in agreement with
    // the "of 2" in the headers.
    EXPECT_EQ(text.count(u'\f'), 2);
}

TEST_F(PdfJobs, PhoneListing) {
    SKIP_WITHOUT_PDFTOTEXT();
    books::ListFont list;
    const QString text = readBack(books::PrintPhoneListing(pdfEnv, 1, PrintStyle::Mini, list));
    EXPECT_TRUE(has(text, "Phone/Fax Listing: 10 Entries   Yellow Pages")) << text.toStdString();
    EXPECT_TRUE(has(text, QString::fromUtf8("Müller, Jürgen"))) << text.toStdString();
    EXPECT_TRUE(has(text, "Work/Pager: 555-0102")) << text.toStdString();
    // At the Mini style the ten entries must still fit on one page, hence a single form feed.
    EXPECT_EQ(text.count(u'\f'), 1);
}

TEST_F(PdfJobs, EntryData) {
    SKIP_WITHOUT_PDFTOTEXT();
    // PrintEntryData() is given a name but no book or file, so the current letter file is set
    // first: position 0 is A, where Acme Tools is looked for, in book 1.
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    const QString text = readBack(books::PrintEntryData(pdfEnv, "Acme Tools", {}));
    EXPECT_TRUE(has(text, "Acme Tools")) << text.toStdString();
    EXPECT_TRUE(has(text, "Class: Company")) << text.toStdString();
}

} // namespace
