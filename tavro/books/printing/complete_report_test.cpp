// Complete reports through the recording printer: the layouts of the three styles, page
// counts and page breaks, the order of the entries, cancel, and one job at a time.

#include "books/printing/complete_report.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"

#include <gtest/gtest.h>

#include <optional>

using books::JobResult;
using books::PrintStyle;
using testing_support::PrintRecord;

namespace {

// Runs the report in the entry list's default font, on the Yellow Pages unless a test names
// another book.
struct CompleteReport : PrintFixture {
    books::PrintOutcome print(PrintStyle style, int book = books::YellowPages) {
        return books::PrintCompleteReport(env, book, style, books::ListFont{});
    }
    // Numbers the names with two digits, Smith00, Smith01 and so on, so that up to a hundred of
    // them sort as text in the order they were added.
    void addPeople(int book, int n, QChar letter = u'S') {
        for (int k = 0; k < n; ++k)
            add(book, person(QString(letter) + QStringLiteral("mith%1").arg(k, 2, 10, QChar(u'0')),
                             QStringLiteral("John")));
    }
};

// Acme comes first because letter A is printed before S. Its empty country prints no text but
// still takes a line, which is why the phone row stands at 1.733 and not at 1.550. The class line
// at 2.100 ends at 2.283, so the rule lies at 2.333 and the next entry starts at 2.383. The count
// of 2 leaves out the entry of the other book.
TEST_F(CompleteReport, NormalFirstPageWithAPersonAndACompany) {
    add(1, person("Smith", "John"));
    add(1, company("Acme Tools"));
    add(2, person("White", "Walter")); // the other book
    printer.setOrientation(2);
    // Setting the orientation is itself recorded, so the record is emptied before the report
    // starts.
    printer.records.clear();
    const books::LetterFile before = books::currentLetterFile(state);

    const auto outcome = print(PrintStyle::Normal);

    EXPECT_EQ(outcome.result, JobResult::Printed);
    EXPECT_EQ(printer.table(), (QStringList{
                                   "orient 1",
                                   "begin",
                                   "p1 1.000 0.500 10 Complete Report: 2 Total Entries    Yellow "
                                   "Pages     12-27-2026",
                                   "p1 7.000 0.500 10      Page # 1 of 1",
                                   "p1 0.000 1.000 11 Acme Tools",
                                   "p1 0.000 1.183 11 9 Mill Rd",
                                   "p1 0.000 1.367 11 Dover",
                                   "p1 0.000 1.733 11 Phone: 555-0900",
                                   "p1 2.660 1.733 11 Work/Pager: ",
                                   "p1 5.260 1.733 11 Fax: 555-0901",
                                   "p1 0.000 1.917 11 Memo: ",
                                   "p1 0.000 2.100 11 Class: Company",
                                   "p1 line 0.000 2.333 7.900 2.333",
                                   "p1 0.000 2.383 11 Mr. John Smith",
                                   "p1 2.660 2.383 11 Buyer",
                                   "p1 5.260 2.383 11 Acme",
                                   "p1 0.000 2.567 11 1 Main St",
                                   "p1 0.000 2.750 11 Springfield IL 62701",
                                   "p1 0.000 2.933 11 USA",
                                   "p1 0.000 3.117 11 Phone: 555-0101",
                                   "p1 2.660 3.117 11 Work/Pager: 555-0102",
                                   "p1 5.260 3.117 11 Fax: 555-0103",
                                   "p1 0.000 3.300 11 Memo: note",
                                   "p1 0.000 3.483 11 Class: Business",
                                   "p1 line 0.000 3.717 7.900 3.717",
                                   "end",
                                   "orient 2",
                                   "orient 2",
                               }));
    // The slice below leaves out the first status and the last two, so four are needed for it to
    // hold one. With only two, its length would be -1, which Qt reads as everything to the end.
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses.first(), "Printing: Complete Report   Page 1");
    for (const QString& s : statuses.mid(1, statuses.size() - 3))
        EXPECT_EQ(s, "Printing: Complete Report   Page 1 of 1");
    EXPECT_EQ(statuses.mid(statuses.size() - 2), (QStringList{"Tavelin", "Tavelin"}));
    EXPECT_EQ(icon, (QList<bool>{true, false}));
    EXPECT_EQ(printer.orientation(), 2);
    // The job makes letter files current while it runs, so this shows that the earlier one was put
    // back.
    EXPECT_EQ(books::currentLetterFile(state).path, before.path);
    EXPECT_EQ(state.BookName, "Yellow Pages");
    EXPECT_TRUE(core::jobs().idle());
}

