// The print commands and the print style dialog Form6: requests, choices, the close box,
// merge printing's small dialog, refusals while a job runs, cancel, and the user's messages.

#include "books/printing/print_commands.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using books::JobResult;
using books::PrintStyle;
using Choice = PrintStyleDialog::BookChoice;
using testing_support::PrintRecord;

namespace {

// `commands` is declared last and so destroyed first, while the members its callbacks use still
// exist.
struct PrintCommandsTest : PrintFixture {
    testing_support::MessageBoxes boxes;
    QList<int> merged;
    QList<double> listSizes;
    books::ListFont list;
    QString selected;
    std::unique_ptr<PrintCommands> commands;

    PrintCommandsTest() {
        PrintCommands::Wiring w;
        w.printer = [this] {
            // A shared pointer with an empty owner: it points at the fixture's printer but never
            // deletes it.
            return std::shared_ptr<platform::Printer>(std::shared_ptr<void>(), &printer);
        };
        w.setStatus = env.setStatus;
        w.showPrinterIcon = env.showPrinterIcon;
        // Hands out the current `list`, so a size lowered by one listing is what the next one
        // starts from.
        w.listFont = [this] { return list; };
        // Stores the size as the real list would and also logs each call, so a test can count
        // them.
        w.setListFontSize = [this](double size) {
            list.size = size;
            listSizes.append(size);
        };
        w.selectedEntry = [this] { return selected; };
        w.yield = env.yield;
        w.today = [] { return platform::CivilDate{2026, 12, 27}; };
        w.mergePrint = [this](int book) { merged.append(book); };
        commands = std::make_unique<PrintCommands>(state, store, w);
        // One entry in each book, with names that tell which book a text came from.
        add(1, person("Yellow", "Yves"));
        add(2, person("White", "Walter"));
    }

