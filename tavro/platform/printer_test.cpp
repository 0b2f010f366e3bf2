// The printer's shared behaviour, through the recording printer: printed lines, print zones,
// numbers, tab stops, measures, the fresh sheet on overflow, ends and aborts.

#include "testing/recording_printer.h"

#include <gtest/gtest.h>

using platform::PrintItem;
using testing_support::RecordingPrinter;

namespace {

TEST(Printer, LineItemsFollowEachOtherAndZonesAreFourteenCharactersApart) {
    RecordingPrinter p; // 10 points: 1/12 inch a character, 1/6 inch a line
    p.setCurrentX(0.5);
    p.setCurrentY(1);
    // In tenth-inch-free terms the line is counted in characters of 1/12 inch: "Total: " is 7
    // wide, so the number starts at 0.5 + 7/12 = 1.083. A number takes a leading blank for its
    // sign and a trailing one, so " 5 " is 3 wide and "entries" ends at character 23; the next
    // zone starts at character 28, 2.333 inches.
    p.print({"Total: ", PrintItem::number(5), "entries", PrintItem::nextZone(), "zone"});
    // Two zone moves from character 1 go to 14 and then 28, so an empty zone is skipped. The minus
    // sign takes the place of the leading blank.
    p.print({"a", PrintItem::nextZone(), PrintItem::nextZone(), PrintItem::number(-1)});
    EXPECT_EQ(p.table(), (QStringList{
                             "begin",
                             "p1 0.500 1.000 10 Total: ",
                             "p1 1.083 1.000 10  5 ",
                             "p1 1.333 1.000 10 entries",
                             "p1 2.333 1.000 10 zone",
                             "p1 0.000 1.167 10 a",
                             "p1 2.333 1.167 10 -1 ",
                         }));
    // Every print ends its line.
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_NEAR(p.currentY(), 1 + 2 / 6.0, 1e-9);
}

TEST(Printer, TabsMoveToTheNextStopAndLineBreaksStartNewLines) {
    RecordingPrinter p;
    p.setFontSize(12); // 0.1 inch a character, 0.2 inch a line
    // The name ends at 1.1 inches and the two tabs bring "Sales" to 2.4. The "\r\n" pair counts as
    // one break: "second" is at 0.2, not 0.4.
    p.print("Smith, John\t\tSales\r\nsecond");
    EXPECT_EQ(p.texts(), (QStringList{"p1 0.000 0.000 12 Smith, John", "p1 2.400 0.000 12 Sales",
                                      "p1 0.000 0.200 12 second"}));
    EXPECT_NEAR(p.currentY(), 0.4, 1e-9);
}

TEST(Printer, MeasuresCountEveryLine) {
    RecordingPrinter p;
    p.setFontSize(6);
    EXPECT_NEAR(p.textHeight("Sample"), 0.1, 1e-9);
    // The trailing break opens a second, empty line, which counts towards the height.
    EXPECT_NEAR(p.textHeight("Total Entries  \r\n"), 0.2, 1e-9);
    // The width is that of the widest line, 4 characters of 0.05 inch, not the sum of both.
    EXPECT_NEAR(p.textWidth("abcd\r\nab"), 0.2, 1e-9);
    // Measuring prints nothing.
    EXPECT_TRUE(p.records.empty());
}

TEST(Printer, OutputPastTheBottomGoesOnAFreshSheet) {
    RecordingPrinter p;
    p.sheetHeight = 0.5; // three 10-point lines
    // The lines start at 0, 0.167 and 0.333; a fourth would end at 0.667, past the sheet's 0.5.
    for (const char* text : {"one", "two", "three", "four"})
        p.print(text);
    EXPECT_EQ(p.table(),
              (QStringList{"begin", "p1 0.000 0.000 10 one", "p1 0.000 0.167 10 two",
                           "p1 0.000 0.333 10 three", "overflow", "p2 0.000 0.000 10 four"}));
    EXPECT_EQ(p.sheet(), 2);
}

TEST(Printer, EndingWithNothingPrintedDoesNothingAndAnAbortLeavesNoDocument) {
    RecordingPrinter p;
    p.endDoc();
    EXPECT_TRUE(p.records.empty());

    p.print("x");
    p.newPage();
    p.line(0, 0.05, 7.9, 0.05);
    p.endDoc();
    // The document is already closed, so no second "end" is recorded.
    p.endDoc();
    EXPECT_EQ(p.table(), (QStringList{"begin", "p1 0.000 0.000 10 x", "newpage",
                                      "p2 line 0.000 0.050 7.900 0.050", "end"}));

    // This empties only the record list; the "begin" and p1 below come from the print that starts
    // a new document.
    p.records.clear();
    p.print("y");
    p.killDoc();
    p.endDoc();
    EXPECT_EQ(p.table(), (QStringList{"begin", "p1 0.000 0.000 10 y", "abort"}));
    EXPECT_DOUBLE_EQ(p.currentY(), 0);
}

TEST(Printer, HeldOutputMovesThePositionButPrintsNothing) {
    RecordingPrinter p;
    p.holdOutput(true);
    p.print("hidden");
    p.newPage();
    p.line(0, 0, 1, 1);
    p.print("moved");
    EXPECT_TRUE(p.records.empty());
    // The held page break still returns to the top: without it two lines would give 2/6.
    EXPECT_NEAR(p.currentY(), 1 / 6.0, 1e-9);
    p.endDoc();
    EXPECT_TRUE(p.records.empty());
}

TEST(Printer, FilledBoxesLeaveThePositionAndAreHeldToo) {
    RecordingPrinter p;
    p.setCurrentX(1);
    p.setCurrentY(2);
    p.fillRect(5, 4.1, 0.02, 0.125);
    p.fillRect(5, 4.1, 0, 0.125); // nothing to fill
    EXPECT_EQ(p.table(), (QStringList{"begin", "p1 box 5.000 4.100 0.020 0.125"}));
    EXPECT_EQ(p.currentX(), 1);
    EXPECT_EQ(p.currentY(), 2);
    p.holdOutput(true);
    p.fillRect(1, 1, 1, 1);
    EXPECT_EQ(p.count(testing_support::PrintRecord::Kind::Box), 1);
}

TEST(Printer, OnlyTheTwoOrientationCodesAreTaken) {
    RecordingPrinter p;
    EXPECT_EQ(p.orientation(), 1);
    p.setOrientation(2);
    // Codes other than 1 and 2 leave the orientation as it was and record nothing.
    p.setOrientation(3);
    p.setOrientation(0);
    EXPECT_EQ(p.orientation(), 2);
    EXPECT_EQ(p.table(), QStringList{"orient 2"});
}

TEST(Printer, FontChangesShowInTheRecords) {
    RecordingPrinter p;
    p.setFontName("Courier");
    p.setFontSize(9);
    p.setFontBold(true);
    p.setForeColor(Qt::blue);
    p.setFontSize(-3); // not a size
    p.print("x");
    EXPECT_EQ(p.texts(), QStringList{"p1 0.000 0.000 9 b Courier #0000ff x"});
}

} // namespace
