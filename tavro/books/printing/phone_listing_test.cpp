// Phone/fax listings through the recording printer: the three styles, page counts, the page
// after the last counted one, and the entry list's font.

#include "books/printing/phone_listing.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"

#include <gtest/gtest.h>

using books::JobResult;
using books::PrintStyle;
using testing_support::PrintRecord;

namespace {

struct PhoneListing : PrintFixture {
    books::ListFont list;
    // The list font goes in by reference, so after a call `list` shows whether the listing lowered
    // its size.
    books::PrintOutcome print(PrintStyle style, int book = books::YellowPages) {
        return books::PrintPhoneListing(env, book, style, list);
    }
    // The numbers are padded to two digits, Smith00, Smith01 and so on, so that up to 100 names
    // sort in the order of their numbers.
    void addPeople(int n) {
        for (int k = 0; k < n; ++k)
            add(1, person(QStringLiteral("Smith%1").arg(k, 2, 10, QChar(u'0')), "John"));
    }
};

TEST_F(PhoneListing, TheThreeStyles) {
    // Added in the reverse of the expected order: the rows have to follow the letters, not the
    // order of entry.
    add(1, person("Smith", "John"));
    add(1, company("Acme Tools"));
    struct Case {
        PrintStyle style;
        QStringList table;
    };
    // Each printed text is recorded as page, X, Y, font size and text. The second row's Y shows
    // the row pitch: 0.267 for Normal, 0.175 for Pocket, and 0.3 for Mini, whose rows take two
    // lines.
    const Case cases[] = {
        {PrintStyle::Normal,
         {"orient 1", "begin",
          "p1 1.000 0.500 10 Phone/Fax Listing: 2 Total Entries    Yellow Pages    ",
          "p1 5.833 0.500 10 12-27-2026     Page # 1 of 1", "p1 0.010 1.000 10 Acme Tools",
          "p1 2.010 1.000 10 Phone: 555-0900", "p1 4.010 1.000 10 Work/Pager: ",
          "p1 6.410 1.000 10 Fax: 555-0901", "p1 0.010 1.267 10 Smith, John",
          "p1 2.010 1.267 10 Phone: 555-0101", "p1 4.010 1.267 10 Work/Pager: 555-0102",
          "p1 6.410 1.267 10 Fax: 555-0103", "end", "orient 1", "orient 1"}},
        {PrintStyle::Pocket,
         {"orient 1", "begin",
          "p1 0.000 0.050 6 Phone/Fax Listing: 2 Total Entries    Yellow Pages    ",
          "p1 2.800 0.050 6 12-27-2026     Page # 1 of 1", "p1 0.000 0.300 6 Acme Tools",
          "p1 1.450 0.300 6 Phone: 555-0900", "p1 2.650 0.300 6 Work/Pager: ",
          "p1 4.000 0.300 6 Fax: 555-0901", "p1 0.000 0.475 6 Smith, John",
          "p1 1.450 0.475 6 Phone: 555-0101", "p1 2.650 0.475 6 Work/Pager: 555-0102",
          "p1 4.000 0.475 6 Fax: 555-0103", "end", "orient 1", "orient 1"}},
        {PrintStyle::Mini,
         {"orient 1", "begin", "p1 0.000 0.050 6 Phone/Fax Listing: 2 Entries   Yellow Pages    ",
          "p1 2.800 0.050 6 12-27-2026     Page # 1 of 1", "p1 0.000 0.300 6 Acme Tools",
          "p1 1.450 0.300 6 Phone: 555-0900", "p1 0.000 0.400 6 Work/Pager: ",
          "p1 1.450 0.400 6 Fax: 555-0901", "p1 0.000 0.600 6 Smith, John",
          "p1 1.450 0.600 6 Phone: 555-0101", "p1 0.000 0.700 6 Work/Pager: 555-0102",
          "p1 1.450 0.700 6 Fax: 555-0103", "end", "orient 1", "orient 1"}},
    };
    for (const Case& c : cases) {
        // The styles share one printer and one status list, so both are emptied before each case.
        printer.records.clear();
        statuses.clear();
        EXPECT_EQ(print(c.style).result, JobResult::Printed);
        EXPECT_EQ(printer.table(), c.table) << int(c.style);
        // The short status until the first letter file is sorted.
        EXPECT_EQ(statuses.first(), "Printing: Phone Listing   Page 1");
        EXPECT_EQ(statuses.at(1), "Printing: Phone Listing   Page 1 of 1");
        EXPECT_EQ(statuses.last(), "Tavelin");
    }
}

TEST_F(PhoneListing, MiniPageCounts) {
    struct Case {
        const char* count;
        int pageCount;
    };
    // The count alone decides here, as no entries are added: 16 / 16 is 1 page, 17 / 16 is rounded
    // up to 2, and zero or a negative count gives 0 pages.
    for (const Case& c : {Case{" 16", 1}, Case{" 17", 2}, Case{" 0", 0}, Case{"-4", 0}}) {
        setCount(1, 18, c.count);
        EXPECT_EQ(print(PrintStyle::Mini).pageCount, c.pageCount) << c.count;
    }
}

TEST_F(PhoneListing, OnePageMoreThanTheCountThenRowsRunOn) {
    addPeople(40);
    setCount(1, 18, " 16"); // a stale count: PageCount 1 for 40 rows
    const auto outcome = print(PrintStyle::Mini);
    // pageCount is the number worked out beforehand and shown in the headers, while pages is the
    // number really begun.
    EXPECT_EQ(outcome.pageCount, 1);
    EXPECT_EQ(outcome.pages, 2);
    // Rows 0.3 inch apart from 0.3: the sixteenth passes 4.95 and asks for a break.
    EXPECT_EQ(textsWith("Page #"), (QStringList{"p1 2.800 0.050 6 12-27-2026     Page # 1 of 1",
                                                "p2 2.800 0.300 6 12-27-2026     Page # 2 of 1"}));
    EXPECT_EQ(textsWith("Entries"),
              (QStringList{"p1 0.000 0.050 6 Phone/Fax Listing: 16 Entries   Yellow Pages    ",
                           "p2 0.000 0.300 6 Phone/Fax Listing: 16 Entries   Yellow Pages    "}));
    // The sixteenth row starts at 0.3 + 15 * 0.3 = 4.8 and ends at 5.1, past the limit of 4.95.
    EXPECT_EQ(textsWith("Smith15,"), QStringList{"p1 0.000 4.800 6 Smith15, John"});
    // The rows continue directly below the header.
    EXPECT_EQ(textsWith("Smith16,"), QStringList{"p2 0.000 0.400 6 Smith16, John"});
    // The one break that is granted leads to page 2, one more than the counted page.
    EXPECT_EQ(printer.count(PrintRecord::Kind::NewPage), 1);
    // Later requests are refused: the rest runs on below the row test's depth.
    EXPECT_EQ(textsWith("Smith32,"), QStringList{"p2 0.000 5.200 6 Smith32, John"});
    // The last entry still prints exactly once, so a refused break loses no rows.
    EXPECT_EQ(textsWith("Smith39,").size(), 1);
}

TEST_F(PhoneListing, PocketHeadersAfterTheFirstAreShort) {
    // Pocket rows are 0.175 apart from 0.3, so the 43rd ends at 7.825, past the limit of 7.8, and
    // 120 entries need a second page.
    addPeople(120);
    const auto outcome = print(PrintStyle::Pocket);
    ASSERT_GE(outcome.pages, 2);
    const QStringList headers = textsWith("Phone/Fax Listing");
    // Only the wording tells the two forms apart: the first header says "Total Entries", the later
    // ones just "Entries".
    EXPECT_TRUE(headers.at(0).contains(" Total Entries    Yellow")) << headers.at(0).toStdString();
    EXPECT_TRUE(headers.at(1).contains(" 120 Entries   Yellow")) << headers.at(1).toStdString();
    EXPECT_TRUE(headers.at(1).startsWith("p2 0.000 0.300 6 ")) << headers.at(1).toStdString();
}

TEST_F(PhoneListing, NormalRowsAtMostTwelvePointsAndTheListKeepsIt) {
    add(1, person("Smith", "John"));
    // Above the limit of 12, so both the printed size and the list's own size must come back as
    // 12.
    list.size = 14;
    print(PrintStyle::Normal);
    EXPECT_EQ(textsWith("Smith"), QStringList{"p1 0.010 1.000 12 Smith, John"});
    EXPECT_EQ(list.size, 12);

    printer.records.clear();
    // Below the limit the size is used as it is; 12 is a ceiling, not a fixed size.
    list.size = 10;
    print(PrintStyle::Normal);
    EXPECT_EQ(textsWith("Smith"), QStringList{"p1 0.010 1.000 10 Smith, John"});
    EXPECT_EQ(list.size, 10);

    // Pocket and Mini print at 6 points and leave the list alone.
    printer.records.clear();
    list.size = 14;
    print(PrintStyle::Pocket);
    EXPECT_EQ(textsWith("Smith"), QStringList{"p1 0.000 0.300 6 Smith, John"});
    EXPECT_EQ(list.size, 14);
}

TEST_F(PhoneListing, NamesAsTheIndexHoldsThemAndMissingNumbersAsLabels) {
    // The letter file is written directly, so the name reaches the listing just as the index holds
    // it. The byte D8 stands for Ø, the phone has blanks around it, and Work and Fax have no keys.
    testing_support::TempFolders::write(
        dirs.program("SYNAMES.DAT"),
        "[Number]\r\nSyNu= 1\r\n[SyName]\r\n\xd8rsted, Hans Christian Andersen Jensen=x\r\n"
        "[\xd8rsted, Hans Christian Andersen Jensen]\r\nPhone=  555 1  \r\n");
    print(PrintStyle::Normal);
    // The first two texts are the two halves of the header, so the row starts at the third.
    EXPECT_EQ(printer.texts().mid(2),
              (QStringList{QString::fromUtf8("p1 0.010 1.000 10 Ørsted, Hans Christian Andersen "
                                             "Jensen"),
                           "p1 2.010 1.000 10 Phone: 555 1",
                           "p1 4.010 1.000 10 Work/Pager: ", "p1 6.410 1.000 10 Fax: "}));
}

TEST_F(PhoneListing, CancelStopsBeforeTheNextRow) {
    add(1, person("Adams", "Al"));
    add(1, person("Brown", "Bob"));
    // Cancels at the first yield after Adams has printed; the PrintCancelled test keeps later
    // yields from cancelling again.
    onYield = [&] {
        if (printer.plainText().contains("Adams") && !state.PrintCancelled)
            core::jobs().cancelRunning();
    };
    EXPECT_EQ(print(PrintStyle::Pocket).result, JobResult::Cancelled);
    EXPECT_FALSE(printer.plainText().contains("Brown"));
    // The orientation is set again even after an abort, so a cancelled job leaves the printer as a
    // finished one does.
    EXPECT_EQ(printer.table().last(), "orient 1");
    EXPECT_TRUE(printer.table().contains("abort"));
    // The flag is back at 0, ready for the next job.
    EXPECT_EQ(state.PrintCancelled, 0);
}

} // namespace
