/*
 * Tests the task file and its window together, mostly by pressing the real buttons and then
 * comparing the bytes on disk, the lines in the list and the message boxes. Each test works in its
 * own temporary folders with its own store, and message boxes are recorded in place of being
 * answered by a user. The counter serves as a trace of who wrote last: a load leaves a blank
 * before the number, while an add or remove leaves none. Tests that depend on the date set the
 * clock before they use the form.
 */
#include "planner/planner_dates.h"
#include "planner/recording_printer_test_support.h"
#include "planner/task_list.h"
#include "planner/task_list_form.h"
#include "platform/help.h"
#include "platform/profile_store.h"
#include "platform/text_codec.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using planner::TaskFile;
using planner::TaskListForm;
using testing_support::ClockAt;
using testing_support::MessageBoxes;
using testing_support::TempFolders;

namespace {

// Supplies the folders, the store and the message box recorder that the tests share in form but
// not in content, since a new fixture is built for each test.
class TaskListTest : public ::testing::Test {
protected:
    QString path() const { return TaskFile::pathIn(temp.folders); }
    QByteArray bytes() const { return TempFolders::read(path()); }
    // A missing control fails the test but still returns null, so a caller that uses the result at
    // once would crash after the message.
    template <typename T> T* control(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Goes through the text box and the button, so the form's own handling of refusals and list
    // lines is tested too.
    void type(TaskListForm& form, const QString& task) {
        control<QLineEdit>(form, "Text1")->setText(task);
        control<QPushButton>(form, "Command1")->click();
    }

    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
};

TEST_F(TaskListTest, TheFirstTaskCreatesTheFileAndALoadRecountsIt) {
    TaskFile tasks(store, path());
    ASSERT_TRUE(tasks.add(QStringLiteral("Call Bob")));
    // Pins the exact layout: CR LF line ends, a blank line between the sections, and no blank
    // before the 1 because an add wrote it.
    EXPECT_EQ(bytes(), QByteArray("[Tasks]\r\nCall Bob=Call Bob\r\n\r\n[TasksNu]\r\nNumber=1\r\n"));
    EXPECT_EQ(QFileInfo(path()).fileName(), QStringLiteral("tasks.dat"));
    const auto listing = tasks.load();
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->tasks, QStringList{QStringLiteral("Call Bob")});
    // The number is still 1, but the blank before it shows that the load rewrote the counter.
    EXPECT_TRUE(bytes().endsWith("Number= 1\r\n"));
}

TEST_F(TaskListTest, AnOldFileNamedInCapitalsIsRead) {
    // The counter claims 7 while two tasks are stored, so the 2 found afterwards can only come
    // from counting.
    TempFolders::write(temp.program(QStringLiteral("TASKS.DAT")),
                       "[Tasks]\r\nA=A\r\nB=B\r\n[TasksNu]\r\nNumber=7\r\n");
    TaskListForm form(store, temp.folders);
    EXPECT_EQ(form.tasks(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(
        TempFolders::read(temp.program(QStringLiteral("TASKS.DAT"))).endsWith("Number= 2\r\n"));
    // The counter must go into the file that was read, not into a second one named in small
    // letters.
    EXPECT_FALSE(QFileInfo::exists(temp.program(QStringLiteral("tasks.dat"))));
}

TEST_F(TaskListTest, AddAndRemove) {
    TaskListForm form(store, temp.folders);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Daily Personal Task List"));
    type(form, QStringLiteral("Water the plants"));
    type(form, QStringLiteral("9:00 Dentist"));
    type(form, QStringLiteral("Water the plants")); // stored once, listed twice until reloaded
    EXPECT_EQ(form.tasks().size(), 3);
    EXPECT_EQ(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("Water the plants"));
    // The counter steps with every add, also for the repeated task, so it says 3 with two keys in
    // the file.
    EXPECT_TRUE(bytes().contains("Number=3\r\n"));
    // Opening another form reloads the file: the repeated key appears once, at its first position,
    // and the counter drops from 3 to 2.
    EXPECT_EQ(TaskListForm(store, temp.folders).tasks(),
              (QStringList{QStringLiteral("Water the plants"), QStringLiteral("9:00 Dentist")}));

    // Nothing selected: the first line goes, without asking.
    TaskListForm again(store, temp.folders);
    control<QPushButton>(again, "Command2")->click();
    EXPECT_EQ(again.tasks(), QStringList{QStringLiteral("9:00 Dentist")});
    EXPECT_TRUE(control<QLineEdit>(again, "Text1")->text().isEmpty());
    // In this list, making a row current also selects it, so this removal takes the selected line
    // and not the fallback to the first.
    auto* list = control<QListWidget>(again, "List1");
    list->setCurrentRow(0);
    control<QPushButton>(again, "Command2")->click();
    EXPECT_TRUE(again.tasks().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(bytes().contains("Dentist"));
    // The reload counted 2, and the two removals lowered it to 1 and then 0.
    EXPECT_TRUE(bytes().contains("Number=0\r\n"));

    // Remove on an empty list still lowers the counter; the next add starts again at 1.
    control<QPushButton>(again, "Command2")->click();
    // There was no line to remove, so an empty text was passed on and the counter went from 0 to
    // -1.
    EXPECT_TRUE(bytes().contains("Number=-1\r\n"));
    type(again, QStringLiteral("New"));
    // Stepping -1 would give 0; a counter that is not above 0 restarts at 1 instead.
    EXPECT_TRUE(bytes().contains("Number=1\r\n"));
}

TEST_F(TaskListTest, TasksReadBackAsTyped) {
    TaskFile tasks(store, path());
    // Texts that an INI reader might change or misread: enclosing quotes, letters outside ASCII,
    // brackets and a semicolon past the first character, the name of the counter's key, and a tab
    // inside. Number is harmless here because the counter has a section of its own.
    const char* const typed[] = {"\"Quoted\"", "'single'", "Müll & Glas – 5 €", "a ]b[ c",
                                 "50% ; done", "Number",   "Tab\tinside"};
    for (const char* t : typed)
        ASSERT_TRUE(tasks.add(QString::fromUtf8(t))) << t;
    // A second store reads the file anew, so the result cannot rest on anything the first one may
    // have kept in memory.
    platform::ProfileStore fresh;
    const auto listing = TaskFile(fresh, path()).load();
    ASSERT_TRUE(listing);
    QStringList expected;
    for (const char* t : typed)
        expected << QString::fromUtf8(t);
    // Compares the order as well: keys must come back in the order they were added.
    EXPECT_EQ(listing->tasks, expected);

    // Each can be removed again by what the list shows.
    for (const QString& t : expected)
        ASSERT_TRUE(tasks.remove(t));
    EXPECT_TRUE(TaskFile(fresh, path()).load()->tasks.isEmpty());
}

TEST_F(TaskListTest, TasksThatWouldBreakTheFileAreRefused) {
    TaskListForm form(store, temp.folders);
    type(form, QStringLiteral("Kept"));
    // Taken after one good add, so there is a file with content that a refused task could damage.
    const QByteArray before = bytes();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"x=y", "A task cannot contain an equals sign (=)."},
        {"first\r\nsecond", "A task must fit on one line."},
        {"[Tasks]", "A task cannot begin with \"[\" or \";\"."},
        {";note", "A task cannot begin with \"[\" or \";\"."},
        {"", "A task cannot be empty."},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the count of 1 below belongs to this text alone.
        boxes.shown.clear();
        type(form, QString::fromLatin1(c.text));
        ASSERT_EQ(boxes.shown.size(), 1u) << c.text;
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Daily Personal Task List"));
    }
    // The form must not list a refused task, and the file must be the same byte for byte.
    EXPECT_EQ(form.tasks(), QStringList{QStringLiteral("Kept")});
    EXPECT_EQ(bytes(), before);
}

TEST_F(TaskListTest, AFileThatCannotBeReadIsNeverWritten) {
    // A folder with the file's name exists but cannot be read as a file. Unlike removed
    // permissions, this also holds for a user who may read everything.
    ASSERT_TRUE(QDir(temp.folders.program).mkdir(QStringLiteral("tasks.dat")));
    TaskListForm form(store, temp.folders);
    ASSERT_EQ(boxes.shown.size(), 1u); // said once
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("tasks.dat")));
    EXPECT_TRUE(form.tasks().isEmpty());
    boxes.shown.clear();
    type(form, QStringLiteral("Lost?"));
    // The failed load did not disable the button; the add is tried, fails and reports it once.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(form.tasks().isEmpty());
    // A write that replaced the path would have turned the folder into a file.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(TaskListTest, ADamagedFileLoadsWhatItCanAndKeepsTheRest) {
    // Mixes stray bytes before the first section, a line without an equals sign, and a key and
    // value that are not valid UTF-8. Two lines count as tasks, so the counter should go from 9 to
    // 2.
    const QByteArray damaged = "\x01\xff junk\r\n[Tasks]\r\nA=A\r\nno equals sign\r\n"
                               "\x80\x81=\x82\r\n[TasksNu]\r\nNumber=9\r\n";
    TempFolders::write(path(), damaged);
    TaskListForm form(store, temp.folders);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.tasks().first(), QStringLiteral("A"));
    EXPECT_EQ(form.tasks().size(), 2); // the Windows-1252 one too
    // Only the counter changed (the text, that is: the store writes the file as UTF-8).
    QByteArray expected = damaged;
    expected.replace("Number=9", "Number= 2");
    // Both sides are decoded first, because the rewritten file holds the same text in other bytes.
    EXPECT_EQ(platform::decodeText(bytes()), platform::decodeText(expected));
}

