// The main window's utilities, each by its own road: the windows that open from a button and
// a menu item, the outside programs, the help commands with context help and F1 on a menu
// item, the Edit menu on the focused control, and the three deletions of the trash can.

#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/text_box.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_view.h"
#include "platform/help.h"
#include "platform/launcher_test_support.h"
#include "shell/about_box.h"
#include "shell/calculator.h"
#include "shell/calendar_window.h"
#include "shell/context_help.h"
#include "shell/edit_commands.h"
#include "shell/help_commands.h"
#include "shell/main_window_fixture.h"
#include "shell/print_setup.h"
#include "shell/run_box.h"
#include "shell/utilities_module.h"
#include "shell/utility_commands.h"
#include "testing/file_size_limit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::MainWindowTest;
using testing_support::TempFolders;

class CalendarUtilitiesTest : public MainWindowTest {
protected:
    platform::LauncherScope launcher;
    std::vector<platform::HelpRequest> help;

    void SetUp() override {
        platform::setHelpHandler([this](const platform::HelpRequest& r) { help.push_back(r); });
    }
    void TearDown() override {
        window.reset();
        platform::setHelpHandler({});
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QToolButton* button(const char* name) { return control<QToolButton>(name); }
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* trashCan() { return control("Image2"); }
    QListWidget* entryList() { return window->pim().entryList(); }
    QPlainTextEdit* plannerText() { return window->planner().pageText(); }
    void selectEntry(const QString& name) {
        entryList()->setCurrentItem(entryList()->findItems(name, Qt::MatchExactly).value(0));
        ASSERT_EQ(window->pim().selectedEntry(), name);
    }
    void startWithEntries() {
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\nAbel, Bo=Abel, Bo\r\n"
                           "[Adams, Ann]\r\nFirst=Ann\r\nLast=Adams\r\n"
                           "[Abel, Bo]\r\nFirst=Bo\r\nLast=Abel\r\n");
        start();
    }
    QStringList listed() {
        QStringList names;
        for (int i = 0; i < entryList()->count(); ++i)
            names << entryList()->item(i)->text();
        return names;
    }
    QString stored(const char* section, const char* key) {
        store.clearCache();
        return store.readString(temp.program(QStringLiteral("ANAMES.DAT")),
                                QString::fromLatin1(section), QString::fromLatin1(key));
    }
};

// Numerette, the Run box, the printer chooser and the About box, by button and by menu item.
// A window that is open comes to the front as it was; the About box is new each time.
TEST_F(CalendarUtilitiesTest, EachWindowOpensByItsButtonAndItsItem) {
    start();
    struct Road {
        const char* button; // "" for none
        const char* item;
        std::function<QWidget*()> opened;
    };
    UtilityCommands& u = window->features().utilities->commands();
    const Road roads[] = {
        {"TButton21", "calcmnu", [&] { return static_cast<QWidget*>(u.calculator()); }},
        {"TButton31", "runmnu", [&] { return static_cast<QWidget*>(u.runBox()); }},
        {"", "prints", [&] { return static_cast<QWidget*>(u.printSetup()); }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.item);
        action(r.item)->trigger();
        QWidget* first = r.opened();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        first->hide();
        if (*r.button)
            button(r.button)->click();
        else
            action(r.item)->trigger();
        EXPECT_EQ(r.opened(), first);
        EXPECT_TRUE(first->isVisible());
        first->hide();
    }
    EXPECT_EQ(u.calculator()->windowTitle(), QStringLiteral("Numerette"));

    button("TButton15")->click();
    action("abtmnu")->trigger();
    const auto about = window->findChildren<AboutBox*>();
    ASSERT_EQ(about.size(), 2);
    EXPECT_EQ(about[0]->labelText(QStringLiteral("lblVersion")),
              QStringLiteral("User Information:"));
}

// A click on the Numerette button and keys typed into it compute in its display.
TEST_F(CalendarUtilitiesTest, TheCalculatorButtonOpensAWorkingNumerette) {
    start();
    button("TButton21")->click();
    Calculator* calc = window->features().utilities->commands().calculator();
    ASSERT_NE(calc, nullptr);
    QTest::keyClicks(calc, QStringLiteral("12+3="));
    EXPECT_EQ(calc->readout(), QStringLiteral("15"));
}