TEST_F(CompleteReport, NormalPageBreakBeforeAnEntryThatDoesNotFit) {
    addPeople(1, 7); // (7 x 11/60 x 8.6 + 2 x 10/60) / 9 = 1.26: two pages
    const auto outcome = print(PrintStyle::Normal);
    EXPECT_EQ(outcome.pageCount, 2);
    EXPECT_EQ(outcome.pages, 2);
    // Six entries fill the first sheet; the seventh would end below 10.6 inches.
    EXPECT_EQ(textsWith("Smith05"), QStringList{"p1 0.000 7.917 11 Mr. John Smith05"});
    // The first header starts at x 1 and later ones at x 0, so the page number lands in a
    // different print zone, at 7.000 and then at 5.833.
    EXPECT_EQ(textsWith("Page #"), (QStringList{"p1 7.000 0.500 10      Page # 1 of 2",
                                                "p2 5.833 0.000 10      Page # 2 of 2"}));
    EXPECT_EQ(textsWith("Smith06"), QStringList{"p2 0.000 0.250 11 Mr. John Smith06"});
    EXPECT_EQ(printer.count(PrintRecord::Kind::NewPage), 1);
    EXPECT_TRUE(statuses.contains("Printing: Complete Report   Page 2 of 2"));
}

TEST_F(CompleteReport, PocketAndMiniLayouts) {
    add(1, person("Smith", "John"));
    print(PrintStyle::Pocket);
    EXPECT_EQ(printer.texts(),
              (QStringList{
                  "p1 0.000 0.000 10 Complete Report: 1 Total Entries    Yellow Pages     "
                  "12-27-2026",
                  "p1 5.833 0.000 10      Page # 1 of 1",
                  "p1 0.000 0.250 9 Mr. John Smith",
                  "p1 2.000 0.250 9 Buyer",
                  "p1 3.400 0.250 9 Acme",
                  "p1 0.000 0.400 9 1 Main St",
                  "p1 0.000 0.550 9 Springfield IL 62701",
                  "p1 0.000 0.700 9 USA",
                  "p1 0.000 0.850 9 Phone: 555-0101",
                  "p1 1.750 0.850 9 Work/Pager: 555-0102",
                  "p1 3.700 0.850 9 Fax: 555-0103",
                  "p1 0.000 1.000 9 Memo: note",
                  "p1 0.000 1.150 9 Class: Business",
              }));
    EXPECT_TRUE(printer.table().contains("p1 line 0.000 1.400 5.200 1.400"));

    // Empties the record so that the Mini list below starts with its own header.
    printer.records.clear();
    print(PrintStyle::Mini);
    // Mini prints the page number as a numeric item of its own, which gives it a separate x and a
    // blank on either side.
    EXPECT_EQ(printer.texts(), (QStringList{
                                   "p1 0.000 0.000 9 1 Entries    Yellow Pages     12-27-2026",
                                   "p1 3.150 0.000 9      Pg. ",
                                   "p1 3.825 0.000 9  1 ",
                                   "p1 0.000 0.250 8 Mr. John Smith",
                                   "p1 2.000 0.250 8 Buyer",
                                   "p1 0.000 0.383 8 Acme",
                                   "p1 0.000 0.517 8 1 Main St",
                                   "p1 0.000 0.650 8 Springfield IL 62701",
                                   "p1 0.000 0.783 8 USA",
                                   "p1 0.000 0.917 8 Phone: 555-0101",
                                   "p1 0.000 1.050 8 Work/Pager: 555-0102",
                                   "p1 0.000 1.183 8 Fax: 555-0103",
                                   "p1 0.000 1.317 8 Memo: note",
                                   "p1 0.000 1.450 8 Class: Business",
                               }));
    EXPECT_TRUE(printer.table().contains("p1 line 0.000 1.683 2.700 1.683"));
}

TEST_F(CompleteReport, PageCountsFromTheCounts) {
    struct Case {
        PrintStyle style;
        QString count; // of letter S, which holds no entries
        int pageCount;
    };
    const Case cases[] = {
        {PrintStyle::Normal, " 0", 1}, // the header's height alone
        {PrintStyle::Pocket, " 0", 0}, // "Page 1 of 0"
        {PrintStyle::Mini, " 0", 0},
        {PrintStyle::Pocket, " 6", 2},
        {PrintStyle::Pocket, " 10", 2},
        {PrintStyle::Pocket, " 11", 3},
        {PrintStyle::Mini, " 3", 1},
        {PrintStyle::Pocket, "-1", 0},   // a count lowered below zero
        {PrintStyle::Pocket, "lots", 0}, // unreadable
    };
    for (const Case& c : cases) {
        setCount(1, 18, c.count);
        printer.records.clear();
        const auto outcome = print(c.style);
        EXPECT_EQ(outcome.pageCount, c.pageCount) << c.count.toStdString();
    }
    // The record is emptied before each case, so this sees only the last one, the unreadable count
    // in Pocket.
    EXPECT_EQ(textsWith("Page #"), QStringList{"p1 5.833 0.000 10      Page # 1 of 0"});
}

