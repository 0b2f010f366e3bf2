#include "shell/utility_commands.h"

#include "platform/help.h"
#include "platform/launcher_test_support.h"
#include "platform/profile_store.h"
#include "platform/system_info.h"
#include "shell/about_box.h"
#include "shell/calculator.h"
#include "shell/context_help.h"
#include "shell/print_setup.h"
#include "shell/run_box.h"
#include "shell/timer_source.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// An empty printer list keeps the chooser's contents the same on every machine, whatever printers
// it has.
struct NoPrinters : PrinterSystem {
    QList<SystemPrinter> printers() const override { return {}; }
    bool editDefaults(QWidget*, const QString&, PrinterDefaults&) override { return false; }
};

struct Figures : platform::SystemInfoSource {
    platform::SystemInfo read() const override {
        platform::SystemInfo info;
        info.fullName = QStringLiteral("Ann Smith");
        return info;
    }
};

class UtilityCommandsTest : public ::testing::Test {
protected:
    testing_support::TempFolders temp;
    testing_support::MessageBoxes boxes;
    platform::LauncherScope launcher;
    platform::ProfileStore store;
    QWidget window;
    // The window owns both child widgets through Qt's parent link, so the fixture never deletes
    // them.
    QLineEdit* text = new QLineEdit(&window);
    QLabel* Image2 = new QLabel(QStringLiteral("can"), &window);
    std::unique_ptr<UtilityCommands> commands;
    std::vector<platform::HelpRequest> help;

    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(text);
        Image2->setObjectName(QStringLiteral("Image2"));
        column->addWidget(Image2);
        // A child widget counts as visible only when its window is shown, which the checks on
        // Image5 rely on.
        window.show();
        commands = std::make_unique<UtilityCommands>(&window, store, temp.folders,
                                                     std::make_shared<NoPrinters>(),
                                                     std::make_shared<Figures>());
        platform::setHelpHandler([this](const platform::HelpRequest& r) { help.push_back(r); });
    }
    // The commands go first, while the window they point to is still there. The help handler
    // captures this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override {
        commands.reset();
        platform::setHelpHandler({});
    }
};

TEST_F(UtilityCommandsTest, WindowsOpenOnceAndComeBackAsTheyWereLeft) {
    commands->showCalculator();
    Calculator* calc = commands->calculator();
    ASSERT_NE(calc, nullptr);
    QTest::keyClicks(calc, QStringLiteral("42"));
    // Hiding keeps the calculator object alive, so the second call must find the same pointer and
    // the typed 42 still in the readout.
    calc->hide();
    commands->showCalculator();
    EXPECT_EQ(commands->calculator(), calc);
    EXPECT_EQ(calc->readout(), QStringLiteral("42."));

    commands->showRunBox();
    RunDialog* run = commands->runBox();
    ASSERT_NE(run, nullptr);
    commands->showRunBox();
    EXPECT_EQ(commands->runBox(), run);

    commands->showPrintSetup();
    PrintSetup* setup = commands->printSetup();
    ASSERT_NE(setup, nullptr);
    commands->showPrintSetup();
    EXPECT_EQ(commands->printSetup(), setup);
    setup->close();
    // Closing print setup leaves its deletion to a posted event, which is delivered here by hand;
    // until then the guarded pointer would still hold the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(commands->printSetup(), nullptr);
    commands->showPrintSetup(); // loaded again, with the list as WIN.INI has it now
    EXPECT_NE(commands->printSetup(), nullptr);
    EXPECT_EQ(commands->printSetup()->lines(), QStringList{"No Devices Available on "});
}

// Both boxes are children of the main window at the same time, so two calls leave two of them. The
// name read from the first comes from Figures, not from the machine's user.
TEST_F(UtilityCommandsTest, AboutBoxIsNewEachTime) {
    commands->showAbout();
    commands->showAbout();
    const auto boxes = window.findChildren<AboutBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->labelText(QStringLiteral("lblUserId")), QStringLiteral("Ann Smith"));
}

TEST_F(UtilityCommandsTest, HelpCommandsUseTheProgramsHelpFile) {
    commands->helpContents();
    commands->helpSearch();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].file, temp.program(QStringLiteral("tavro.hlp")));

    // The topic number travels as a property on the widget: the click on the field must yield a
    // request with context 12. It is the third request, after contents and search, hence index 2.
    text->setProperty(helpContextProperty, 12);
    commands->contextHelp();
    EXPECT_TRUE(commands->contextHelpControl()->helpMode());
    QTest::mouseClick(text, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(help.size(), 3u);
    EXPECT_EQ(help[2].command, platform::HelpCommand::Context);
    EXPECT_EQ(help[2].context, 12);
}

TEST_F(UtilityCommandsTest, OutsideProgramsAndEditMenu) {
    // With only xdg-open installed, the control panel finds nothing to start and records no call,
    // so the single call belongs to the file manager. No message box may appear either.
    launcher->installed = {QStringLiteral("xdg-open")};
    commands->startControlPanel(); // no settings program: skipped
    commands->startFileManager();
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].arguments, QStringList{QDir::homePath()});
    EXPECT_TRUE(boxes.shown.empty());

    text->setText(QStringLiteral("abc"));
    // The edit commands act on the focused control, so the field needs both a selection and the
    // focus before the cut.
    text->selectAll();
    text->setFocus();
    commands->editCut();
    EXPECT_EQ(text->text(), QString());
    commands->editPaste();
    // The first paste puts abc into the emptied field and leaves the cursor behind it, so the
    // second adds another abc. Pasting leaves the clipboard as the cut filled it.
    commands->editPaste();
    EXPECT_EQ(text->text(), QStringLiteral("abcabc"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST_F(UtilityCommandsTest, TrashCanDropsReachTheViewsAndAnimateTheCan) {
    int cleared = 0;
    TrashCanParts parts;
    parts.plannerShown = [] { return true; };
    parts.clearPlannerPage = [&cleared] { ++cleared; };
    commands->setTrashCanParts(parts);
    ManualTimers timers;
    // Set after setTrashCanParts, since that call replaces the can together with its animation and
    // a timer source set earlier would be lost.
    commands->trashCan()->animation().setTimers(timers);
    // List1 is refused and Text1 accepted, so the planner page is cleared once over the two drops.
    EXPECT_FALSE(commands->dropOnTrashCan(QStringLiteral("List1")));
    EXPECT_TRUE(commands->dropOnTrashCan(QStringLiteral("Text1")));
    EXPECT_EQ(cleared, 1);
    auto* image5 = window.findChild<QLabel*>(QStringLiteral("Image5"));
    ASSERT_NE(image5, nullptr);
    EXPECT_TRUE(image5->isVisible());
    // Advancing by the sum of both picture times carries the animation through its two stages in
    // one step, without real waiting, so it has stopped and Image5 is hidden again.
    timers.advance(TrashCanAnimation::image5Milliseconds + TrashCanAnimation::image6Milliseconds);
    EXPECT_FALSE(commands->trashCan()->animation().running());
    EXPECT_FALSE(image5->isVisible());
}

} // namespace