TEST_F(TaskListTest, AFailedWriteKeepsTheFileAndSaysSo) {
    TaskListForm form(store, temp.folders);
    type(form, QStringLiteral("Kept"));
    const QByteArray before = bytes();
    boxes.shown.clear();
    {
        // Eight bytes are fewer than any version of this file needs, so the add and the remove
        // both fail. The inner block ends the limit before the results are checked.
        testing_support::FileSizeLimit full(8);
        type(form, QStringLiteral("Another task"));
        control<QPushButton>(form, "Command2")->click();
    }
    // One box for the failed add and one for the failed remove; the list kept its line because it
    // changes only after a successful write.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(form.tasks(), QStringList{QStringLiteral("Kept")});
    EXPECT_EQ(bytes(), before);
}

TEST_F(TaskListTest, AClickShowsTheNoteOfTodaysDayFile) {
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    // The day file's name carries the date set on the clock, July 5, 1995. The note is filed under
    // the task's text.
    TempFolders::write(temp.program(QStringLiteral("JL051995.dat")),
                       "[Text]\r\nText=x\r\n[Tasks]\r\nCall Bob=about the contract\r\n");
    TaskFile(store, path()).add(QStringLiteral("Call Bob")).ok();
    TaskFile(store, path()).add(QStringLiteral("Other")).ok();
    TaskListForm form(store, temp.folders);
    auto* list = control<QListWidget>(form, "List1");
    auto* text = control<QLineEdit>(form, "Text1");
    const struct {
        int row;
        // The order matters: the first row fills the box, so the empty text expected for the
        // second shows that an old note is cleared.
        const char* note;
    } cases[] = {{0, "about the contract"}, {1, ""}};
    for (const auto& c : cases) {
        list->setCurrentRow(c.row);
        // Changing the current row from code does not emit itemClicked, so the click is signalled
        // by hand.
        emit list->itemClicked(list->item(c.row));
        EXPECT_EQ(text->text(), QString::fromLatin1(c.note));
    }
}