    PrintStyleDialog* form() { return commands->dialog(); }
    // Looks a control up by its object name; the name must exist on the form, since a miss gives a
    // null pointer.
    template <typename T> T* control(const char* name) {
        return form()->findChild<T*>(QString::fromLatin1(name));
    }
    void clickPrint() { control<QPushButton>("Command1")->click(); }
    // Counts documents begun, so an aborted one counts too.
    int documents() const { return printer.count(PrintRecord::Kind::Begin); }
};

TEST_F(PrintCommandsTest, Form6AsItFirstOpens) {
    commands->requestReport();
    EXPECT_TRUE(state.ReportPrintRequested);
    PrintStyleDialog* d = form();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->objectName(), "Form6");
    EXPECT_EQ(d->windowTitle(), "Print");
    EXPECT_EQ(d->sizeTwips(), QSize(5445, 2775));
    // No book is preselected, so printing at once prints nothing.
    EXPECT_EQ(d->bookChoice(), Choice::None);
    EXPECT_EQ(d->style(), PrintStyle::Normal);
    const std::pair<const char*, const char*> captions[] = {{"Option1", "Yellow Pages Only"},
                                                            {"Option2", "White Pages Only"},
                                                            {"Option3", "Both"},
                                                            {"Option4", "Normal; 8.5\" X 11\""},
                                                            {"Option5", "Pocket; 5.5\" X 8.0\""},
                                                            {"Option6", "Mini; 3.2\" X 5.0\""}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(control<QRadioButton>(name)->text(), caption) << name;
    EXPECT_TRUE(control<QPushButton>("Command1")->isDefault());
    EXPECT_EQ(control<QPushButton>("Command2")->text(), "&Cancel");
    // The tip fits its box, whatever the desktop's font.
    const auto* tip = control<QLabel>("Label1_0");
    EXPECT_LE(tip->heightForWidth(tip->width()), tip->height());
}

TEST_F(PrintCommandsTest, TheCloseBoxCancelsTheRequests) {
    commands->requestListing();
    form()->setBookChoice(Choice::YellowPages);
    // Closing the window has to do what the cancel button does: clear the requests and unload the
    // form.
    form()->close();
    EXPECT_FALSE(state.ListingPrintRequested);
    EXPECT_FALSE(form()->isLoaded());

    // The next report prints only the report, and the dialog starts afresh.
    commands->requestReport();
    EXPECT_EQ(form()->bookChoice(), Choice::None);
    form()->setBookChoice(Choice::YellowPages);
    clickPrint();
    ASSERT_EQ(commands->lastOutcomes().size(), 1);
    EXPECT_TRUE(printer.plainText().contains("Complete Report"));
    // A listing request that outlived the close box would print here together with the report.
    EXPECT_FALSE(printer.plainText().contains("Phone/Fax Listing"));
}

TEST_F(PrintCommandsTest, ChoicesAreTakenBeforeTheListingUnloadsTheDialog) {
    // Both requests are pending on one dialog, so a single click runs two jobs, the listing first.
    commands->requestListing();
    commands->requestReport();
    form()->setBookChoice(Choice::WhitePages);
    // Pocket is not the default, so it shows up in the output only if the choice outlives the
    // unloading.
    form()->setStyle(PrintStyle::Pocket);
    clickPrint();
    ASSERT_EQ(commands->lastOutcomes().size(), 2);
    EXPECT_EQ(documents(), 2);
    EXPECT_EQ(textsWith("White Pages").size(), 2);
    EXPECT_EQ(textsWith("Yellow Pages").size(), 0);
    // The fourth field of a record is its font size.
    EXPECT_EQ(textsWith("Phone/Fax Listing").first().section(' ', 3, 3), "6"); // Pocket: 6 points
    EXPECT_FALSE(form()->isLoaded());
    EXPECT_FALSE(state.ListingPrintRequested || state.ReportPrintRequested);
}

TEST_F(PrintCommandsTest, BothBooksAreTwoJobsAndTheBookStays) {
    // Starts on book 2 while the jobs go through 1 and then 2, so a job that switched books
    // without going back would be noticed.
    state.CurrentBook = 2;
    commands->requestReport();
    form()->setBookChoice(Choice::Both);
    form()->setStyle(PrintStyle::Pocket);
    clickPrint();
    EXPECT_EQ(documents(), 2);
    const QStringList headers = textsWith("Complete Report:");
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers[0].contains("Yellow Pages"));
    EXPECT_TRUE(headers[1].contains("White Pages"));
    EXPECT_EQ(state.CurrentBook, 2);
    EXPECT_EQ(state.SavedBook, 2);
}

TEST_F(PrintCommandsTest, MergePrintingUsesTheSmallDialogAndKeepsItLoaded) {
    commands->requestMergePrint();
    // The small size holds only while the merge request is open; after the print the form has a
    // third size, neither this one nor that of its first opening.
    EXPECT_EQ(form()->sizeTwips(), QSize(3450, 1815));
    EXPECT_TRUE(state.MergePrintRequested);
    form()->setBookChoice(Choice::Both);
    clickPrint();
    EXPECT_EQ(merged, (QList<int>{1, 2}));
    EXPECT_FALSE(state.MergePrintRequested);
    EXPECT_FALSE(form()->isVisible());
    // The merge branch does not unload the dialog, unlike listings and reports.
    EXPECT_TRUE(form()->isLoaded());
    EXPECT_EQ(form()->sizeTwips(), QSize(5165, 3180));

    commands->requestReport();
    // Still loaded, the form opens for the report with the size and book choice left from the
    // merge print.
    EXPECT_EQ(form()->sizeTwips(), QSize(5165, 3180));
    EXPECT_EQ(form()->bookChoice(), Choice::Both);
}

TEST_F(PrintCommandsTest, NoBookChosenPrintsNothing) {
    state.CurrentBook = 1;
    commands->requestListing();
    clickPrint();
    EXPECT_EQ(documents(), 0);
    // The request is used up although nothing printed, so it cannot join a later print.
    EXPECT_FALSE(state.ListingPrintRequested);
    // Hidden but not unloaded, as unloading depends on at least one chosen book.
    EXPECT_TRUE(form()->isLoaded());
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(state.CurrentBook, 1);
}

