/*
 * Checks the Run box, the control panel and file manager starters, the help commands and the
 * context help mode. Program starts are read back from the calls a LauncherScope records, and
 * messages from the texts MessageBoxes collects, so a test can also show that nothing was started
 * or said. The launcher's installed set and startFails flag decide which programs seem present and
 * whether a start succeeds.
 */
#include "platform/launcher_test_support.h"
#include "shell/context_help.h"
#include "shell/help_commands.h"
#include "shell/outside_programs.h"
#include "shell/run_box.h"
#include "testing/test_support.h"

#include "platform/help.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::WindowStyle;

// GoogleTest builds a new fixture for every test, so the recorded calls, the chosen file and the
// check box start fresh. The form is declared last and therefore destroyed first, while the
// launcher and the message recorder still exist.
class RunBox : public ::testing::Test {
protected:
    platform::LauncherScope launcher;
    testing_support::MessageBoxes boxes;
    RunDialog form;

    QLineEdit* text() { return form.findChild<QLineEdit*>(QStringLiteral("Text1")); }
    // Goes through the button's clicked signal rather than calling run() or browse(), so the
    // connections made in the constructor are tested as well.
    void click(const char* name) {
        form.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
};

TEST_F(RunBox, Controls) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Run..."));
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("Check1"))->text(),
              QStringLiteral("Run &Minimizied"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Command2"))->text(),
              QStringLiteral("&Run"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
              QStringLiteral("&Cancel"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Command3"))->text(),
              QStringLiteral("&Browse"));
}

// Whatever is typed, it reaches the program as its arguments, never a shell.
TEST_F(RunBox, SplitsTheLineIntoProgramAndArguments) {
    struct Case {
        const char* line;
        const char* program;
        QStringList arguments;
    };
    // The rows cover the quoting rules. Runs of spaces separate words once, but an empty pair of
    // quotes, double or single, still makes an empty argument. Adjacent quoted parts join into one
    // word: an empty pair, then quoted, then another empty pair gives just quoted. A backslash
    // before a double quote makes it a literal character, both outside quotes and inside double
    // ones, and double quotes within single ones stay as they are. Shell operators such as ; | >
    // and && come through as ordinary text.
    const Case cases[] = {
        {"gedit", "gedit", {}},
        {"  gedit   notes.txt ", "gedit", {"notes.txt"}},
        {"\"/opt/My Tools/run\" \"a b\" c", "/opt/My Tools/run", {"a b", "c"}},
        {"echo hi; rm -rf ~", "echo", {"hi;", "rm", "-rf", "~"}},
        {"ls $(whoami) `id` | cat > out && true",
         "ls",
         {"$(whoami)", "`id`", "|", "cat", ">", "out", "&&", "true"}},
        {"say \"\"\"quoted\"\"\"", "say", {"quoted"}},
        {"say 'single q' \"\" '' \\\"x\\\"", "say", {"single q", "", "", "\"x\""}},
        {"say \"it's \\\"so\\\"\" 'a \"b\"'", "say", {"it's \"so\"", "a \"b\""}},
    };
    for (const Case& c : cases) {
        // One launcher serves all rows, so earlier calls must go before the count of one below can
        // hold.
        launcher->calls.clear();
        form.showRunBox();
        text()->setText(QString::fromUtf8(c.line));
        click("Command2");
        // This has to be an ASSERT, because the next lines index the first call.
        ASSERT_EQ(launcher->calls.size(), 1u) << c.line;
        EXPECT_EQ(launcher->calls[0].program, QString::fromUtf8(c.program)) << c.line;
        EXPECT_EQ(launcher->calls[0].arguments, c.arguments) << c.line;
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(text()->text(), QString::fromUtf8(c.line)) << "kept for the next opening";
    }
}

TEST_F(RunBox, EmptyLineStartsNothingAndFailureIsSilent) {
    form.showRunBox();
    // Spaces alone yield no program name, so the launcher is not even asked.
    text()->setText(QStringLiteral("   "));
    click("Command2");
    EXPECT_TRUE(launcher->calls.empty());
    EXPECT_FALSE(form.isVisible());

    // The shell would refuse an unclosed quote: nothing starts.
    form.showRunBox();
    text()->setText(QStringLiteral("gedit 'notes.txt"));
    click("Command2");
    EXPECT_TRUE(launcher->calls.empty());
    EXPECT_FALSE(form.isVisible());

    // The launcher records a call even when it reports failure. The count of one is this attempt,
    // as the two lines before it never reached the launcher.
    launcher->startFails = true;
    form.showRunBox();
    text()->setText(QStringLiteral("no-such-program"));
    click("Command2");
    EXPECT_EQ(launcher->calls.size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RunBox, MinimisedStyleAndCancel) {
    form.showRunBox();
    text()->setText(QStringLiteral("xterm"));
    // Without the check mark the style would be Normal; the mark is read when Run is clicked.
    form.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    click("Command2");
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].style, WindowStyle::Minimized);

    form.showRunBox();
    click("Command1");
    EXPECT_FALSE(form.isVisible());
    // Still the one call from the Run click: Cancel hides the box without starting the line it
    // holds.
    EXPECT_EQ(launcher->calls.size(), 1u);
}