// The printer chooser's double-click tells the readers of WIN.INI that the default printer
// changed.
TEST_F(CalendarUtilitiesTest, TheChosenPrinterIsAnnounced) {
    TempFolders::write(temp.windows(QStringLiteral("WIN.INI")),
                       "[devices]\r\nDesk=HPPCL,LPT1:\r\n"
                       "[PrinterPorts]\r\nDesk=HPPCL,LPT1:,15,45\r\n");
    start();
    QSignalSpy changed(&window->features().utilities->commands(), &UtilityCommands::winIniChanged);
    action("prints")->trigger();
    PrintSetup* setup = window->features().utilities->commands().printSetup();
    ASSERT_NE(setup, nullptr);
    setup->chooseLine(setup->lines().indexOf(QStringLiteral("Desk on LPT1:")));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Windows"));
    store.clearCache();
    EXPECT_EQ(
        store.readString(state.winIniFile(), QStringLiteral("windows"), QStringLiteral("device")),
        QStringLiteral("Desk,HPPCL,LPT1:"));
}

// Control Panel is skipped without a settings program; File Manager opens the home folder.
TEST_F(CalendarUtilitiesTest, OutsideProgramsByTheirButtons) {
    start();
    launcher->installed = {QStringLiteral("xdg-open")};
    button("TButton22")->click();
    EXPECT_TRUE(launcher->calls.empty());
    button("TButton23")->click();
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].program, QStringLiteral("/usr/bin/xdg-open"));
    EXPECT_EQ(launcher->calls[0].arguments, QStringList{QDir::homePath()});
    launcher->installed.insert(QStringLiteral("systemsettings"));
    button("TButton22")->click();
    ASSERT_EQ(launcher->calls.size(), 2u);
    EXPECT_EQ(launcher->calls[1].program, QStringLiteral("/usr/bin/systemsettings"));
    EXPECT_TRUE(boxes.shown.empty());
}

// The Help menu on the program's help file; context help by its item and its button reports
// the next control clicked with its topic (the month calendar's is 11).
TEST_F(CalendarUtilitiesTest, HelpCommandsAndContextHelp) {
    start();
    action("helpme")->trigger();
    action("search")->trigger();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].file, state.helpFile());
    EXPECT_EQ(help[0].command, platform::HelpCommand::Contents);
    EXPECT_EQ(help[1].command, platform::HelpCommand::PartialKey);
    action("HelpHelp")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, helpOnHelpText());

    for (const char* road : {"item", "button"}) {
        SCOPED_TRACE(road);
        help.clear();
        if (road == std::string("item"))
            action("Context")->trigger();
        else
            button("ToolButton1")->click();
        EXPECT_TRUE(window->features().utilities->commands().contextHelpControl()->helpMode());
        QWidget* today =
            window->planner().calendar()->findChild<QWidget*>(QStringLiteral("Command1"));
        ASSERT_NE(today, nullptr);
        QTest::mouseClick(today, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].command, platform::HelpCommand::Context);
        EXPECT_EQ(help[0].context, 11);
        EXPECT_FALSE(window->features().utilities->commands().contextHelpControl()->helpMode());
    }
}

// F1 on a highlighted menu item opens that item's topic and closes the menu, without running
// the item; an item without a topic opens the contents.
TEST_F(CalendarUtilitiesTest, F1OnAHighlightedMenuItemOpensItsTopic) {
    start();
    activate();
    struct Case {
        const char* item;
        platform::HelpCommand command;
        int context;
    };
    const Case cases[] = {
        {"prints", platform::HelpCommand::Context, 5},
        {"Setupmnu", platform::HelpCommand::Context, 6},
        {"exitmnu", platform::HelpCommand::Contents, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        help.clear();
        QAction* item = action(c.item);
        QMenu* menu = nullptr;
        for (QMenu* m : window->menus().menus())
            if (m->actions().contains(item))
                menu = m;
        ASSERT_NE(menu, nullptr);
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !help.empty(); }, 2000));
        EXPECT_EQ(help[0].command, c.command);
        EXPECT_EQ(help[0].context, c.context);
        EXPECT_EQ(help[0].file, state.helpFile());
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_EQ(window->features().utilities->commands().printSetup(), nullptr)
        << "the item itself did not run";
}

