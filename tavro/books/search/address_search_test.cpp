/*
 * Tests the address-book search from the inside out: the lines of one entry, whole runs over small
 * books, the pace of the message loop and the job table, then the window itself. SearchBooks fills
 * the two books, and SearchWindow builds on it with a form that works on the same state and store.
 * The window tests reach the controls by object name and type, so a renamed or retyped control
 * fails here. The job table is shared by the whole process, so a job handle must be gone before a
 * later test needs its job.
 */
#include "books/entries/book_walk.h"
#include "books/entries/walk_test_fixture.h"
#include "books/search/address_search.h"
#include "books/search/search_form.h"
#include "books/search/search_printout.h"
#include "core/job_table.h"
#include "platform/help.h"
#include "testing/recording_printer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using books_testing::companyOnly;
using books_testing::person;
using books_testing::SharedState;
using books_testing::WalkBooks;

// Looks the keys up in searchFields, so the tests hold when the table's order changes. A key must
// be spelled as in the table: an unknown one sets no bit and raises no failure.
books::SearchFieldSet only(std::initializer_list<const char*> keys) {
    books::SearchFieldSet set;
    for (int i = 0; i < books::SearchFieldCount; ++i) {
        for (const char* key : keys) {
            // QLatin1String compares the characters; == on the bare pointers would compare
            // addresses.
            if (QLatin1String(books::searchFields[size_t(i)].key) == QLatin1String(key))
                set.set(size_t(i));
        }
    }
    return set;
}

// The match is a plain substring test. " 555" is found in "212 555 1234" but not in "555 1234",
// where no blank precedes the digits; "555 " is not found in "212 555 ", because trimming takes
// the value's last blank. An empty text matches even an empty value here; it is runSearch that
// turns it away.
TEST(SearchEntry, MatchRuleCases) {
    struct Case {
        const char* text;
        const char* field;
        const char* value;
        bool matches;
    } cases[] = {
        {"smith", "Last", "Smith", true},
        {"smith", "Last", "SMITHERS", true},
        {"smith", "Last", "Blacksmith", true},
        {"smith", "Last", "Smyth", false},
        // The value is trimmed, the text is not.
        {" 555", "Phone", "212 555 1234", true},
        {" 555", "Phone", "555 1234", false},
        {"555 ", "Phone", "  212 555", false},
        {"555 ", "Phone", "212 555 ", false},
        {"2 5", "Phone", " 212 555", true},
        {"", "Phone", "", true},
        {"mäder", "Company", "Mäder AG", true},
        {"MÄDER", "Company", "mäder ag", true},
    };
    for (const Case& c : cases) {
        // The caller upper-cases the text, as searchEntry expects. QString does this for letters
        // beyond ASCII too, so "mäder" and "MÄDER" arrive as the same text.
        const QStringList lines =
            books::searchEntry(1, QStringLiteral("Some, One"), QString::fromUtf8(c.text).toUpper(),
                               only({c.field}), [&](const char* key) {
                                   return QLatin1String(key) == QLatin1String(c.field)
                                              ? QString::fromUtf8(c.value)
                                              : QString();
                               });
        EXPECT_EQ(!lines.isEmpty(), c.matches) << c.text << " in " << c.value;
    }
}

// One entry gives a line per matching field, here Last before Company. The display name " Smith,
// John " loses its outer blanks, and the company value " Smith & Co " comes out as "SMITH & CO"
// after the two tabs.
TEST(SearchEntry, NameFieldsGiveNameOnlyLinesOthersTheValue) {
    const QStringList lines =
        books::searchEntry(2, QStringLiteral(" Smith, John "), QStringLiteral("SMITH"),
                           only({"Last", "Company"}), [](const char* key) {
                               return QLatin1String(key) == QLatin1String("Last")
                                          ? QStringLiteral("Smith")
                                          : QStringLiteral(" Smith & Co ");
                           });
    EXPECT_EQ(lines, (QStringList{QStringLiteral("White: Smith, John"),
                                  QStringLiteral("White: Smith, John\t\tSMITH & CO")}));
}

struct SearchRun {
    QStringList lines;
    books::SearchOutcome outcome;
};