// With a page count of 1 the job declines the break before Smith06, which starts at 9.300. Its
// class line at 10.400 would end at 10.583 and goes over to the second sheet at y 0, so Smith07
// starts there at 0.283 and Smith08 at 0.283 + 1.383 = 1.667.
TEST_F(CompleteReport, PageCountOfOneRunsOnOverFreshSheetsWithoutHeader) {
    addPeople(1, 9);
    setCount(1, 18, " 1"); // stale: the index holds nine names
    const auto outcome = print(PrintStyle::Normal);
    EXPECT_EQ(outcome.pageCount, 1);
    // A sheet begun by overflow is not counted here, since only the job's own page breaks add to
    // this number.
    EXPECT_EQ(outcome.pages, 1);
    EXPECT_EQ(textsWith("Page #").size(), 1);
    EXPECT_EQ(printer.count(PrintRecord::Kind::NewPage), 0);
    EXPECT_GE(printer.count(PrintRecord::Kind::Overflow), 1);
    // Every name of the index is printed whatever the count says.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(textsWith(QStringLiteral("Smith%1").arg(k, 2, 10, QChar(u'0'))).size(), 1) << k;
    EXPECT_EQ(textsWith("Smith08"), QStringList{"p2 0.000 1.667 11 Mr. John Smith08"});
}

// Letter case does not count in the order: baker comes before Bond, and Bond before Brown. The
// name 1st begins with no letter, so it follows Zeta.
TEST_F(CompleteReport, EntriesSortedWithinLettersAndLettersAToZThenTheRest) {
    add(1, person("baker", "amy"));
    add(1, person("Brown", "Bob"));
    add(1, person("Adams", "Al"));
    add(1, person("1st", "Choice"));
    add(1, company("Zeta"));
    add(1, person("Bond", "")); // a last name without a first name prints as a company
    print(PrintStyle::Mini);
    QStringList names;
    for (const PrintRecord& r : printer.records) {
        // Picks out name and company lines. Size 8 leaves out the headers, which are at 9, and x 0
        // leaves out the job title Buyer in the second column. A person gives two lines here and a
        // company one.
        if (r.kind == PrintRecord::Kind::Text && r.x == 0 && r.font.size == 8 &&
            (r.text.startsWith("Mr.") || r.text == "Zeta" || r.text.isEmpty() || r.text == "Acme" ||
             r.text.startsWith("B")))
            names.append(r.text);
    }
    EXPECT_EQ(names, (QStringList{"Mr. Al Adams", "Acme", "Mr. amy baker", "Acme", "Acme",
                                  "Mr. Bob Brown", "Acme", "Zeta", "Mr. Choice 1st", "Acme"}));
}

// The bytes FC and DF have to come out as ü and ß. The literal is split after \xdf because the
// escape would otherwise take in the e that follows, itself a hex digit. The entry has no title,
// and trimming removes the blank left in its place.
TEST_F(CompleteReport, AccentsPrintAsStored) {
    // A letter file written by the old program, in Windows-1252.
    testing_support::TempFolders::write(
        dirs.program("MNAMES.DAT"),
        "[Number]\r\nMNu= 1\r\n[MName]\r\nM\xfcller, J\xfcrgen=M\xfcller, J\xfcrgen\r\n"
        "[M\xfcller, J\xfcrgen]\r\nFirst=J\xfcrgen\r\nLast=M\xfcller\r\nStreet=Stra\xdf"
        "e 1\r\n");
    print(PrintStyle::Normal);
    EXPECT_EQ(textsWith(QString::fromUtf8("Jürgen")),
              QStringList{QString::fromUtf8("p1 0.000 1.000 11 Jürgen Müller")});
    EXPECT_EQ(textsWith(QString::fromUtf8("Straße")).size(), 1);
}

