/*
 * Compares the editor's address-book texts with literal strings, character by character, so each
 * blank and CR LF in an expected value counts. The field sets are built in memory. The business
 * letter gets its absent keys as the marker, and the other two texts get theirs as empty strings,
 * just as the view reads them. The last test alone goes through real files and a ProfileStore to
 * check the readers.
 */
#include "books/scrivlet/scrivlet_letters.h"

#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

using namespace books;

namespace {

// The character of books::MissingMarker as a string. It fills fields whose key is absent and is
// also the default handed to readLetterFields.
const QString M = QStringLiteral("`");

// The base entry: name, company, both street lines and all three numbers are there, the rest is
// absent. Cases copy it and change one or two fields, so a difference in the letter comes from
// those alone.
LetterFields smith() {
    LetterFields f;
    f.Title = QStringLiteral("Mr.");
    f.First = QStringLiteral("John");
    f.Last = QStringLiteral("Smith");
    f.OS = M;
    f.Company = QStringLiteral("Acme");
    f.Street = QStringLiteral("1 Main St");
    f.Street2 = QStringLiteral("Springfield IL");
    f.Country = M;
    f.Phone = QStringLiteral("555-0101");
    f.Work = QStringLiteral("555-0102");
    f.Fax = QStringLiteral("555-0103");
    f.Note = M;
    f.Class = M;
    f.PSal = M;
    return f;
}

// The loop names each field by its address. A field added to LetterFields has to be added here
// too, or it stays empty, which reads as present rather than missing.
LetterFields missingAll() {
    LetterFields f;
    for (QString* v : {&f.Title, &f.First, &f.Last, &f.OS, &f.Company, &f.Street, &f.Street2,
                       &f.Country, &f.Phone, &f.Work, &f.Fax, &f.Note, &f.Class, &f.PSal})
        *v = M;
    return f;
}

} // namespace