// Only `found` is set. Calling an empty std::function throws, so these runs also need runSearch to
// cope with hooks that were left out.
SearchRun search(WalkBooks& b, const QString& text, books::SearchFieldSet fields,
                 QList<int> inBooks) {
    SearchRun run;
    books::SearchHooks hooks;
    // Lines may arrive in several portions, each with what is new since the last call, so they are
    // appended.
    hooks.found = [&](const QStringList& l) { run.lines += l; };
    run.outcome = books::runSearch(b.store, b.state.folders.program,
                                   books::SearchRequest{text, fields, inBooks}, hooks);
    return run;
}

// Each entry holds "oak" in just one place: Adams in the first name, the others in the company.
// Zeller is added before Adams, so that the result order shows the walk's letter order and not the
// order of adding.
class SearchBooks : public ::testing::Test {
protected:
    WalkBooks b;
    void SetUp() override {
        b.add(1,
              person(QStringLiteral("Zeller"), QStringLiteral("Ann"), QStringLiteral("Oak Ltd")));
        b.add(1, person(QStringLiteral("Adams"), QStringLiteral("Oakley")));
        b.add(1, companyOnly(QStringLiteral("1st Oak Builders")));
        b.add(2, person(QStringLiteral("Baker"), QStringLiteral("Bob"), QStringLiteral("OAK")));
    }
};

// Adams comes first with a line without a value, since a first name is a name field; the company
// that begins with a digit comes after Z.
TEST_F(SearchBooks, FieldChoicesAndLetterOrder) {
    books::SearchFieldSet all;
    all.set();
    EXPECT_EQ(search(b, QStringLiteral("oak"), all, {1}).lines,
              (QStringList{QStringLiteral("Yellow: Adams, Oakley"),
                           QStringLiteral("Yellow: Zeller, Ann\t\tOAK LTD"),
                           QStringLiteral("Yellow: 1st Oak Builders\t\t1ST OAK BUILDERS")}));
    EXPECT_EQ(search(b, QStringLiteral("oak"), only({"First"}), {1}).lines,
              QStringList{QStringLiteral("Yellow: Adams, Oakley")});
    EXPECT_TRUE(search(b, QStringLiteral("oak"), books::SearchFieldSet(), {1}).lines.isEmpty());
    // Even with all fields checked an empty text gives nothing; without that rule it would match
    // each field tested.
    EXPECT_TRUE(search(b, QString(), all, {1}).lines.isEmpty());
}

TEST_F(SearchBooks, BothBooksYellowFirstAndNothingOfTheSharedStateChanges) {
    // Values that a walk on the shared state would disturb: the search begins with book 1 while
    // book 2 is current.
    b.state.CurrentBook = books::WhitePages;
    b.state.SavedBook = 1;
    const SharedState before = SharedState::of(b.state);
    const SearchRun run = search(b, QStringLiteral("oak"), only({"Company"}), {1, 2});
    EXPECT_EQ(run.lines,
              (QStringList{QStringLiteral("Yellow: Zeller, Ann\t\tOAK LTD"),
                           QStringLiteral("Yellow: 1st Oak Builders\t\t1ST OAK BUILDERS"),
                           QStringLiteral("White: Baker, Bob\t\tOAK")}));
    EXPECT_EQ(SharedState::of(b.state), before);
}

// Letter files count from 0 for A, so 12 is M and the error must name MNAMES.DAB. Baker is still
// found, which shows that one unreadable file does not end the walk.
TEST_F(SearchBooks, MissingLetterFilesAreSkippedInSilenceUnreadableOnesReported) {
    EXPECT_TRUE(search(b, QStringLiteral("oak"), only({"Company"}), {2}).outcome.errors.isEmpty());
    // A folder where a letter file belongs cannot be read.
    QDir().mkpath(b.letterFile(12, 2));
    const SearchRun run = search(b, QStringLiteral("oak"), only({"Company"}), {2});
    EXPECT_EQ(run.lines, QStringList{QStringLiteral("White: Baker, Bob\t\tOAK")});
    // ASSERT leaves the test here if the list is empty; first() below needs an element.
    ASSERT_EQ(run.outcome.errors.size(), 1);
    EXPECT_TRUE(run.outcome.errors.first().contains(QStringLiteral("MNAMES.DAB")));
}

TEST(WalkPace, YieldsByTimeNotPerEntry) {
    int yields = 0;
    books::WalkPace pace([&] { ++yields; }, 10);
    for (int i = 0; i < 1000; ++i)
        pace.step();
    EXPECT_LE(yields, 1); // a thousand quick steps take far less than 10 ms
    int everyStep = 0;
    // An interval of 0 takes time out of the matter and yields after each step, so the count is
    // exact. The close-box test below uses the same setting to get a yield at a known point.
    books::WalkPace every([&] { ++everyStep; }, 0);
    every.step();
    every.step();
    EXPECT_EQ(everyStep, 2);
}

