/*
 * Tests the editor inside the complete main window, together with the views, menus and buttons it
 * is wired to. Each test calls start() before it uses the window, then works through menu items,
 * buttons, drops or view switches and reads the result from the editor, the files or the window.
 * File dialogs, message boxes, the font dialog and the printer are replaced by functions or
 * recorders, so no test waits for a user.
 */
#include "books/entries/letter_file.h"
#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "planner/planner_view.h"
#include "shell/calendar_window.h"
#include "shell/main_window_fixture.h"

#include "shell/font_dialog.h"
#include "testing/recording_printer.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class EditorInWindow : public MainWindowTest {};

// Exit on a changed editor asks; a Yes whose save is cancelled or fails keeps the text and the
// program; only a save that reached the disk clears the changed flag.
TEST_F(EditorInWindow, ExitSavesThroughTheEditorAndNeverDropsUnsavedText) {
    // What becomes of the save, set through the path the Save As dialog returns.
    enum class Save { Saved, Cancelled, Failed };
    const struct {
        const char* name;
        platform::Answer answer;
        Save save;
        bool ends;
        int changed;
    } cases[] = {
        {"no", platform::Answer::No, Save::Saved, true, 0},
        {"yes, saved", platform::Answer::Yes, Save::Saved, true, 0},
        {"yes, dialog cancelled", platform::Answer::Yes, Save::Cancelled, false, 1},
        {"yes, save failed", platform::Answer::Yes, Save::Failed, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Saved gets a path in the program folder, Failed one in a folder that does not exist, and
        // Cancelled a null string.
        const QString target = c.save == Save::Saved ? temp.program(QStringLiteral("out.txt"))
                               : c.save == Save::Failed
                                   ? temp.program(QStringLiteral("no/such/folder/out.txt"))
                                   : QString();
        // The "yes, saved" case writes this file, and the cases after it expect to find none.
        QFile::remove(temp.program(QStringLiteral("out.txt")));
        window->editor().setFileDialogs({}, [&](QWidget*, const QString&) { return target; });
        QSignalSpy ended(window.get(), &Calendar::programEnded);
        boxes.shown.clear();
        // Only a Yes/No question gets the answer of the case; other boxes, such as a message about
        // a failed save, are closed with Ok.
        boxes.answer = [&](const platform::MessageBoxRequest& r) {
            return r.buttons == platform::Buttons::YesNo ? c.answer : platform::Answer::Ok;
        };
        // Inserted through the text control itself, as typing would do, to make the editor count
        // as changed.
        window->editor().editor()->insertPlainText(QStringLiteral("Dear Sir"));
        window->exitProgram();
        EXPECT_EQ(ended.count(), c.ends ? 1 : 0);
        // Answering No also ends with 0, although nothing was written; the flag stays 1 just where
        // the program goes on.
        EXPECT_EQ(state.EditorChanged, c.changed);
        EXPECT_EQ(window->editor().text(), QStringLiteral("Dear Sir"));
        EXPECT_EQ(QFile::exists(temp.program(QStringLiteral("out.txt"))),
                  c.answer == platform::Answer::Yes && c.save == Save::Saved);
    }
    // The function refers to the loop's variable, so it is dropped before a later box could call
    // it.
    boxes.answer = nullptr;
}

TEST_F(EditorInWindow, TheEditorKeepsItsNamesInTheWindow) {
    start();
    // The names matter to other code: the tests below look up "Text4" by name to drop something on
    // it.
    EXPECT_NE(window->findChild<QPlainTextEdit*>(QStringLiteral("Text4")), nullptr);
    EXPECT_EQ(text("Label4"), QStringLiteral("Scrivlet"));
}

TEST_F(EditorInWindow, DroppingTheEntryListOnTheEditorStartsALetter) {
    start();
    books::Entry e;
    e.First = QStringLiteral("Ann");
    e.Last = QStringLiteral("Apple");
    // Stored before the letter is clicked, so that the list filled by the click contains it.
    ASSERT_TRUE(books::WriteEntry(store, state, e).ok());
    window->ShowView(Calendar::Pim);
    window->pim().clickRolodexLetter(0);
    QListWidget* list = window->pim().entryList();
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    // Target first, then source, the same order as in ControlDrag's handlers. The drop is made
    // directly, without mouse events.
    window->dropOn(control("Text4"), list);
    EXPECT_EQ(window->editor().text(), QStringLiteral("Ann  Apple\r\n\r\n"));
    // The view handle in the planner brings the day's page instead.
    window->ShowView(Calendar::Planner);
    // Emptied so that the text found afterwards can come only from the second drop.
    window->editor().setText(QString());
    window->planner().setPlannerText(QStringLiteral("Call Ann"));
    window->dropOn(control("Text4"), control("Image4"));
    EXPECT_EQ(window->editor().text(), QStringLiteral("Call Ann"));
}

TEST_F(EditorInWindow, TheEnlargedEditorCoversTheWindowAndTheCompanyButton) {
    start();
    window->ShowView(Calendar::Pim);
    EXPECT_TRUE(shown(QStringLiteral("Command26")));
    window->editor().maximize();
    EXPECT_FALSE(shown(QStringLiteral("Command26")));
    EXPECT_GE(window->editor().width(), window->centralWidget()->width());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Scrivlet"));
    // Switching views and back while enlarged must not bring the button out again over the editor.
    window->ShowView(Calendar::Planner);
    window->ShowView(Calendar::Pim);
    EXPECT_FALSE(shown(QStringLiteral("Command26")));
    window->editor().normalSize();
    EXPECT_TRUE(shown(QStringLiteral("Command26")));
    // Less than half the window's width shows that the editor is back in its panel. The width is
    // read right after the call, which works because placeEditor activates the layout at once.
    EXPECT_LT(window->editor().width(), window->centralWidget()->width() / 2);
}

// Every item and button of the editor runs its command.
TEST_F(EditorInWindow, TheItemsAndButtonsRunTheEditorsCommands) {
    start();
    // Written without a line end; the save below adds one, so out.txt holds "opened" and a CR LF.
    TempFolders::write(temp.program(QStringLiteral("in.txt")), "opened");
    window->editor().setFileDialogs(
        [&](QWidget*) { return temp.program(QStringLiteral("in.txt")); },
        [&](QWidget*, const QString&) { return temp.program(QStringLiteral("out.txt")); });
    int fontDialogs = 0;
    // Counts the dialog instead of showing it, and rejects it so that no font is chosen.
    window->fonts().setRunner([&](FontDialog&) {
        ++fontDialogs;
        return int(QDialog::Rejected);
    });
    const auto trigger = [&](MenuItem item) { window->menus().action(item)->trigger(); };
    const auto click = [&](ToolButtonId button) { window->buttons().button(button)->click(); };
    // The same steps run twice, first by menu item, then by button. Within a round they build on
    // each other: open supplies the text that is saved, and the save supplies the file name that
    // is printed.
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "menu" : "button");
        byMenu ? trigger(MenuItem::openmnu) : click(ToolButtonId::TButton5);
        EXPECT_EQ(window->editor().text(), QStringLiteral("opened"));
        byMenu ? trigger(MenuItem::savmnu) : click(ToolButtonId::TButton4);
        EXPECT_EQ(TempFolders::read(temp.program(QStringLiteral("out.txt"))),
                  QByteArray("opened\r\n"));
        byMenu ? trigger(MenuItem::newmnu) : click(ToolButtonId::TButton11);
        EXPECT_EQ(window->editor().text(), QString());
        byMenu ? trigger(MenuItem::searchtxtmnu) : click(ToolButtonId::TButton39);
        // Stops the test here if there is no search, since the next line uses the pointer.
        // Cancelling it lets the second round open its own.
        ASSERT_NE(window->editor().search(), nullptr);
        window->editor().search()->cancel();
        const int before = fontDialogs;
        byMenu ? trigger(MenuItem::ChfontD) : click(ToolButtonId::TButton17);
        EXPECT_EQ(fontDialogs, before + 1);
        window->editor().setText(QStringLiteral("x"));
        // A new recorder in each round, so the button's printout cannot be mistaken for the
        // menu's. Replacing the factory this late works because the editor asks for its printer
        // when it prints.
        auto recorder = std::make_shared<RecordingPrinter>();
        window->setPrinterFactory([recorder] { return recorder; });
        byMenu ? trigger(MenuItem::printmnu) : click(ToolButtonId::TButton6);
        // The heading still names out.txt, in capitals, although the text was cleared and replaced
        // after the save.
        EXPECT_TRUE(recorder->plainText().startsWith(
            temp.program(QStringLiteral("out.txt")).toUpper() +
            QStringLiteral("     07-05-1995     Page # 1 of 1\nx")));
    }
    // Outside the loop because these commands have one route each: the phone log has no button,
    // and the two size commands have no menu item.
    trigger(MenuItem::viewmnu);
    EXPECT_EQ(text("Label4"), QStringLiteral("Scrivlet - PHONELOG.TXT"));
    click(ToolButtonId::TButton34);
    EXPECT_TRUE(window->editor().isEnlarged());
    click(ToolButtonId::TButton35);
    EXPECT_FALSE(window->editor().isEnlarged());
}

TEST_F(EditorInWindow, TheLetterButtonsWorkInTheAddressBook) {
    start();
    books::Entry e;
    e.First = QStringLiteral("Ann");
    e.Last = QStringLiteral("Apple");
    e.Note = QStringLiteral("met 1994");
    ASSERT_TRUE(books::WriteEntry(store, state, e).ok());
    window->ShowView(Calendar::Pim);
    window->pim().clickRolodexLetter(0);
    window->pim().entryList()->setCurrentRow(0);
    // The order counts: the first button starts the letter with the name and a blank line, and the
    // second adds the entry's data below it.
    window->buttons().button(ToolButtonId::TButton18)->click();
    window->buttons().button(ToolButtonId::TButton19)->click();
    // "Ann  Apple" with its blank line comes from the first button, "Ann Apple" and the memo line
    // from the second. The fields left empty in the entry add no lines.
    EXPECT_EQ(window->editor().text(),
              QStringLiteral("Ann  Apple\r\n\r\nAnn Apple\r\nMemo: met 1994\r\n"));
}

} // namespace