TEST(BusinessLetter, AddressBlocksAsTheEntriesHoldThem) {
    LetterSettings plain;
    plain.salutation = QStringLiteral("Dear Sir:");
    LetterSettings phones = plain;
    phones.telephone = true;
    phones.fax = true;
    LetterSettings tab = plain;
    tab.tab = true;

    // The title brings one of the two blanks in front of the first name. Without its key, "Mr.
    // John" becomes " John", with one blank left at the start.
    LetterFields noTitle = smith();
    noTitle.Title = M;
    LetterFields ownSalutation = smith();
    ownSalutation.PSal = QStringLiteral("Dear John,");
    // No first or last name, so the company moves up. Its own blanks go as well: "  To:  " and "
    // Acme Tools " join to "  To:Acme Tools".
    LetterFields company = missingAll();
    company.Company = QStringLiteral("  Acme Tools ");
    company.Street = QStringLiteral("9 Mill Rd");
    // With the company absent, OS supplies the line under the name.
    LetterFields position = smith();
    position.OS = QStringLiteral("Buyer");
    position.Company = M;

    // The "person" row also covers the switches when off: all three numbers are stored, yet none
    // prints. Telephone turns on two lines, Phone and Work/Pager, and fax turns on its own.
    const struct {
        const char* name;
        QString before;
        LetterFields fields;
        LetterSettings settings;
        QString after;
    } cases[] = {
        {"person", QString(), smith(), plain,
         "Mr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield IL\r\n\r\nDear Sir:\r\n"},
        {"no title key", QString(), noTitle, plain,
         " John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield IL\r\n\r\nDear Sir:\r\n"},
        {"own salutation", QString(), ownSalutation, plain,
         "Mr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield IL\r\n\r\nDear John,\r\n"},
        {"tab", QString(), smith(), tab,
         "Mr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield IL\r\n\r\n\tDear Sir:\r\n"},
        {"phones", QString(), smith(), phones,
         "Mr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield IL\r\nPhone: 555-0101\r\n"
         "Work/Pager: 555-0102\r\nFax: 555-0103\r\n\r\nDear Sir:\r\n"},
        {"position", QStringLiteral("Re: order\r\n"), position, plain,
         "Re: order\r\nMr.  John  Smith\r\nBuyer\r\n1 Main St\r\nSpringfield IL\r\n\r\n"
         "Dear Sir:\r\n"},
        // The company stands where the name would; the trailing blanks of the text before it
        // go, its leading blanks stay.
        {"company only", QStringLiteral("  To:  "), company, plain,
         "  To:Acme Tools\r\n9 Mill Rd\r\n\r\nDear Sir:\r\n"},
        {"no entry selected", QString(), missingAll(), plain, " \r\n\r\nDear Sir:\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appendBusinessLetter(c.before, c.fields, c.settings), c.after) << c.name;
}

// The fields not set here are empty and leave no line behind, not even a blank one.
TEST(FullData, LabelledLinesOfWhatIsStored) {
    LetterFields f;
    f.Title = QStringLiteral("Dr.");
    f.First = QStringLiteral("Ann");
    f.Last = QStringLiteral("Lee");
    f.Company = QStringLiteral("Lab");
    f.Phone = QStringLiteral("1");
    f.Work = QStringLiteral("2");
    f.Fax = QStringLiteral("3");
    f.Note = QStringLiteral("met 1994");
    f.Class = QStringLiteral("Business");
    LetterSettings off;
    LetterSettings on;
    on.telephone = on.fax = true;
    EXPECT_EQ(fullDataText(f, off),
              QStringLiteral("Dr. Ann Lee\r\nLab\r\nMemo: met 1994\r\nClass: Business\r\n"));
    EXPECT_EQ(fullDataText(f, on),
              QStringLiteral("Dr. Ann Lee\r\nLab\r\nHome/Primary Phone: 1\r\nWork/Pager: 2\r\n"
                             "Fax: 3\r\nMemo: met 1994\r\nClass: Business\r\n"));
    // With nothing stored, the switches alone produce no labels. The view relies on this empty
    // result to leave its document alone.
    EXPECT_EQ(fullDataText(LetterFields(), on), QString());
}

TEST(MergeLetter, AddressBlockSalutationThenTheDocument) {
    LetterSettings s;
    s.salutation = QStringLiteral("Dear Friend,");
    LetterSettings tab = s;
    tab.tab = true;
    LetterFields person;
    // The blanks around the title must come out as none before it and one after it.
    person.Title = QStringLiteral(" Ms. ");
    person.First = QStringLiteral("Eve");
    person.Last = QStringLiteral("Ng");
    person.Street = QStringLiteral("5 Elm");
    person.Country = QStringLiteral("Canada");
    person.PSal = QStringLiteral("Dear Eve,");
    LetterFields company;
    company.Company = QStringLiteral("Acme");
    // With a street, an empty second street line still takes a line, hence the gap between "5 Elm"
    // and "Canada". The company has neither and goes straight on to the two blank lines before the
    // salutation.
    const struct {
        const char* name;
        LetterFields fields;
        LetterSettings settings;
        QString letter;
    } cases[] = {
        {"person, empty second street line", person, s,
         "Ms. Eve Ng\r\n5 Elm\r\n\r\nCanada\r\n\r\n\r\nDear Eve,\r\n\r\nBODY"},
        {"company only: an empty name line", company, tab,
         "\r\nAcme\r\n\r\n\r\n\tDear Friend,\r\n\r\nBODY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mergeLetterText(c.fields, c.settings, QStringLiteral("BODY")), c.letter)
            << c.name;
}

TEST(LetterReading, SettingsAndFieldsFromTheirFiles) {
    testing_support::TempFolders dirs;
    platform::ProfileStore store;
    const QString zemi = dirs.windows(QStringLiteral("ZEMI.INI"));
    // The blank in "Tab= 1" must not keep the switch from reading as on.
    testing_support::TempFolders::write(
        zemi, "[Letter]\r\nTelephone=1\r\nFax=0\r\nTab= 1\r\nSalutation=Dear Sir:\r\n");
    const LetterSettings s = readLetterSettings(store, zemi);
    EXPECT_TRUE(s.telephone);
    EXPECT_FALSE(s.fax);
    EXPECT_TRUE(s.tab);
    EXPECT_EQ(s.salutation, QStringLiteral("Dear Sir:"));
    // X.INI is never written here, so this reads a file that is not there.
    const LetterSettings none = readLetterSettings(store, dirs.windows(QStringLiteral("X.INI")));
    EXPECT_FALSE(none.telephone || none.fax || none.tab);

    const QString file = dirs.program(QStringLiteral("SNAMES.DAT"));
    testing_support::TempFolders::write(file, "[Smith, John]\r\nFirst=John\r\nLast=Smith\r\n");
    const LetterFields f = readLetterFields(store, file, QStringLiteral("Smith, John"), M);
    EXPECT_EQ(f.First, QStringLiteral("John"));
    EXPECT_EQ(f.Title, M);
    // The file does hold an entry, but an empty name must not find it.
    EXPECT_EQ(readLetterFields(store, file, QString(), M).First, M);
}