TEST_F(TaskListTest, TheDraggedTaskIsTheSelectedLine) {
    TaskFile(store, path()).add(QStringLiteral("First")).ok();
    TaskFile(store, path()).add(QStringLiteral("Second")).ok();
    TaskListForm form(store, temp.folders);
    // Loading selects nothing, so a drag has no task to carry yet.
    EXPECT_TRUE(form.draggedTask().isEmpty());
    EXPECT_EQ(form.dragSource(), control<QListWidget>(form, "List1"));
    control<QListWidget>(form, "List1")->setCurrentRow(1);
    EXPECT_EQ(form.draggedTask(), QStringLiteral("Second"));
}

TEST_F(TaskListTest, PrintsTheTasks) {
    ClockAt clock({{1995, 7, 5}, 9, 0, 0});
    TaskFile(store, path()).add(QStringLiteral("First")).ok();
    TaskFile(store, path()).add(QStringLiteral("Second")).ok();
    TaskListForm form(store, temp.folders);
    testing_support::RecordingPrinter printer;
    form.setPrinter(printer.factory());
    control<QPushButton>(form, "Command3")->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& doc = *printer.documents[0];
    // print does not end the document, so this one end comes from the path through printDocument.
    EXPECT_EQ(doc.documentsEnded, 1);
    // The two blank lines under the title move the position but are not recorded as texts.
    ASSERT_EQ(doc.texts.size(), 3u);
    EXPECT_EQ(doc.texts[0].text,
              QStringLiteral("Tavelin: Tasks of the Day for Wednesday, July 05, 1995"));
    EXPECT_EQ(doc.texts[0].font, (planner::PrintFont{QStringLiteral("Arial"), 14.5, false}));
    EXPECT_EQ(doc.texts[1].text, QStringLiteral("First"));
    EXPECT_EQ(doc.texts[1].font.pointSize, 11.5);
    // Three lines of 14.5 points at 1.2 line spacing, divided by 72 points to the inch: 0.725.
    EXPECT_DOUBLE_EQ(doc.texts[1].y, 3 * 14.5 * 1.2 / 72);
    EXPECT_EQ(doc.texts[2].text, QStringLiteral("Second"));
}

