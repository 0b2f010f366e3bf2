// Faxing the selected entry through a recording fax link: the commands handed to the link, the
// three answers, the cover sheet, the messages of a missing or failing fax program, and the
// default printer, which no path changes.

#include "books/correspondence/fax_command.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"
#include "platform/fax_link.h"
#include "testing/recording_fax_link.h"

#include <gtest/gtest.h>

using Outcome = FaxEntryCommand::Outcome;
using platform::Answer;

namespace {

// The default device differs from the Winfax entry, so a command that switched the default printer
// would change this text and be noticed.
const QByteArray winIni = "[windows]\r\ndevice=HP LaserJet 4,HPPCL5E,LPT1:\r\n"
                          "[PrinterPorts]\r\nWinfax=WINFAX,FAX:,15,45\r\n"
                          "[Winfax]\r\nEXEPath=C:\\WINFAX\\\r\n";

// A test sets the answer, the selection, the document result or a failure of the link, then calls
// fax(). The link, the boxes and the counters outlive that call and keep collecting, so a test
// that faxes more than once has to clear them or look at the last item.
struct FaxFixture : PrintFixture {
    testing_support::MessageBoxes boxes;
    std::shared_ptr<testing_support::RecordingFaxLink> link =
        std::make_shared<testing_support::RecordingFaxLink>();
    Answer faxAnswer = Answer::Yes;
    QString selected = "Smith, John";
    books::JobResult documentResult = books::JobResult::Printed;
    std::vector<platform::Printer*> documentPrinters;
    int beeps = 0, raises = 0;

    FaxFixture() {
        dirs.write(state.winIniFile(), winIni);
        add(1, person("Smith", "John"));
        // The 18 matches S counted from A as 0, just as the tests below use 9 for Jones and 14 for
        // O"Brien. The current letter file must be the one that holds the selected name, or the
        // command would read its fields from the wrong file.
        books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
        // Only the question titled "Fax?" gets the test's answer; warnings are closed with Ok.
        boxes.answer = [this](const platform::MessageBoxRequest& r) {
            return r.title == "Fax?" ? faxAnswer : Answer::Ok;
        };
    }

    Outcome fax() {
        FaxEntryCommand::Wiring w;
        // Reads the member at call time, so a test may put a new link in place between two faxes.
        w.link = [this] { return link; };
        w.selectedEntry = [this] { return selected; };
        w.listFont = [] { return books::ListFont{"Times New Roman", 10, Qt::black}; };
        w.printDocument = [this](platform::Printer& p) {
            documentPrinters.push_back(&p);
            // Pages are made only for Printed. For the other results the printer stays untouched,
            // so the command has just the returned value to go by.
            if (documentResult == books::JobResult::Printed) {
                p.print("Dear John,");
                p.endDoc();
            }
            return documentResult;
        };
        w.setStatus = [this](const QString& s) { statuses.append(s); };
        w.beep = [this] { ++beeps; };
        w.raiseMainWindow = [this] { ++raises; };
        return FaxEntryCommand(state, store, w).faxSelectedEntry();
    }

    QStringList boxTexts() const {
        QStringList t;
        for (const auto& b : boxes.shown)
            t.append(b.text);
        return t;
    }
    // Compares the whole file, so a change to any section would fail, not only one to the device
    // line.
    void expectDefaultPrinterUnchanged() {
        EXPECT_EQ(testing_support::TempFolders::read(state.winIniFile()), winIni);
    }
};

// The title, the company and the number are those that person() gives an entry; the title and both
// names arrive joined in one quoted field.
const QString recipient = R"(recipient("555-0103",,,"Mr. John Smith","Acme",""))";
const QString resolution = R"(resolution("high"))";

TEST_F(FaxFixture, YesFaxesTheScrivletDocument) {
    EXPECT_EQ(fax(), Outcome::Sent);
    // The full list fixes the order: the target is set up before the link opens, both pokes
    // precede send, and close comes last. There is no "start" because the link reports the fax
    // program as running.
    EXPECT_EQ(link->calls,
              (QStringList{"running?", "target WINFAX,FAX:", "open", "poke " + recipient,
                           "poke " + resolution, "send", "close"}));
    ASSERT_EQ(documentPrinters.size(), 1u);
    EXPECT_EQ(documentPrinters[0], &link->target) << "the document prints on the fax target";
    ASSERT_EQ(link->sent.size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Fax Scrivlet's contents? If NO, you must specify attachments.");
    EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
    EXPECT_EQ(raises, 1);
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, NoSendsTheCoverSheetAfterTheSendScreen) {
    faxAnswer = Answer::No;
    EXPECT_EQ(fax(), Outcome::Sent);
    // The send screen command is the third poke, after the two that each opened fax gets.
    EXPECT_EQ(link->pokes(), (QStringList{recipient, resolution, R"(showsendscreen("1"))"}));
    EXPECT_TRUE(documentPrinters.empty());
    ASSERT_EQ(link->sent.size(), 1u);
    // The size is the 16 that printCoverSheet sets, not the 10 of the list font, from which only
    // the name is taken. Lines lie 0.267 inches apart, which is 1.2 times 16 points (16 / 72 =
    // 0.222).
    EXPECT_EQ(link->target.table(), (QStringList{
                                        "begin",
                                        "p1 0.000 0.000 16 Times New Roman Mr. John Smith",
                                        "p1 0.000 0.267 16 Times New Roman Acme",
                                        "p1 0.000 0.533 16 Times New Roman Fax Number: 555-0103",
                                        "end",
                                    }));
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, CancelPrintsNothing) {
    faxAnswer = Answer::Cancel;
    EXPECT_EQ(fax(), Outcome::Cancelled);
    // The question comes after the recipient and the resolution were poked, so even a cancelled
    // fax leaves these two.
    EXPECT_EQ(link->pokes(), (QStringList{recipient, resolution}));
    EXPECT_TRUE(link->target.records.empty());
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(link->calls.last(), "close");
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, NoTitleNoLeadingBlank) {
    books::Entry e = person("Jones", "Ann");
    e.Title.clear();
    add(1, e);
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 9, 1));
    selected = "Jones, Ann";
    faxAnswer = Answer::No;
    fax();
    EXPECT_EQ(link->pokes().at(0), R"(recipient("555-0103",,,"Ann Jones","Acme",""))");
    EXPECT_EQ(link->target.texts().at(0), "p1 0.000 0.000 16 Times New Roman Ann Jones");
}

