// The fax link: its command texts read back, the sendfax argument list, and the HylaFAX backend
// run against a stand-in program (the real sendfax is never run by the tests).

#include "platform/fax_link.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using platform::FaxJob;

TEST(FaxCommands, QuotedTextsReadBackAsTheyStand) {
    // These texts try to break out of their argument. For instance a","b is built as "a"",""b" and
    // has to come back as one argument, not two.
    const QString texts[] = {"", "plain", R"(Jo "Ace")", R"(")", R"(a","b)", "x)", "(", ",,,"};
    for (const QString& t : texts) {
        FaxJob job;
        ASSERT_TRUE(platform::applyFaxCommand(job, platform::recipientCommand(t, t, t)))
            << t.toStdString();
        EXPECT_EQ(job.number, t);
        EXPECT_EQ(job.name, t);
        EXPECT_EQ(job.company, t);
        // Nothing inside a recipient text may set the flag of another command.
        EXPECT_FALSE(job.sendScreen);
    }
}

TEST(FaxCommands, WhatIsNotExactlyOneCommandIsRefused) {
    // The first two literals have no comma between them, so they join into one text that holds two
    // commands. The others break the form, use an unknown name or give the wrong number of
    // arguments.
    const char* bad[] = {
        R"(recipient("1",,,"a","b",""))"
        R"(showsendscreen("1"))", // a second command
        R"(resolution("high")x)",
        R"(resolution("high)",
        R"(resolution(high))",
        R"(resolution "high")",
        R"(("high"))",
        R"(unknown("1"))",
        R"(recipient("1","2"))",
        "",
    };
    for (const char* b : bad) {
        FaxJob job;
        EXPECT_FALSE(platform::applyFaxCommand(job, QString::fromLatin1(b))) << b;
        // Matters most for the joined text: its second half alone would have set the flag.
        EXPECT_FALSE(job.sendScreen) << b;
    }
    FaxJob job;
    EXPECT_TRUE(platform::applyFaxCommand(job, platform::resolutionCommand()));
    EXPECT_TRUE(job.fine);
    EXPECT_TRUE(platform::applyFaxCommand(job, platform::sendScreenCommand()));
    EXPECT_TRUE(job.sendScreen);
}

TEST(FaxCommands, SendfaxArgumentList) {
    FaxJob job;
    job.number = "555-0103";
    // Quotes, the semicolon and the tilde must come through unchanged, since the whole destination
    // is one entry of an argument list and no shell reads it.
    job.name = R"(Jo "Ace" O'Neil; rm -rf ~)";
    job.company = R"(Acme "Tools")";
    job.fine = true;
    job.files = {"/tmp/fax/print-1.pdf", "/home/u/a b.pdf"};
    EXPECT_EQ(platform::sendfaxArguments(job),
              (QStringList{"-n", "-m", "-d", R"(Jo "Ace" O'Neil; rm -rf ~@555-0103)", "-x",
                           R"(Acme "Tools")", "/tmp/fax/print-1.pdf", "/home/u/a b.pdf"}));

    // The "@" turns into a blank between the two already there, which makes three; trimming only
    // touches the ends.
    job.name = "Sales @ Acme";
    job.company.clear();
    job.fine = false;
    job.files = {"/f.pdf"};
    EXPECT_EQ(platform::sendfaxArguments(job),
              (QStringList{"-n", "-d", "Sales   Acme@555-0103", "/f.pdf"}));
    // Without a name the "@" goes too, leaving the bare number as the destination.
    job.name.clear();
    EXPECT_EQ(platform::sendfaxArguments(job), (QStringList{"-n", "-d", "555-0103", "/f.pdf"}));
}

// A stand-in sendfax: writes its arguments, one a line, to args.txt beside itself and exits
// with the code in exit.txt (0 when missing), writing err.txt to its error output.
struct StandIn {
    // Has to be declared before bin, whose initialiser reads dirs.root; members are initialised in
    // order of declaration.
    testing_support::TempFolders dirs;
    // The blank in the folder name checks that such a path works both for the lookup and for the
    // start of the program.
    QString bin = dirs.root.path() + "/bin dir";