TEST_F(TaskListTest, ContextHelpOpensTheTopicOfTheControlClicked) {
    std::vector<platform::HelpRequest> asked;
    // The handler is global and refers to the local vector, so it is taken out again at the end of
    // the test.
    platform::setHelpHandler([&](const platform::HelpRequest& r) { asked.push_back(r); });
    TaskListForm form(store, temp.folders);
    form.show();
    control<QToolButton>(form, "ToolButton1")->click();
    auto* add = control<QPushButton>(form, "Command1");
    // Sends real mouse events; calling click() would press the button without any.
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(asked[0].context, 15);
    EXPECT_EQ(QFileInfo(asked[0].file).fileName(), QStringLiteral("tavro.hlp"));
    EXPECT_TRUE(boxes.shown.empty()); // the click did not press the button

    // Help mode ends with that click: the next one presses the button (and, with nothing
    // typed, is told so).
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("A task cannot be empty."));
    platform::setHelpHandler({});
}

} // namespace

// The task list closed while its refusal box is open (a screen reader can press its close box
// then): it is not deleted under the box, and closes once the box has been answered.
TEST_F(TaskListTest, ClosingTheListWhileItsBoxIsOpenWaitsForTheBox) {
    // The QPointer turns null once the form is deleted, which lets the test look at it without
    // touching freed memory.
    QPointer<TaskListForm> form = new TaskListForm(store, temp.folders);
    form->show();
    bool aliveInTheBox = false;
    boxes.answer = [&](const platform::MessageBoxRequest&) {
        form->close();
        // Runs any deletion already posted while the box is still open, so a form that merely
        // called deleteLater on closing would be gone here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInTheBox = !form.isNull();
        return platform::Answer::Ok;
    };
    // The equals sign is refused, which opens the box and with it runs the answer above.
    type(*form, QStringLiteral("a=b"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(aliveInTheBox);
    ASSERT_FALSE(form.isNull());
    // First lets the postponed close happen, then delivers the deletion by hand, since
    // processEvents does not carry out deferred deletes outside an event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}