// Cut, copy and paste act on the focused text box; on the entry list they do nothing.
TEST_F(CalendarUtilitiesTest, EditMenuOnTheFocusedControl) {
    startWithEntries();
    activate();
    QPlainTextEdit* page = plannerText();
    page->setPlainText(QStringLiteral("Lunch at noon"));
    QTextCursor cursor = page->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    page->setTextCursor(cursor);
    page->setFocus();
    action("EditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Lunch"));
    action("EditCut")->trigger();
    EXPECT_EQ(page->toPlainText(), QStringLiteral(" at noon"));
    page->moveCursor(QTextCursor::End);
    action("EditPaste")->trigger();
    EXPECT_EQ(page->toPlainText(), QStringLiteral(" at noonLunch"));
    EXPECT_EQ(window->planner().plannerText(), QStringLiteral(" at noonLunch"))
        << "the pasted page is the planner's page";

    window->ShowView(Calendar::Pim);
    selectEntry(QStringLiteral("Adams, Ann"));
    entryList()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    action("EditCut")->trigger();
    action("EditPaste")->trigger();
    EXPECT_EQ(listed(), (QStringList{"Abel, Bo", "Adams, Ann"}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// The entry: the list or the handle dropped in the P.I.M. view asks, deletes through
// DeleteEntry and refills the list; "No" keeps it; a failed write says so and keeps it.
TEST_F(CalendarUtilitiesTest, TrashCanDeletesTheSelectedEntry) {
    startWithEntries();
    window->ShowView(Calendar::Pim);
    selectEntry(QStringLiteral("Adams, Ann"));

    boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::No; };
    window->dropOn(trashCan(), entryList());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Are you sure that you want to delete this record?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Confirmation:"));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
    EXPECT_EQ(listed().size(), 2);

    boxes.answer = nullptr;
    window->dropOn(trashCan(), entryList());
    EXPECT_EQ(listed(), QStringList{"Abel, Bo"});
    EXPECT_EQ(stored("AName", "Adams, Ann"), QString());
    EXPECT_EQ(stored("Adams, Ann", "First"), QString());
    EXPECT_EQ(stored("AName", "Abel, Bo"), QStringLiteral("Abel, Bo"));
    auto* image5 = control<QLabel>("Image5");
    EXPECT_TRUE(image5->isVisible()) << "the can shows its animation";

    // A write that fails: the message, and the entry stays in the list and in the file.
    selectEntry(QStringLiteral("Abel, Bo"));
    boxes.shown.clear();
    {
        testing_support::FileSizeLimit full(0);
        window->dropOn(trashCan(), control("Image4"));
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, platform::Icon::Exclamation);
    EXPECT_EQ(listed(), QStringList{"Abel, Bo"});
    EXPECT_EQ(stored("AName", "Abel, Bo"), QStringLiteral("Abel, Bo"));

    // The handle deletes the last one.
    boxes.shown.clear();
    window->dropOn(trashCan(), control("Image4"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(listed().isEmpty());
}

// The planner page: the text box or the handle dropped in the Planner view clears the page to
// "Events of the Day:"; the entry list is not shown there and deletes nothing; in the Dialer
// view the handle is hidden and a drop of it does nothing.
TEST_F(CalendarUtilitiesTest, TrashCanClearsThePlannerPage) {
    startWithEntries();
    for (const char* source : {"Text1", "Image4"}) {
        SCOPED_TRACE(source);
        boxes.shown.clear();
        window->planner().setPlannerText(QStringLiteral("Dentist at 10"));
        QWidget* dragged = source == std::string("Text1") ? static_cast<QWidget*>(plannerText())
                                                          : control("Image4");
        window->dropOn(trashCan(), dragged);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Clear this Calendar record?"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Clear?"));
        EXPECT_EQ(window->planner().plannerText(), QStringLiteral("Events of the Day:"));
    }
    const QString dayFile = window->planner().DayFilePath();
    store.clearCache();
    EXPECT_TRUE(TempFolders::read(dayFile).contains("Events of the Day:"));

    boxes.shown.clear();
    window->planner().setPlannerText(QStringLiteral("Dentist at 10"));
    window->dropOn(trashCan(), entryList());
    EXPECT_TRUE(boxes.shown.empty());
    window->ShowView(Calendar::Dialer);
    EXPECT_FALSE(control("Image4")->isVisible());
    window->dropOn(trashCan(), control("Image4"));
    window->dropOn(trashCan(), plannerText());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(window->planner().plannerText(), QStringLiteral("Dentist at 10"));
}

// The document: its handle dropped on the can. A new document is only emptied (and counts as
// unchanged); an opened one's file is deleted, the editor emptied under the caption
// "Scrivlet"; a file that cannot be deleted is reported and the text stays.
TEST_F(CalendarUtilitiesTest, TrashCanDeletesTheDocument) {
    start();
    ScrivletView& editor = window->editor();
    QWidget* handle = editor.documentHandle();
    editor.setText(QStringLiteral("Dear Ann,"));
    ASSERT_EQ(state.EditorChanged, 1);
    window->dropOn(trashCan(), handle);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Are you sure that you want to delete Scrivlet's contents?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Confirmation:"));
    EXPECT_EQ(editor.text(), QString());
    EXPECT_EQ(state.EditorChanged, 0);

    const QString letter = temp.program(QStringLiteral("letter.txt"));
    TempFolders::write(letter, "Dear Bo,\r\n");
    editor.setFileDialogs([letter](QWidget*) { return letter; },
                          [](QWidget*, const QString&) { return QString(); });
    editor.open();
    ASSERT_EQ(editor.documentPath(), letter);
    boxes.shown.clear();
    window->dropOn(trashCan(), handle);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Are you sure that you want to delete ") + letter + u'?');
    EXPECT_FALSE(QFileInfo::exists(letter));
    EXPECT_EQ(editor.text(), QString());
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("Scrivlet"));
    EXPECT_EQ(state.EditorChanged, 1);
    EXPECT_EQ(editor.documentPath(), letter);

    // The file has gone already: the failure is reported and the text stays.
    editor.setText(QStringLiteral("Dear Cy,"));
    boxes.shown.clear();
    window->dropOn(trashCan(), handle);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("does not exist")));
    EXPECT_EQ(editor.text(), QStringLiteral("Dear Cy,"));
}

} // namespace