    StandIn() {
        QDir().mkpath(bin);
        const QString script = bin + "/sendfax";
        // The script looks for err.txt and exit.txt at every run, so a test can set the outcome
        // after the object is built.
        testing_support::TempFolders::write(
            script, "#!/bin/sh\n"
                    "d=$(dirname \"$0\")\n"
                    ": > \"$d/args.txt\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args.txt\"; done\n"
                    "[ -f \"$d/err.txt\" ] && cat \"$d/err.txt\" >&2\n"
                    "[ -f \"$d/exit.txt\" ] && exit $(cat \"$d/exit.txt\")\n"
                    "exit 0\n");
        // Without the execute permission the lookup in programPath() would pass the script over.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    QStringList args() const {
        const QByteArray a = testing_support::TempFolders::read(bin + "/args.txt");
        QStringList lines = QString::fromUtf8(a).split('\n');
        // The line break after the last argument leaves one empty entry in the split, which is no
        // argument. Only that one is removed, so empty arguments further up still show.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The script creates args.txt before it handles any argument, so the file's existence alone
    // shows a run.
    bool ran() const { return QFileInfo::exists(bin + "/args.txt"); }

    // The added list plays the user's choice in the file dialog, so no window opens. The lambda
    // holds its own copy because it outlives this call.
    platform::HylaFaxLink::Options options(QStringList added = {}) {
        platform::HylaFaxLink::Options o;
        o.workFolder = dirs.folders.program;
        o.chooseFiles = [added] { return added; };
        o.timeoutMs = 20000;
        return o;
    }
};

// Ending the document is what puts its PDF file on the link's page list; printed text alone would
// leave send() with nothing.
void printPage(platform::Printer& p, const QString& text) {
    p.print(text);
    p.endDoc();
}

TEST(HylaFaxLink, SendsThePrintedPagesWithTheRecipient) {
    StandIn s;
    platform::HylaFaxLink link(s.options({"/home/u/extra.pdf"}));
    link.startManager(s.bin + "/");
    EXPECT_TRUE(link.managerRunning());
    ASSERT_TRUE(link.setUpTarget("WINFAX,FAX:").ok());
    ASSERT_TRUE(link.open().ok());
    ASSERT_TRUE(link.poke(platform::recipientCommand("555-0103", R"(Jo "Ace")", "Acme")).ok());
    ASSERT_TRUE(link.poke(platform::resolutionCommand()).ok());
    ASSERT_TRUE(link.poke(platform::sendScreenCommand()).ok());
    // The refusal must not disturb the job: the recipient given above still has to appear in the
    // arguments below.
    EXPECT_FALSE(link.poke("format c:").ok());
    printPage(link.printer(), "Cover");
    EXPECT_TRUE(link.printer().takeMessages().isEmpty()) << "no word of a PDF file";
    const platform::Status sent = link.send();
    ASSERT_TRUE(sent.ok()) << sent.error().toStdString();
    const QStringList args = s.args();
    // Six entries for the options and their values, then one printed page and one added file.
    ASSERT_EQ(args.size(), 8) << args.join('|').toStdString();
    EXPECT_EQ(args.mid(0, 6),
              (QStringList{"-n", "-m", "-d", R"(Jo "Ace"@555-0103)", "-x", "Acme"}));
    EXPECT_TRUE(args.at(6).endsWith(".pdf"));
    EXPECT_TRUE(args.at(6).startsWith(s.dirs.folders.program)) << "the page is the fax target's";
    EXPECT_EQ(args.at(7), "/home/u/extra.pdf");
    const QString page = args.at(6);
    // Sending leaves the PDF file in place; only closing the link, checked next, deletes it.
    EXPECT_TRUE(QFileInfo::exists(page));
    link.close();
    EXPECT_FALSE(QFileInfo::exists(page)) << "the fax's pages go with the link";
}

TEST(HylaFaxLink, ACancelledOrFailedPrintIsNeverHandedOn) {
    StandIn s;
    platform::HylaFaxLink link(s.options());
    link.startManager(s.bin);
    ASSERT_TRUE(link.setUpTarget("WINFAX,FAX:").ok());
    ASSERT_TRUE(link.open().ok());
    link.printer().print("half a letter");
    // Ending the document after it was killed must not bring it back as a page.
    link.printer().killDoc();
    link.printer().endDoc();
    const platform::Status sent = link.send();
    EXPECT_FALSE(sent.ok());
    EXPECT_EQ(sent.error(), "Nothing was printed for the fax.");
    // send() gives up on the empty page list before it starts the program, so the script left no
    // args.txt.
    EXPECT_FALSE(s.ran());
}

TEST(HylaFaxLink, RefusalAndMissingProgramAreNamed) {
    StandIn s;
    // Exit code 1 makes the run a refusal, and the text in err.txt is the reason the message must
    // quote.
    testing_support::TempFolders::write(s.bin + "/exit.txt", "1");
    testing_support::TempFolders::write(s.bin + "/err.txt", "Unable to connect to server");
    platform::HylaFaxLink link(s.options());
    // A folder as WIN.INI spells it on the old machine.
    link.startManager(QString(s.bin).replace('/', '\\') + "\\");
    ASSERT_TRUE(link.setUpTarget("WINFAX,FAX:").ok());
    // The lookup in the given folder relies on startManager() having turned the backslashes into
    // slashes.
    ASSERT_TRUE(link.open().ok());
    printPage(link.printer(), "Cover");
    const platform::Status sent = link.send();
    EXPECT_FALSE(sent.ok());
    EXPECT_EQ(sent.error(), "sendfax refused the fax: Unable to connect to server");

    platform::HylaFaxLink::Options o = s.options();
    o.program = "sendfax-that-is-not-installed";
    platform::HylaFaxLink missing(o);
    missing.startManager(s.bin);
    EXPECT_FALSE(missing.managerRunning());
    // Setting up the target does not need the program; open() is the step that refuses when it is
    // missing.
    ASSERT_TRUE(missing.setUpTarget("WINFAX,FAX:").ok());
    const platform::Status opened = missing.open();
    EXPECT_FALSE(opened.ok());
    EXPECT_TRUE(opened.error().contains("\"sendfax-that-is-not-installed\" was not found"));
    EXPECT_TRUE(opened.error().contains("hylafax-client"));
}

TEST(HylaFaxLink, ATargetWithNowhereToWriteFails) {
    platform::HylaFaxLink::Options o;
    // Nobody can create folders under /proc, not even root, so making the temporary folder fails
    // on any Linux machine.
    o.workFolder = "/proc/no-such-folder";
    platform::HylaFaxLink link(o);
    EXPECT_FALSE(link.setUpTarget("WINFAX,FAX:").ok());
    // Printing on a link that was never set up writes nothing anywhere.
    link.printer().print("stray");
    link.printer().endDoc();
    // The failed setup made no printer, so printer() created one whose folder lies under
    // /dev/null, a device that can hold no files.
    EXPECT_TRUE(link.printer().failed());
    EXPECT_FALSE(link.open().ok());
}

} // namespace