TEST_F(FaxFixture, QuotesInNameAndCompanyCannotEndTheCommand) {
    books::Entry e = person("O\"Brien", "Jo \"Ace\"");
    // The raw string ends at its first bracket followed by a quote, so the company ends in "1. Put
    // into the command with single quotes, it would close the recipient and begin a second
    // command.
    e.Company = R"(Acme"),showsendscreen("1)";
    add(1, e);
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 14, 1));
    selected = e.displayName();
    faxAnswer = Answer::Yes;
    EXPECT_EQ(fax(), Outcome::Sent);
    const QString poked = link->pokes().at(0);
    // Each quote inside a field is doubled, while the quotes around the fields stay single.
    EXPECT_EQ(
        poked.toStdString(),
        R"x(recipient("555-0103",,,"Mr. Jo ""Ace"" O""Brien","Acme""),showsendscreen(""1",""))x");
    // Read back, it is still one recipient with the name and the company as they stand.
    platform::FaxJob job;
    ASSERT_TRUE(platform::applyFaxCommand(job, poked));
    EXPECT_EQ(job.name, R"(Mr. Jo "Ace" O"Brien)");
    EXPECT_EQ(job.company, e.Company);
    // Still false, which shows that the command name inside the company was read as text.
    EXPECT_FALSE(job.sendScreen);
}

TEST_F(FaxFixture, APrintThatWasCancelledOrFailedIsNotSent) {
    documentResult = books::JobResult::Cancelled;
    EXPECT_EQ(fax(), Outcome::Cancelled);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(boxes.shown.size(), 1u) << "only the question";
    expectDefaultPrinterUnchanged();

    documentResult = books::JobResult::Failed;
    // Only the calls are cleared. The boxes go on collecting, which is why the checks below read
    // the last one.
    link->calls.clear();
    EXPECT_EQ(fax(), Outcome::PrintFailed);
    EXPECT_FALSE(link->calls.contains("send"));
    EXPECT_EQ(link->calls.last(), "close");
    EXPECT_TRUE(boxes.shown.back().text.startsWith("The fax was not sent"));
    expectDefaultPrinterUnchanged();

    // The cover sheet on a failing target.
    faxAnswer = Answer::No;
    // Here the failure comes from the printer itself: printCoverSheet returns false, and the
    // command takes the text from the printer's messages.
    link->target.failNextDocument = "The PDF file could not be written.";
    link->calls.clear();
    EXPECT_EQ(fax(), Outcome::PrintFailed);
    EXPECT_FALSE(link->calls.contains("send"));
    EXPECT_TRUE(boxes.shown.back().text.contains("The PDF file could not be written."));
}

