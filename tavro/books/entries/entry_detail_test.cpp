/*
 * Checks entryDetail against whole expected texts, so blanks and line breaks count as much as the
 * fields. Each case writes a small letter file, or none, and reads the entry back through a store.
 */
#include "books/entries/entry_detail.h"

#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

namespace {

// The double blanks are part of the result: "Mr.  John  Smith" has two after the title and two
// before the last name. An empty OS and Company leave two empty lines, whereas the keys missing in
// Jane Doe's record leave none.
TEST(EntryDetailTest, ShowsTheFieldsRowByRow) {
    const struct {
        const char* what;
        const char* section;
        const char* expected;
    } cases[] = {
        {"person without job title or company",
         "Title=Mr.\r\nLast=Smith\r\nFirst=John\r\nOS=\r\nCompany=\r\nStreet=12 Elm St\r\n"
         "Street2=Springfield\r\nWork=\r\nCountry=\r\nPhone=555-0100\r\nFax=\r\nNote=\r\n"
         "PSal=Dear John\r\nClass=Business\r\n",
         "Class: Business\r\nMr.  John  Smith\r\n\r\n\r\n12 Elm St\r\nSpringfield\r\n"
         "Phone: 555-0100"},
        {"company-only entry",
         "Company=Acme Tools\r\nStreet=1 Forge Lane\r\nStreet2=Hull\r\nCountry=UK\r\nPhone=\r\n"
         "Work=\r\nFax=555-0198\r\nNote=Closed Mondays\r\nPSal=\r\nClass=Company\r\n",
         "Class: Company\r\n \r\nAcme Tools\r\n1 Forge Lane\r\nHull\r\nUK\r\nFax: 555-0198\r\n"
         "Closed Mondays"},
        {"work number without phone",
         "Last=Doe\r\nFirst=Jane\r\nStreet=5 Oak Rd\r\nWork=  555-0111 \r\n",
         " Jane  Doe\r\n5 Oak Rd     Work/Pager: 555-0111"},
        {"phone and work on one line", "Title=\r\nLast=Doe\r\nFirst=Jane\r\nPhone=1\r\nWork=2\r\n",
         "Jane  Doe\r\nPhone: 1     Work/Pager: 2"},
        {"missing section", nullptr, " "},
    };
    for (const auto& c : cases) {
        // A new folder and a new store for each case, so no file or content carries over from the
        // one before.
        testing_support::TempFolders temp;
        const QString path = temp.program(QStringLiteral("DNAMES.DAT"));
        if (c.section)
            testing_support::TempFolders::write(path, QByteArray("[Entry]\r\n") + c.section);
        platform::ProfileStore store;
        // Asks for "entry" while the file says [Entry], so the lookup must ignore letter case.
        EXPECT_EQ(books::entryDetail(store, path, QStringLiteral("entry")),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}

} // namespace
