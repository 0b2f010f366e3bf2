// The printed entry: its block, the phone and fax switches, company-only and missing entries.

#include "books/printing/entry_printout.h"
#include "books/printing/print_test_fixture.h"

#include <gtest/gtest.h>

using books::JobResult;

namespace {

// Prints a named entry from whichever letter file a test has made current.
struct EntryPrintout : PrintFixture {
    books::PrintOutcome print(const QString& name) {
        return books::PrintEntryData(env, name, books::ListFont{});
    }
    // A null pointer leaves its key unwritten, which tests the default. A failed ASSERT here ends
    // only this helper, not the test that called it.
    void switches(const char* telephone, const char* fax) {
        const QString ini = state.settingsFile();
        if (telephone) {
            ASSERT_TRUE(store.writeString(ini, "Letter", "Telephone", telephone));
        }
        if (fax) {
            ASSERT_TRUE(store.writeString(ini, "Letter", "Fax", fax));
        }
    }
};

TEST_F(EntryPrintout, APersonWithThePhoneLineAndWithoutTheFaxLine) {
    add(1, person("Smith", "John"));
    // The entry printout looks only in the current letter file, here number 18 of book 1, the S
    // file, counting A as 0.
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
    switches("1", "0");
    printer.setOrientation(2);
    printer.records.clear();
    EXPECT_EQ(print("Smith, John").result, JobResult::Printed);
    EXPECT_EQ(printer.table(), (QStringList{
                                   "begin",
                                   "p1 0.000 0.000 12 Smith, John",
                                   "p1 2.400 0.000 12 Buyer",
                                   "p1 4.000 0.000 12 Acme",
                                   "p1 0.000 0.200 12 1 Main St",
                                   "p1 0.000 0.400 12 Springfield IL 62701",
                                   "p1 0.000 0.600 12 USA",
                                   "p1 0.000 0.800 12 Phone: 555-0101",
                                   "p1 0.000 1.000 12 Memo: note",
                                   "p1 0.000 1.200 12 Class: Business",
                                   "p1 line 0.100 1.450 7.500 1.450",
                                   "end",
                               }));
    EXPECT_EQ(statuses, (QStringList{"Printing Entry", "Tavelin"}));
    EXPECT_EQ(icon, (QList<bool>{true, false}));
    // No orientation record appears in the table, and the user's setting is untouched.
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_EQ(state.BookName, QString());
}

TEST_F(EntryPrintout, TheSwitches) {
    add(1, person("Smith", "John"));
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
    struct Case {
        const char* telephone;
        const char* fax;
        bool phoneLine, faxLine;
    };
    const Case cases[] = {{"1", "0", true, false},
                          {"0", "0", false, false},
                          {" 1", "1", true, true},
                          {nullptr, nullptr, false, false}};
    for (const Case& c : cases) {
        // Each case starts from an empty settings file, and the cache is cleared as well, so that
        // no switch of the case before is still read.
        dirs.write(state.settingsFile(), "");
        store.clearCache();
        switches(c.telephone, c.fax);
        printer.records.clear();
        print("Smith, John");
        EXPECT_EQ(!textsWith("Phone: ").isEmpty(), c.phoneLine) << c.telephone;
        EXPECT_EQ(!textsWith("Fax: ").isEmpty(), c.faxLine) << c.fax;
    }
}

// An empty job title leaves the company at 4.000, the same x as for a person with one. A name
// without a section still prints: street, second street and country are blank but take their
// lines, so the memo stands at 4 x 0.2 = 0.800.
TEST_F(EntryPrintout, ACompanyOnlyEntryAndAMissingSection) {
    add(1, company("Acme Tools"));
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    print("Acme Tools");
    // The empty job title stands between the two pairs of tabs.
    EXPECT_EQ(printer.texts().mid(0, 2),
              (QStringList{"p1 0.000 0.000 12 Acme Tools", "p1 4.000 0.000 12 Acme Tools"}));

    printer.records.clear();
    print("Nobody, Here");
    EXPECT_EQ(printer.table(),
              (QStringList{"begin", "p1 0.000 0.000 12 Nobody, Here", "p1 0.000 0.800 12 Memo: ",
                           "p1 0.000 1.000 12 Class: ", "p1 line 0.100 1.250 7.500 1.250", "end"}));
}

// The icon and the status show that the job was opened and closed although nothing reached the
// printer.
TEST_F(EntryPrintout, NoEntrySelectedPrintsNothing) {
    EXPECT_EQ(print(QString()).result, JobResult::Nothing);
    EXPECT_TRUE(printer.records.empty());
    EXPECT_EQ(icon, (QList<bool>{true, false}));
    EXPECT_EQ(statuses, (QStringList{"Printing Entry", "Tavelin"}));
}

// The quotes in the file keep the outer blanks of the value, and the printout must not trim them.
// In the expected text the first 12 is the font size; one blank separates it from the street,
// which begins with two blanks of its own.
TEST_F(EntryPrintout, FieldsPrintAsStoredNotTrimmed) {
    testing_support::TempFolders::write(
        dirs.program("SNAMES.DAT"),
        "[SName]\r\nSmith, John=Smith, John\r\n[Smith, John]\r\nStreet=\"  12 Stra\xdf"
        "e  \"\r\n");
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
    print("Smith, John");
    EXPECT_EQ(textsWith("Stra"), QStringList{QString::fromUtf8("p1 0.000 0.200 12   12 Straße  ")});
}

} // namespace