TEST_F(RunBox, BrowsePutsTheChosenFileInAndACancelPutsItInAgain) {
    QString answer;
    // The answer is captured by reference, so each later assignment changes what the next Browse
    // click returns; an empty string plays the cancel.
    form.setFileChooser([&answer](QWidget*) { return answer; });
    text()->setText(QStringLiteral("typed"));
    click("Command3"); // cancelled, nothing chosen before
    EXPECT_EQ(text()->text(), QStringLiteral("typed"));

    answer = QStringLiteral("/opt/My Tools/run it");
    click("Command3");
    // The space in the path makes the quotes necessary. Without them the split would take /opt/My
    // as the program, and the next check shows that the quoted form gives the whole path back.
    EXPECT_EQ(text()->text(), QStringLiteral("'/opt/My Tools/run it'"));
    EXPECT_EQ(platform::splitCommandLine(text()->text()).program, answer);

    text()->setText(QStringLiteral("other"));
    answer.clear();
    click("Command3"); // cancelled: the dialog still holds the earlier name
    EXPECT_EQ(text()->text(), QStringLiteral("'/opt/My Tools/run it'"));

    answer = QStringLiteral("/usr/bin/prog"); // no suffix is added
    click("Command3");
    // A path with nothing to protect is put in without quotes.
    EXPECT_EQ(text()->text(), QStringLiteral("/usr/bin/prog"));
}

TEST(OutsidePrograms, ControlPanelAndFileManagerSkipWhatIsMissing) {
    platform::LauncherScope launcher;
    // Nothing is listed as installed yet, so both starters return false and make no call.
    EXPECT_FALSE(startControlPanel());
    EXPECT_FALSE(startFileManager(QStringLiteral("/home/ann")));
    EXPECT_TRUE(launcher->calls.empty());

    // Two settings programs are present, but only xfce4-settings-manager may be started: the two
    // calls expected below are one for the control panel and one for the file manager.
    launcher->installed = {QStringLiteral("xfce4-settings-manager"), QStringLiteral("lxqt-config"),
                           QStringLiteral("xdg-open")};
    EXPECT_TRUE(startControlPanel());
    EXPECT_TRUE(startFileManager(QStringLiteral("/home/ann")));
    ASSERT_EQ(launcher->calls.size(), 2u);
    EXPECT_EQ(launcher->calls[0].program, QStringLiteral("/usr/bin/xfce4-settings-manager"));
    EXPECT_TRUE(launcher->calls[0].arguments.isEmpty());
    EXPECT_EQ(launcher->calls[1].program, QStringLiteral("/usr/bin/xdg-open"));
    EXPECT_EQ(launcher->calls[1].arguments, QStringList{QStringLiteral("/home/ann")});

    // Being installed is not enough: a start that fails is also returned as false.
    launcher->startFails = true;
    EXPECT_FALSE(startControlPanel());
}

// Collects help requests while it lives. The handler holds a pointer to this object, so the
// destructor must take it away again, and a copy would not receive the requests.
struct HelpRecorder {
    std::vector<platform::HelpRequest> requests;
    HelpRecorder() {
        platform::setHelpHandler([this](const platform::HelpRequest& r) { requests.push_back(r); });
    }
    ~HelpRecorder() { platform::setHelpHandler({}); }
};

TEST(HelpCommands, EachOpensTheHelpFileOrSaysThereIsNone) {
    HelpRecorder help;
    testing_support::MessageBoxes boxes;
    // The file is never created here. The requests go to the recorder, so only the command, the
    // context number and the path are under test.
    const QString file = QStringLiteral("/data/tavro.hlp");
    showHelpContents(nullptr, file);
    showHelpSearch(nullptr, file);
    showHelpTopic(nullptr, file, 12);
    ASSERT_EQ(help.requests.size(), 3u);
    EXPECT_EQ(help.requests[0].command, platform::HelpCommand::Contents);
    EXPECT_EQ(help.requests[1].command, platform::HelpCommand::PartialKey);
    EXPECT_EQ(help.requests[2].command, platform::HelpCommand::Context);
    EXPECT_EQ(help.requests[2].context, 12);
    for (const auto& r : help.requests)
        EXPECT_EQ(r.file, file);

    // This one needs no help file: its text appears in a message box.
    showHelpOnHelp(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, helpOnHelpText());
}

