/*
 * Tests the associates search from its match rule up to the window that lists the results. The
 * fixture fills two books, opens the letter S and drives the view as a user would: select an
 * entry, click Command26, then look at the associates window, the status text and the message
 * boxes. Several tests also check what must stay as it was during and after a search: the shared
 * state, the shown list and the letter files' bytes.
 */
#include "books/entries/associates.h"
#include "books/entries/associates_form.h"
#include "books/entries/book_walk.h"
#include "books/entries/entry_detail.h"
#include "books/entries/pim_view_fixture.h"
#include "books/entries/walk_test_fixture.h"
#include "core/job_table.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using books_testing::companyOnly;
using books_testing::person;
using books_testing::SharedState;

// The selected company is passed in upper case and looked for inside the other one: "The ACME Co"
// contains "ACME" and matches, while "ACM" is too short to contain it. An entry whose name equals
// the selected name is expected to be left out even though its company matches.
TEST(IsAssociate, MatchRuleCases) {
    struct Case {
        const char* company;
        const char* name;
        bool matches;
    } cases[] = {
        {"Acme Tools", "Tool, Tim", true},
        {"The ACME Co", "Co, Cy", true},
        {"acme", "Low, Lu", true},
        {"  acme  ", "Blank, Bo", true}, // the other company is trimmed
        {"ACM", "Short, Sy", false},
        {"Acme Tools", "Smith, John", false},   // the selected entry itself
        {"Acme Tools", " Smith, John ", false}, // names compare trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::isAssociate(QString::fromLatin1(c.company), QString::fromLatin1(c.name),
                                     QStringLiteral("ACME"), QStringLiteral("Smith, John")),
                  c.matches)
            << c.company << " / " << c.name;
    // The selected company is taken as read, blanks and all.
    EXPECT_FALSE(books::isAssociate(QStringLiteral("Acme"), QStringLiteral("A, B"),
                                    QStringLiteral(" Acme"), QStringLiteral("X, Y")));
}

class Associates : public books_testing::PimViewTest {
protected:
    // Writes an entry into either book without moving the view. The entry goes to the book in
    // state.CurrentBook, so that is switched for the write; the book and the letter file noted
    // beforehand are then put back, or later tests would start from the file written last.
    void add(int book, const books::Entry& e) {
        const int shown = state.CurrentBook;
        const books::LetterFile file = books::currentLetterFile(state);
        state.CurrentBook = book;
        ASSERT_TRUE(books::WriteEntry(store, state, e).ok());
        state.CurrentBook = shown;
        books::makeCurrent(state, file);
    }

    void SetUp() override {
        start();
        add(1, person(QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("ACME")));
        add(1,
            person(QStringLiteral("Zorn"), QStringLiteral("Zoe"), QStringLiteral("The ACME Co")));
        add(1, companyOnly(QStringLiteral("Acme Tools")));
        add(1, person(QStringLiteral("Sanders"), QStringLiteral("Sue"), QStringLiteral("acme")));
        add(1, person(QStringLiteral("Sable"), QStringLiteral("Sam"), QStringLiteral("ACM")));
        add(1, person(QStringLiteral("1st"), QStringLiteral("Ida"), QStringLiteral("Acme East")));
        add(1, person(QStringLiteral("Nobody"), QStringLiteral("Ned")));
        add(2, person(QStringLiteral("White"), QStringLiteral("Will"), QStringLiteral("ACME")));
        clickLetter(18); // S
    }
    AssociatesForm* other() { return view->associatesWindow(); }
};