TEST_F(FaxFixture, ALinkFailureNamesTheReasonAndPrintsNothing) {
    link->failOpen = "The fax program \"sendfax\" was not found.";
    EXPECT_EQ(fax(), Outcome::LinkFailed);
    // No poke follows the failed open, yet close is still called.
    EXPECT_EQ(link->calls, (QStringList{"running?", "target WINFAX,FAX:", "open", "close"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("\"sendfax\" was not found"));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(link->target.records.empty());
    EXPECT_TRUE(documentPrinters.empty());
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, ARefusedFaxNamesTheReason) {
    link->failSend = "sendfax refused the fax: Unable to connect to server";
    EXPECT_EQ(fax(), Outcome::SendFailed);
    // The first box is the question, the second the warning about the refused fax.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "The fax was not sent.\r\rsendfax refused the fax: Unable to connect to server");
    EXPECT_EQ(boxes.shown[1].title, "WinFax");
    EXPECT_EQ(link->calls.last(), "close");
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, TheFaxProgramMissingAndNotSetUp) {
    struct Case {
        const char* what;
        QByteArray ini;
        QStringList boxes;
        Outcome outcome;
        int beeps;
        // The expected first calls on the link, joined by "|".
        QString firstCalls;
    };
    const QString running = "Please ensure that WinFax Pro is running; it was not properly setup "
                            "in your WIN.INI";
    // The folder and the PrinterPorts entry are varied apart from each other. A missing folder
    // costs a beep and a warning but does not stop the fax; a missing entry does, even when the
    // program was started. The entry in the second case has a single comma and is therefore used
    // whole.
    const Case cases[] = {
        {"no folder, no entry",
         "[windows]\r\ndevice=HP,HPPCL,LPT1:\r\n",
         {running, "Error retrieving WinFax information."},
         Outcome::NotSetUp,
         1,
         "running?"},
        {"no folder, an entry",
         "[PrinterPorts]\r\nWinfax=WINFAX,FAX:\r\n",
         {running, "Fax Scrivlet's contents? If NO, you must specify attachments."},
         Outcome::Sent,
         1,
         "running?|target WINFAX,FAX:"},
        {"a folder, no entry",
         "[Winfax]\r\nEXEPath=/opt/hylafax/bin/\r\n",
         {"Error retrieving WinFax information."},
         Outcome::NotSetUp,
         0,
         "running?|start /opt/hylafax/bin/"},
    };
    for (const Case& c : cases) {
        dirs.write(state.winIniFile(), c.ini);
        // The file was rewritten directly, so values the store read in an earlier case must be
        // dropped.
        store.clearCache();
        link = std::make_shared<testing_support::RecordingFaxLink>();
        link->running = false;
        boxes.shown.clear();
        beeps = 0;
        EXPECT_EQ(fax(), c.outcome) << c.what;
        EXPECT_EQ(boxTexts(), c.boxes) << c.what;
        EXPECT_EQ(beeps, c.beeps) << c.what;
        // One separator more than none means two calls: "running?|start /opt/hylafax/bin/" holds
        // one "|", so the first two calls are compared.
        EXPECT_EQ(link->calls.mid(0, c.firstCalls.count('|') + 1).join('|'), c.firstCalls)
            << c.what;
        EXPECT_EQ(testing_support::TempFolders::read(state.winIniFile()), c.ini) << c.what;
        if (c.outcome == Outcome::NotSetUp) {
            EXPECT_FALSE(link->calls.contains("open")) << c.what;
        }
    }
    // The boxes are those of the last case, whose only warning was given without a title, so this
    // checks the title that stands in for an empty one.
    EXPECT_EQ(boxes.shown[0].title, "Tavelin");
}

TEST_F(FaxFixture, ATargetThatCannotBeSetUp) {
    link->failTarget = "No folder for the fax pages could be made.";
    EXPECT_EQ(fax(), Outcome::NotSetUp);
    EXPECT_EQ(boxTexts(), QStringList{"Error setting up WinFax driver."});
    // The target is set up before the link is opened, so a failure there leaves nothing to close.
    EXPECT_FALSE(link->calls.contains("open"));
    expectDefaultPrinterUnchanged();
}

TEST_F(FaxFixture, RefusedWhileAPrintJobRuns) {
    // The handle must stay in a named variable; a temporary would release the job before fax()
    // runs.
    const core::JobHandle other =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    EXPECT_EQ(fax(), Outcome::Refused);
    // Not even "running?" is recorded, because the job is refused before the command asks for the
    // link.
    EXPECT_TRUE(link->calls.isEmpty());
    EXPECT_EQ(statuses, QStringList{core::jobs().refusalBy(core::Job::PrintJob)});
}

TEST_F(FaxFixture, AFaxThroughTheDocumentsYieldPointIsRefused) {
    // Starts as Sent so that the check below fails if the inner fax was never tried.
    Outcome second = Outcome::Sent;
    FaxEntryCommand::Wiring w;
    w.link = [this] { return link; };
    w.selectedEntry = [this] { return selected; };
    w.printDocument = [&](platform::Printer& p) {
        // fax() builds a second command object, so the refusal has to come from the shared job
        // table and not from state in the first command.
        second = fax(); // the user clicks Fax again while the document prints
        p.print("page");
        p.endDoc();
        return books::JobResult::Printed;
    };
    EXPECT_EQ(FaxEntryCommand(state, store, w).faxSelectedEntry(), Outcome::Sent);
    EXPECT_EQ(second, Outcome::Refused);
    // Two pokes are those of the outer fax alone; the refused one added none to the open link.
    EXPECT_EQ(link->pokes().size(), 2);
}

} // namespace