// Contents, Search and F1 (a topic) each say what is missing: the help file, or a program to
// open it; with both there, the file goes to the desktop's opener and nothing is said.
TEST(HelpCommands, WhatIsMissingIsSaidPlainly) {
    enum class Said { Nothing, NoFile, NoProgram };
    // The missing file takes precedence: with neither file nor opener, only the file is named. An
    // opener that is installed but fails to start gives the same message as one that is absent.
    const struct {
        const char* name;
        bool filePresent;
        bool openerInstalled;
        bool openerFails;
        Said said;
    } cases[] = {
        {"no file", false, true, false, Said::NoFile},
        {"no file and no opener", false, false, false, Said::NoFile},
        {"no opener", true, false, false, Said::NoProgram},
        {"opener does not start", true, true, true, Said::NoProgram},
        {"both there", true, true, false, Said::Nothing},
    };
    const std::function<void(const QString&)> commands[] = {
        [](const QString& file) { showHelpContents(nullptr, file); },
        [](const QString& file) { showHelpSearch(nullptr, file); },
        [](const QString& file) { showHelpTopic(nullptr, file, 12); },
    };
    // Five cases times three commands make fifteen passes. The folder, launcher and message boxes
    // are made anew in each, so the expected counts of one belong to a single command.
    for (const auto& c : cases) {
        for (const auto& command : commands) {
            testing_support::TempFolders temp;
            const QString file = temp.program(QStringLiteral("tavro.hlp"));
            if (c.filePresent)
                testing_support::TempFolders::write(file, QByteArray("help"));
            platform::LauncherScope launcher;
            if (c.openerInstalled)
                launcher->installed.insert(QStringLiteral("xdg-open"));
            launcher->startFails = c.openerFails;
            testing_support::MessageBoxes boxes;
            command(file);
            switch (c.said) {
            case Said::Nothing:
                EXPECT_TRUE(boxes.shown.empty()) << c.name;
                ASSERT_EQ(launcher->calls.size(), 1u) << c.name;
                EXPECT_EQ(launcher->calls[0].program, QStringLiteral("/usr/bin/xdg-open"));
                // Only the path is handed over, even for the topic command; its number 12 does not
                // appear among the arguments.
                EXPECT_EQ(launcher->calls[0].arguments, QStringList{file});
                break;
            case Said::NoFile:
                ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
                EXPECT_EQ(boxes.shown[0].text,
                          QStringLiteral("The help file tavro.hlp is not available on this "
                                         "computer."))
                    << c.name;
                EXPECT_TRUE(launcher->calls.empty()) << c.name;
                break;
            case Said::NoProgram:
                ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
                EXPECT_EQ(boxes.shown[0].text, platform::helpProgramMissingText(file)) << c.name;
                EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("tavro.hlp")));
                EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("xdg-open")));
                // Those words belong to the message for a missing file, so this keeps the two
                // messages apart.
                EXPECT_FALSE(boxes.shown[0].text.contains(QStringLiteral("not available")));
                break;
            }
        }
    }
}

// The topic is set on the panel, not on the button inside it. A click on the button therefore
// reports the button itself together with the 7 found on its parent.
TEST(ContextHelpMode, NextClickIsReportedWithItsTopicNotOperated) {
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setProperty(helpContextProperty, 7);
    auto* button = new QPushButton(QStringLiteral("Go"), panel);
    auto* plain = new QPushButton(QStringLiteral("Plain"), &window);
    // Moved down so that it does not lie over the panel, which would make the clicks hit the wrong
    // widget.
    plain->move(0, 60);
    window.resize(200, 120);
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    // Declared before the help object, whose callback writes into it, so the list outlives that
    // object.
    std::vector<std::pair<QWidget*, int>> reports;
    ContextHelp help(&window, [&reports](QWidget* w, int id) { reports.emplace_back(w, id); });
    EXPECT_EQ(help.objectName(), QStringLiteral("ContextHelp1"));

    help.setHelpMode(true);
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets a report that waits in the event loop arrive before the counts are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, button);
    EXPECT_EQ(reports[0].second, 7);
    EXPECT_FALSE(help.helpMode());

    QTest::mouseClick(button, Qt::LeftButton); // the mode is over: the click operates
    EXPECT_EQ(clicks, 1);

    help.setHelpMode(true);
    QTest::mouseClick(plain, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.size(), 2u);
    // Neither this button nor its window has a topic, and the click is still reported, with 0.
    EXPECT_EQ(reports[1].second, 0);

    help.setHelpMode(true);
    // Escape leaves the mode without a report, so the next click operates the button: clicks goes
    // from 1 to 2 while the reports stay at 2.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(help.helpMode());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(clicks, 2);
}

} // namespace