// Adams is already on the sheet when the cancel comes, so the document has to be aborted and no
// name of the next letter may follow.
TEST_F(CompleteReport, CancelBetweenTwoEntries) {
    add(1, person("Adams", "Al"));
    add(1, person("Brown", "Bob"));
    printer.setOrientation(2);
    state.PrintCancelled = 0;
    const books::LetterFile before = books::currentLetterFile(state);
    // A click on the printer icon while the B names are taken.
    onYield = [&] {
        // The second condition keeps later yield points from cancelling again.
        if (printer.plainText().contains("Adams") && !state.PrintCancelled)
            core::jobs().cancelRunning();
    };
    printer.records.clear();
    const auto outcome = print(PrintStyle::Normal);

    EXPECT_EQ(outcome.result, JobResult::Cancelled);
    EXPECT_TRUE(printer.plainText().contains("Al Adams"));
    EXPECT_FALSE(printer.plainText().contains("Brown"));
    // Nothing after the abort starts a sheet.
    const QStringList table = printer.table();
    const qsizetype abort = table.indexOf("abort");
    ASSERT_GE(abort, 0);
    // Only the orientation is put back after the abort; there is no end record and no new begin.
    EXPECT_EQ(table.mid(abort), (QStringList{"abort", "orient 2", "orient 2"}));
    const qsizetype canceled = statuses.indexOf("Print Job Canceled");
    ASSERT_GE(canceled, 0);
    for (const QString& s : statuses.mid(canceled + 1))
        EXPECT_EQ(s, "Tavelin");
    EXPECT_EQ(icon.last(), false);
    // The flag has to be back at zero, or the next job would start out cancelled.
    EXPECT_EQ(state.PrintCancelled, 0);
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_EQ(books::currentLetterFile(state).path, before.path);
}

// Smith05 is the last entry that fits the first sheet, so the cancel falls at the break before
// Smith06. printEntry does not ask about a cancel itself, so this checks that neither the next
// header nor the rest of the entry reaches the record.
TEST_F(CompleteReport, CancelAtAPageBreakInsideAnEntryPrintsNoMoreOfIt) {
    addPeople(1, 7);
    onYield = [&] {
        if (printer.plainText().contains("Smith05") && !state.PrintCancelled)
            core::jobs().cancelRunning();
    };
    print(PrintStyle::Normal);
    EXPECT_FALSE(printer.plainText().contains("Page # 2"));
    EXPECT_FALSE(printer.plainText().contains("Smith06"));
    EXPECT_EQ(printer.count(PrintRecord::Kind::NewPage), 0);
    EXPECT_EQ(printer.count(PrintRecord::Kind::Begin), 1);
}

// The second report asks for another style and another book, so any trace of it would show as a
// Mini header or a changed book name.
TEST_F(CompleteReport, ASecondJobAtAYieldPointIsRefusedAndNotMixedIn) {
    add(1, person("Adams", "Al"));
    add(1, person("Brown", "Bob"));
    std::optional<books::PrintOutcome> second;
    onYield = [&] {
        // second is set only once print has returned, so the guard allows one attempt. The refusal
        // comes before the inner report prints or yields, so the call does not nest any deeper.
        if (!second)
            second = print(PrintStyle::Mini, books::WhitePages);
    };
    const auto first = print(PrintStyle::Normal);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->result, JobResult::Refused);
    EXPECT_EQ(first.result, JobResult::Printed);
    EXPECT_EQ(printer.count(PrintRecord::Kind::Begin), 1);
    EXPECT_TRUE(textsWith("Pg.").isEmpty());
    EXPECT_EQ(state.BookName, "Yellow Pages");
}

// At each yield point the user moves to M while the report works through the letters. The first
// path seen is that of letter A, which the job had made current itself. At the end M has to stay
// current, because the user's own move counts for more than the place where the job began.
TEST_F(CompleteReport, TheUserMovingTheListAtAYieldPointStaysInStep) {
    add(1, person("Adams", "Al"));
    add(1, person("Brown", "Bob"));
    const books::LetterFile m = books::LetterFile::of(dirs.folders.program, 12, 1);
    QStringList seen;
    onYield = [&] {
        seen.append(state.LetterFilePath);
        books::makeCurrent(state, m); // a click on the rolodex's M
    };
    print(PrintStyle::Normal);
    EXPECT_EQ(seen.first(), books::LetterFile::of(dirs.folders.program, 0, 1).path);
    EXPECT_EQ(books::currentLetterFile(state).path, m.path);
    EXPECT_EQ(state.CurrentBook, 1);
}

// run has no test for a failing printer between open and close, so the failure and its message
// come out through close, which must also restore the title and free the job slot.
TEST_F(CompleteReport, APrinterThatFailsStillClosesTheJob) {
    add(1, person("Adams", "Al"));
    printer.failNextDocument = "The printer \"Laser\" could not be started.";
    const auto outcome = print(PrintStyle::Normal);
    EXPECT_EQ(outcome.result, JobResult::Failed);
    EXPECT_EQ(outcome.messages, QStringList{"The printer \"Laser\" could not be started."});
    EXPECT_EQ(statuses.last(), "Tavelin");
    EXPECT_TRUE(core::jobs().idle());
}

} // namespace