// A handle holds its job for as long as it lives: the inner block ends both handles, and the table
// is idle again. The refused handle tests false and leaves the first job running.
TEST(BookWalks, OneWalkAtATime) {
    EXPECT_TRUE(core::jobs().idle());
    {
        const core::JobHandle first =
            core::jobs().start(core::Job::SearchWalk, QStringLiteral("the search"));
        EXPECT_TRUE(first);
        const core::JobHandle second =
            core::jobs().start(core::Job::ExportWalk, QStringLiteral("the export"));
        EXPECT_FALSE(second);
        EXPECT_TRUE(core::jobs().isRunning(core::Job::SearchWalk));
        // The refusal names the job that runs ("the search"), not the one that was turned away.
        EXPECT_EQ(second.refusal(), QStringLiteral("Please wait: the search is still running."));
    }
    EXPECT_TRUE(core::jobs().idle());
}

// The search window, through its controls.
class SearchWindow : public SearchBooks {
protected:
    testing_support::MessageBoxes boxes;
    // The form keeps references to the state and store in `b`. As a member of the derived class it
    // is destroyed before `b`, which is the order it needs.
    std::unique_ptr<SearchForm> form;
    QString status;
    int closings = 0;

    // The books are filled first, and the signals are connected before the window is shown.
    void SetUp() override {
        SearchBooks::SetUp();
        form = std::make_unique<SearchForm>(b.state, b.store);
        QObject::connect(form.get(), &SearchForm::statusChanged,
                         [this](const QString& t) { status = t; });
        QObject::connect(form.get(), &SearchForm::closed, [this] { ++closings; });
        form->showWindow();
    }
    // EXPECT is used because ASSERT works only in functions that return void.
    template <typename T> T* control(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void type(const QString& text) { control<QLineEdit>("Text1")->setText(text); }
    // click() emits clicked, to which the window's slots are connected; setChecked would not.
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
};

TEST_F(SearchWindow, LoadChecksEveryFieldAndAllTogglesThemButNotBothBooks) {
    for (const books::SearchField& f : books::searchFields)
        EXPECT_TRUE(control<QCheckBox>(f.checkBox)->isChecked()) << f.checkBox;
    control<QCheckBox>("Check1")->setChecked(true);
    // After loading, "All" is checked, so this click unchecks it and the field boxes with it.
    click("Check11");
    for (const books::SearchField& f : books::searchFields)
        EXPECT_FALSE(control<QCheckBox>(f.checkBox)->isChecked()) << f.checkBox;
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    type(QStringLiteral("oak"));
    click("Command1");
    EXPECT_TRUE(form->resultLines().isEmpty()); // no field checked
}

TEST_F(SearchWindow, PlainSearchAfterBothBooksStaysOnTheBookShownAndAppends) {
    b.state.CurrentBook = books::WhitePages;
    const SharedState before = SharedState::of(b.state);
    type(QStringLiteral("oak"));
    control<QCheckBox>("Check1")->setChecked(true);
    click("Command1");
    // Three lines from book 1 and one from book 2. The second search adds its single line at index
    // 4, as the list is not cleared between searches.
    EXPECT_EQ(form->resultLines().size(), 4);
    control<QCheckBox>("Check1")->setChecked(false);
    click("Command1");
    EXPECT_EQ(form->resultLines().mid(4), QStringList{QStringLiteral("White: Baker, Bob\t\tOAK")});
    EXPECT_EQ(SharedState::of(b.state), before);
    click("Command2");
    EXPECT_TRUE(form->resultLines().isEmpty());
}

// The yield hook plays the user during the search: it asks for a second search, then closes the
// window, all while the first call of search() is still on the stack.
TEST_F(SearchWindow, TheCloseBoxStopsARunningSearchWithNothingMoreListedOrChanged) {
    b.state.SavedBook = 2;
    const SharedState before = SharedState::of(b.state);
    int yields = 0;
    bool secondRefused = false;
    form->setYield(
        [&] {
            if (++yields == 1) {
                EXPECT_TRUE(form->searching());
                EXPECT_TRUE(core::jobs().isRunning(core::Job::SearchWalk));
                // A second search through the yield point is refused, not run inside this one.
                form->search();
                // Compared inside the yield, because the refusal text is that of a running search
                // and the job is free again once the click returns.
                secondRefused = status == core::jobs().refusalBy(core::Job::SearchWalk);
                form->close(); // the close box
            }
        },
        0);
    type(QStringLiteral("oak"));
    control<QCheckBox>("Check1")->setChecked(true);
    click("Command1");
    // One yield only: the stop request was seen right after the first entry.
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(secondRefused);
    EXPECT_FALSE(form->searching());
    EXPECT_TRUE(core::jobs().idle());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(form->resultLines().isEmpty());
    EXPECT_EQ(SharedState::of(b.state), before);

    // Shown again it starts afresh, and a new search is not stopped by the old request.
    form->setYield([] {}, 0);
    form->showWindow();
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    type(QStringLiteral("oak"));
    click("Command1");
    // The three lines of book 1. With a stop request left over, the search would have ended at its
    // first yield.
    EXPECT_EQ(form->resultLines().size(), 3);
}

TEST_F(SearchWindow, PrintsTheHeadingTwoEmptyLinesAndTheList) {
    testing_support::ClockAt clock(
        platform::CivilDateTime{platform::CivilDate{1995, 7, 2}, 9, 0, 0});
    auto printer = std::make_shared<testing_support::RecordingPrinter>();
    // The same recorder is handed out at each print, so its records add up until they are cleared.
    form->setPrinter([&] { return printer; });
    form->setToday([] { return platform::CivilDate{1995, 7, 2}; });
    click("Command4");
    // A record gives page, x, y, font size and text. The two empty lines do not show up among the
    // texts.
    EXPECT_EQ(printer->texts(),
              QStringList{QStringLiteral("p1 0.000 0.000 14.5 Tavelin: Search Results          "
                                         "Sunday, July 2, 1995")});
    EXPECT_EQ(printer->count(testing_support::PrintRecord::Kind::End), 1);

    printer->records.clear();
    type(QStringLiteral("oak"));
    click("Command1");
    // The positions fit lines of 1.2 times the font size, in inches: 14.5 x 1.2 / 72 = 0.2417, and
    // three such lines put the first result at 0.725. At 11.5 points a line adds 0.1917, which
    // gives 0.917 and 1.108.
    click("Command4");
    // Two empty lines of 14.5 points under the heading; the tabs move to the next tab stop.
    EXPECT_EQ(printer->texts(),
              (QStringList{
                  QStringLiteral("p1 0.000 0.000 14.5 Tavelin: Search Results          "
                                 "Sunday, July 2, 1995"),
                  QStringLiteral("p1 0.000 0.725 11.5 Yellow: Adams, Oakley"),
                  QStringLiteral("p1 0.000 0.917 11.5 Yellow: Zeller, Ann"),
                  QStringLiteral("p1 3.067 0.917 11.5 OAK LTD"),
                  QStringLiteral("p1 0.000 1.108 11.5 Yellow: 1st Oak Builders"),
                  QStringLiteral("p1 3.833 1.108 11.5 1ST OAK BUILDERS"),
              }));
}

TEST_F(SearchWindow, PrintIsRefusedWhileAnotherJobPrints) {
    auto printer = std::make_shared<testing_support::RecordingPrinter>();
    form->setPrinter([&] { return printer; });
    // The handle needs a name: a temporary would give the job back at the end of the statement,
    // and the print would go ahead.
    const core::JobHandle other =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    click("Command4");
    EXPECT_TRUE(printer->records.empty());
    EXPECT_TRUE(status.contains(QStringLiteral("the complete report")));
}

} // namespace

namespace {

// The event sent to Text1 stands for the click in help mode. It reaches the form through the
// filter that the button installed on the application.
TEST_F(SearchWindow, TheHelpButtonOpensTheWindowsTopicAtTheNextClick) {
    std::vector<platform::HelpRequest> asked;
    platform::setHelpHandler([&](const platform::HelpRequest& r) { asked.push_back(r); });
    click("ToolButton1");
    QWidget* text = control<QLineEdit>("Text1");
    QHelpEvent help(QEvent::WhatsThis, QPoint(2, 2), text->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(text, &help);
    // The handler refers to the local `asked`, so it is taken away before an ASSERT can leave the
    // test.
    platform::setHelpHandler({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].file, b.state.helpFile());
    EXPECT_EQ(asked[0].command, platform::HelpCommand::Context);
    EXPECT_GT(asked[0].context, 0);
}

} // namespace