TEST_F(PrintCommandsTest, CommandsAtAYieldPointAreRefused) {
    selected = "Yellow, Yves";
    bool tried = false;
    onYield = [&] {
        // The job yields many times; trying only once keeps the number of refusals at three, one
        // for each command below.
        if (tried)
            return;
        tried = true;
        EXPECT_TRUE(core::jobs().isRunning(core::Job::PrintJob));
        commands->requestListing();
        commands->printCurrentEntry(); // Ctrl+Y during the report
        commands->requestMergePrint();
    };
    commands->requestReport();
    form()->setBookChoice(Choice::YellowPages);
    clickPrint();
    ASSERT_TRUE(tried);
    // The refusal comes before the flag is set, so no request is left behind to print later.
    EXPECT_FALSE(state.ListingPrintRequested);
    EXPECT_FALSE(state.MergePrintRequested);
    EXPECT_EQ(documents(), 1);
    EXPECT_TRUE(textsWith("Yellow, Yves").isEmpty()) << "no entry mixed into the report";
    // The text names the job that is running, not the one refused.
    EXPECT_EQ(statuses.filter("Not printed: the complete report is still printing").size(), 3);
    EXPECT_FALSE(core::jobs().isRunning(core::Job::PrintJob));
}

TEST_F(PrintCommandsTest, TheIconCancelsTheJobAndTheRestOfThePrint) {
    onYield = [&] {
        // Clicks only while no cancel is pending, as the job can yield again before it stops.
        if (!state.PrintCancelled)
            commands->clickPrinterIcon();
    };
    commands->requestReport();
    form()->setBookChoice(Choice::Both);
    clickPrint();
    // Both books were chosen, but the second never starts, so there is one outcome and not two.
    ASSERT_EQ(commands->lastOutcomes().size(), 1);
    EXPECT_EQ(commands->lastOutcomes().first().result, JobResult::Cancelled);
    EXPECT_TRUE(statuses.contains("Print Job Canceled"));
    // The cancel text is passing; the status line ends on its usual text.
    EXPECT_EQ(statuses.last(), "Tavelin");
    EXPECT_EQ(state.PrintCancelled, 0);
    // With no job running the icon does nothing.
    commands->clickPrinterIcon();
    EXPECT_EQ(state.PrintCancelled, 0);
}

TEST_F(PrintCommandsTest, ExitAtAYieldPointAbortsTheDocument) {
    bool ended = false;
    onYield = [&] {
        // cancelRunning returns true when there was a job to stop, which also ends the attempts.
        if (!ended)
            ended = core::jobs().cancelRunning();
    };
    commands->requestReport();
    form()->setBookChoice(Choice::YellowPages);
    clickPrint();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(printer.table().contains("abort"));
    EXPECT_FALSE(core::jobs().isRunning(core::Job::PrintJob));
    // With the job gone from the table there is nothing left to cancel, so the same call now
    // returns false.
    EXPECT_FALSE(core::jobs().cancelRunning());
}

TEST_F(PrintCommandsTest, APrinterFailureIsOneMessageForTheCommand) {
    printer.failNextDocument = "The printer \"Laser\" did not accept the document.";
    commands->requestReport();
    form()->setBookChoice(Choice::YellowPages);
    clickPrint();
    // The job itself opens no box; its message reaches the user once, through the command.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The printer \"Laser\" did not accept the document.");
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
}

TEST_F(PrintCommandsTest, PrintCurrentEntryAndTheListFont) {
    selected = "Yellow, Yves";
    // The entry's letter file is made current first, as the command passes on only the selected
    // name.
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 24, 1));
    commands->printCurrentEntry();
    ASSERT_EQ(commands->lastOutcomes().size(), 1);
    EXPECT_EQ(commands->lastOutcomes().first().result, JobResult::Printed);
    EXPECT_EQ(textsWith("Yellow, Yves").size(), 1);
    // An outcome without messages opens no box.
    EXPECT_TRUE(boxes.shown.empty());

    list.size = 14;
    commands->requestListing();
    form()->setBookChoice(Choice::YellowPages);
    clickPrint();
    // Called once, with the lowered size: 14 points became 12.
    EXPECT_EQ(listSizes, QList<double>{12});
}

} // namespace