// A clipboard that nobody owns any more hands out nothing, or data without any format (a
// fresh login, or the program that copied has quit). Pasting it, by Ctrl+V, Shift+Insert or
// Edit > Paste, leaves every text box of the window and of the windows it opens as it was; and
// every multi-line box is one that guards its pastes.
TEST_F(CalendarUtilitiesTest, AnEmptyClipboardPastesNothingAnywhere) {
    start();
    activate();
    for (const char* item : {"runmnu", "TaskList", "evmnu", "Weekview", "calcmnu"})
        action(item)->trigger();

    QList<QWidget*> boxes;
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        if (box->isReadOnly())
            continue;
        EXPECT_NE(dynamic_cast<TextBox*>(box), nullptr) << box->objectName().toStdString();
        boxes.append(box);
    }
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!box->isReadOnly())
            boxes.append(box);
    ASSERT_GE(boxes.size(), 5);

    const auto textOf = [](QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
    };
    const auto putCaretAtEnd = [](QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->end(false);
        else
            static_cast<QPlainTextEdit*>(box)->moveCursor(QTextCursor::End);
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> paste;
    } roads[] = {
        {"Ctrl+V", [](QWidget* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [](QWidget* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Edit > Paste", [](QWidget* box) { runEditCommand(box, EditCommand::Paste); }},
    };
    const struct {
        const char* name;
        std::function<void()> empty;
    } clipboards[] = {
        {"cleared", [] { QApplication::clipboard()->clear(); }},
        {"no format", [] { QApplication::clipboard()->setMimeData(new QMimeData); }},
    };
    for (QWidget* box : boxes) {
        const std::string name = box->objectName().toStdString();
        for (const auto& road : roads) {
            // A clipboard with text pastes by this road: the road is a real one.
            QApplication::clipboard()->setText(QStringLiteral("x"));
            putCaretAtEnd(box);
            const QString before = textOf(box);
            road.paste(box);
            EXPECT_EQ(textOf(box), before + QStringLiteral("x")) << name << " " << road.name;
            for (const auto& clipboard : clipboards) {
                clipboard.empty();
                putCaretAtEnd(box);
                const QString kept = textOf(box);
                road.paste(box);
                EXPECT_EQ(textOf(box), kept) << name << " " << road.name << " " << clipboard.name;
            }
        }
    }
    // The menu item itself, on the focused planner page.
    QApplication::clipboard()->setMimeData(new QMimeData);
    plannerText()->setFocus();
    const QString page = plannerText()->toPlainText();
    action("EditPaste")->trigger();
    EXPECT_EQ(plannerText()->toPlainText(), page);
}