// The expected order follows the letter positions: "Acme Tools" at 0, "Sanders, Sue" at 18, "Zorn,
// Zoe" at 25 and "1st, Ida" at 26, because a digit belongs to no letter. Sable is absent since
// "ACM" does not contain "ACME", Ned has no company, and Will is in book 2.
TEST_F(Associates, ListsTheCurrentBooksOthersInLetterOrderThenFileOrder) {
    select(QStringLiteral("Smith, John"));
    // Taken after the selection and before the click, so the comparison below covers the search
    // alone.
    const SharedState before = SharedState::of(state);
    const QStringList shownBefore = listed();
    click(QStringLiteral("Command26"));
    ASSERT_NE(other(), nullptr);
    EXPECT_TRUE(other()->isVisible());
    EXPECT_EQ(other()->windowTitle(), QStringLiteral("Other Associates..."));
    EXPECT_EQ(other()->matches(),
              (QStringList{QStringLiteral("Acme Tools"), QStringLiteral("Sanders, Sue"),
                           QStringLiteral("Zorn, Zoe"), QStringLiteral("1st, Ida")}));
    EXPECT_EQ(status(), QStringLiteral("Search Was Successful."));
    EXPECT_EQ(SharedState::of(state), before);
    EXPECT_EQ(listed(), shownBefore);
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

// Within one letter file the names keep the order in which SetUp added them, so "Smith, John"
// comes before "Sanders, Sue". The selected "ACME" entry itself is not listed.
TEST_F(Associates, ACompanyOnlyEntryListsThePeopleOfItsCompany) {
    add(1, companyOnly(QStringLiteral("ACME")));
    clickLetter(0);
    select(QStringLiteral("ACME"));
    click(QStringLiteral("Command26"));
    ASSERT_NE(other(), nullptr);
    EXPECT_EQ(other()->matches(),
              (QStringList{QStringLiteral("Acme Tools"), QStringLiteral("Smith, John"),
                           QStringLiteral("Sanders, Sue"), QStringLiteral("Zorn, Zoe"),
                           QStringLiteral("1st, Ida")}));
}

TEST_F(Associates, NoMatchesSayIt) {
    clickLetter(0);
    select(QStringLiteral("Acme Tools"));
    click(QStringLiteral("Command26"));
    EXPECT_EQ(other(), nullptr); // "ACME TOOLS" is in no other company
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No other associates were found."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("No Associates"));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(status(), QStringLiteral("No Other Associates Found."));
}

// Two ways to have nothing to search for: no entry selected under S, then an entry under N
// (position 13) that has no company. Neither may open the window or show a box.
TEST_F(Associates, NoSelectionOrNoCompanyDoesNotSearch) {
    click(QStringLiteral("Command26"));
    EXPECT_EQ(other(), nullptr);
    EXPECT_EQ(status(), QString());
    clickLetter(13);
    select(QStringLiteral("Nobody, Ned"));
    click(QStringLiteral("Command26"));
    EXPECT_EQ(other(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(list()->isEnabled());
}

// Showing a detail from ANAMES.DAT must not redirect the delete that follows: Smith, John goes
// from SNAMES.DAT, and ANAMES.DAT keeps its bytes.
TEST_F(Associates, ADetailClickThenDeleteActsOnTheEntryShownInItsOwnFile) {
    select(QStringLiteral("Smith, John"));
    click(QStringLiteral("Command26"));
    ASSERT_NE(other(), nullptr);
    other()->showDetail(0); // "Acme Tools", in ANAMES.DAT
    EXPECT_EQ(other()->detail(), books::entryDetail(store, file(QStringLiteral("ANAMES.DAT")),
                                                    QStringLiteral("Acme Tools"))
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(other()->detail().contains(QStringLiteral("Acme Tools")));
    const QByteArray aBefore = bytes(QStringLiteral("ANAMES.DAT"));
    view->deleteEntry(); // answered Yes
    EXPECT_EQ(bytes(QStringLiteral("ANAMES.DAT")), aBefore);
    EXPECT_FALSE(
        store.hasSection(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("Smith, John")));
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Sable, Sam"), QStringLiteral("Sanders, Sue")}));
}

TEST_F(Associates, TheDetailReadsTheBookSearchedAfterTheViewSwitchesBooks) {
    view->clickBook(books::WhitePages);
    clickLetter(22);
    select(QStringLiteral("White, Will"));
    click(QStringLiteral("Command26"));
    EXPECT_EQ(other(), nullptr); // only the current book, the White Pages, is searched
    view->clickBook(books::YellowPages);
    clickLetter(18);
    select(QStringLiteral("Smith, John"));
    click(QStringLiteral("Command26"));
    ASSERT_NE(other(), nullptr);
    view->clickBook(books::WhitePages);
    // Had the detail been read from the White Pages, this entry would be missing there and the
    // text would be a single blank without "acme".
    other()->showDetail(1); // "Sanders, Sue" of the Yellow Pages
    EXPECT_TRUE(other()->detail().contains(QStringLiteral("acme")));
}

// Starts a second search from inside the first one's yield. The second must be refused with a
// message, while the first still finishes with its four matches and leaves the job table idle.
TEST_F(Associates, ASecondWalkThroughAYieldPointIsRefused) {
    select(QStringLiteral("Smith, John"));
    int yields = 0;
    bool listDisabled = false;
    QString refusal;
    view->setYield(
        [&] {
            // Acts on the first yield only, so later ones pass straight through. The status is
            // copied at once because the outer search writes its own when it ends.
            if (++yields > 1)
                return;
            listDisabled = !list()->isEnabled();
            EXPECT_TRUE(core::jobs().isRunning(core::Job::AssociatesWalk));
            view->findAssociates();
            refusal = status();
        },
        0);
    click(QStringLiteral("Command26"));
    EXPECT_TRUE(listDisabled);
    EXPECT_EQ(refusal, QStringLiteral("Please wait: the associates search is still running."));
    ASSERT_NE(other(), nullptr);
    EXPECT_EQ(other()->matches().size(), 4);
    EXPECT_TRUE(core::jobs().idle());
}

// A gate that returns a message stops both commands. No box appears for the delete, so it is
// refused before the user is asked, and the entry is still in its file.
TEST_F(Associates, TheGateRefusesWhileTheBooksAreBusy) {
    select(QStringLiteral("Smith, John"));
    view->setCommandGate([] { return QStringLiteral("Please wait: the import is running."); });
    click(QStringLiteral("Command26"));
    EXPECT_EQ(other(), nullptr);
    EXPECT_EQ(status(), QStringLiteral("Please wait: the import is running."));
    view->deleteEntry();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(
        store.hasSection(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("Smith, John")));
}

} // namespace
