/*
 * Drives the add, change and delete paths of an address book through the window's own buttons,
 * then compares the dialog, the list, the message boxes and the letter file with what is expected.
 * Most tests write a small letter file, open its letter, select an entry, click a button and type
 * into the dialog, in that order, since the dialog takes its fields from the entry selected when
 * it opens. Answers to questions come from `boxes`, which also records each box shown. Checks on
 * the file's raw bytes show that a refused, failed or cancelled action left it untouched.
 */
#include "books/entries/entry_dialog.h"

#include "books/entries/pim_view_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <functional>

using books_testing::FileSizeLimit;
using books_testing::PimViewTest;
using books_testing::testdata;
using platform::Answer;

namespace {

// John stands before Jane in the index although the sorted list shows Jane first, so file order
// and list order can be told apart. The count has a leading blank because `Str(2)` gives " 2";
// LoadEntryList writes it back in that form, so the bytes can still equal this text after the list
// was loaded.
const QByteArray twoSmiths = "[SName]\r\nSmith, John=Smith, John\r\nSmith, Jane=Smith, Jane\r\n"
                             "[Smith, John]\r\nLast=Smith\r\nFirst=John\r\nPhone=111\r\n"
                             "[Smith, Jane]\r\nLast=Smith\r\nFirst=Jane\r\nPhone=222\r\n"
                             "[Number]\r\nSNu= 2\r\n";

class AddFormTest : public PimViewTest {
protected:
    // Ask the view again after each click instead of keeping the pointer: the dialog deletes
    // itself when it closes, and null here is how the tests see that it has closed.
    EntryDialog* form() { return view->addForm(); }
    // Finds a field by its object name in the dialog now open, so form() must not be null when
    // this is called.
    QLineEdit* edit(const char* name) {
        QLineEdit* e = form()->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    void type(const char* name, const QString& text) { edit(name)->setText(text); }
    QCheckBox* companyOnly() { return form()->findChild<QCheckBox*>(QStringLiteral("Check1")); }
    // The click may close the dialog, so settle() runs before returning; the tests check form()
    // for null straight afterwards.
    void press(const char* button) {
        form()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        settle();
    }
    // The "`" default tells a missing key from one stored with an empty value; entryExists() uses
    // the same marker.
    QString field(const QString& fileName, const QString& section, const QString& key) {
        return store.readString(file(fileName), section, key, QStringLiteral("`"));
    }
    // Starts with the two Smiths listed and the one of that name being changed.
    void editSmith(const QString& name) {
        // Position 18 is the letter S ('A' + 18), which gives the file SNAMES.DAT, the index
        // section SName and the count key SNu used in `twoSmiths`.
        start({{"SNAMES.DAT", twoSmiths}});
        clickLetter(18);
        select(name);
        click(QStringLiteral("TButton8"));
        ASSERT_NE(form(), nullptr);
    }
};

// The road of "&Add Entry..." (the window's menu item runs addEntry(), see the window's
// tests): the dialog opens, its save lists the new entry.
TEST_F(AddFormTest, AddEntryFromTheMenu) {
    start();
    // Puts text in place beforehand, so that the empty detail() after the save shows a cleared
    // display and not one that was never filled.
    control<QLabel>(QStringLiteral("Label17"))->setText(QStringLiteral("old detail"));
    view->addEntry();
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Add Entry"));
    EXPECT_EQ(form()->findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
              QStringLiteral("&Add Entry"));
    auto* classes = form()->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_EQ(classes->count(), 16);
    EXPECT_EQ(classes->itemText(0), QStringLiteral("Business"));
    EXPECT_EQ(classes->itemText(15), QStringLiteral("Doctor"));
    EXPECT_EQ(classes->currentText(), QString());

    type("Text1", QStringLiteral("Mr."));
    type("Text2", QStringLiteral("John"));
    type("Text3", QStringLiteral("Smith"));
    type("Text9", QStringLiteral("555-0100"));
    // The class is typed as free text, not picked from the list.
    classes->setEditText(QStringLiteral("Business"));
    press("Command1");
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(listed(), QStringList{"Smith, John"});
    EXPECT_EQ(detail(), QString());
    // The window started on the letter A. WriteEntry makes the file it wrote the current one, so
    // the list has moved to S by the time the new entry is checked.
    EXPECT_EQ(state.LetterFilePath, file(QStringLiteral("SNAMES.DAT")));
    // Comparing the whole file also covers what the list can't show: the order in which
    // writeEntryRecord puts the keys, and the spelling and value of the count.
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")),
              testing_support::TempFolders::read(testdata(QStringLiteral("golden/SNAMES.DAT"))));
}

TEST_F(AddFormTest, RefusedFieldsKeepTheDialogOpenAndWriteNothing) {
    // Some rows fill in fields that must not help: a company does not make up for a missing last
    // name, and a full name does not make up for a missing company once the box is checked. The
    // two forbidden names would break the ini format: a line starting with "[" reads as a section
    // header, and "A=B Ltd=A=B Ltd" splits at its first "=", leaving the key "A".
    const struct {
        const char* what;
        bool companyOnly;
        const char* first;
        const char* last;
        const char* companyName;
        const char* note;
        const char* text;
        const char* title;
    } cases[] = {
        {"no last name", false, "John", "", "Acme", "",
         "A First Name and a Last Name must be filled in.", "First Name and Last Name Required:"},
        {"no first name", false, "", "Smith", "", "",
         "A First Name and a Last Name must be filled in.", "First Name and Last Name Required:"},
        {"no company", true, "John", "Smith", "", "", "A Company Name must be filled in.",
         "Company?"},
        {"name starting with [", false, "John", "[Smith", "", "",
         "This entry cannot be saved under the name \"[Smith, John\": it starts with \"[\".\r"
         "Please change the name.",
         "Name Not Allowed"},
        {"company with =", true, "", "", "A=B Ltd", "",
         "This entry cannot be saved under the name \"A=B Ltd\": it holds \"=\".\rPlease change "
         "the name.",
         "Name Not Allowed"},
        {"memo on two lines", false, "John", "Smith", "", "one\ntwo",
         "The field \"Memo\" holds a line break. Each field must be a single line.",
         "Line Break Not Allowed"},
    };
    start();
    click(QStringLiteral("TButton7"));
    // One dialog serves all the rows, so each pass sets every field that the rows vary; otherwise
    // a value from the row before could decide the result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // A click toggles the box, so it is clicked only when its state differs from the one the
        // row needs.
        if (companyOnly()->isChecked() != c.companyOnly)
            companyOnly()->click();
        type("Text2", QString::fromUtf8(c.first));
        type("Text3", QString::fromUtf8(c.last));
        type("Text5", QString::fromUtf8(c.companyName));
        type("Text11", QString::fromUtf8(c.note));
        press("Command1");
        ASSERT_NE(form(), nullptr);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(edit("Text3")->text(), QString::fromUtf8(c.last));
        // ANAMES.DAT exists before any save, because loading the list for the letter A writes its
        // count. A file for another letter would mean that a refused entry had been written.
        EXPECT_EQ(files(), QStringList{"ANAMES.DAT"});
    }
}

TEST_F(AddFormTest, CompanyOnlyHidesTheNameFields) {
    start({{"ANAMES.DAT", "[AName]\r\nAcme=Acme\r\n[Acme]\r\nCompany=Acme\r\nPhone=9\r\n"}});
    select(QStringLiteral("Acme"));
    click(QStringLiteral("TButton8"));
    ASSERT_NE(form(), nullptr);
    // The file has no field for the kind of entry. readEntry() takes an entry with neither First
    // nor Last as company-only, and the checkbox follows from that.
    EXPECT_TRUE(companyOnly()->isChecked());
    // isHidden() asks whether the widget itself was hidden, whatever the state of its parent
    // window.
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_TRUE(form()->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
    EXPECT_EQ(edit("Text9")->text(), QStringLiteral("9"));
    companyOnly()->click();
    EXPECT_FALSE(edit("Text2")->isHidden());
}

TEST_F(AddFormTest, ChangingAPhoneNumberRewritesTheSameEntry) {
    editSmith(QStringLiteral("Smith, John"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Edit Entry"));
    EXPECT_EQ(form()->findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
              QStringLiteral("&Keep Changes"));
    EXPECT_EQ(state.EditEntryMode, 0);
    EXPECT_EQ(edit("Text2")->text(), QStringLiteral("John"));
    EXPECT_EQ(edit("Text9")->text(), QStringLiteral("111"));
    type("Text9", QStringLiteral("333"));
    press("Command1");
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(boxes.shown.empty()); // its own name is no clash
    EXPECT_EQ(listed(), (QStringList{"Smith, Jane", "Smith, John"}));
    EXPECT_EQ(
        field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Smith, John"), QStringLiteral("Phone")),
        QStringLiteral("333"));
    // Removed and written again: the entry now stands at the end of the index.
    EXPECT_EQ(store.keys(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("SName")),
              (QStringList{"Smith, Jane", "Smith, John"}));
}

// Jones belongs to another letter file, so the change takes two writes: WriteEntry first writes
// JNAMES.DAT and only then removes the old record from SNAMES.DAT. A failure between the two
// leaves the entry in both files, not in neither.
TEST_F(AddFormTest, ChangingTheLastNameMovesTheEntry) {
    editSmith(QStringLiteral("Smith, John"));
    type("Text3", QStringLiteral("Jones"));
    press("Command1");
    EXPECT_EQ(listed(), QStringList{"Jones, John"});
    EXPECT_EQ(state.LetterFilePath, file(QStringLiteral("JNAMES.DAT")));
    EXPECT_EQ(store.keys(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("SName")),
              QStringList{"Smith, Jane"});
    // Removing a record for a change leaves the count alone, so it still says 2 with one Smith
    // left. LoadEntryList writes the true number when the letter S is next loaded.
    EXPECT_EQ(field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Number"), QStringLiteral("SNu")),
              QStringLiteral("2"));
}

// The selection moved and Edit Entry was clicked again while the dialog showed John: saving
// changes John, and Jane stays.
TEST_F(AddFormTest, ChangeSavesTheEntryTheDialogShows) {
    editSmith(QStringLiteral("Smith, John"));
    select(QStringLiteral("Smith, Jane"));
    click(QStringLiteral("TButton8"));
    EXPECT_EQ(edit("Text2")->text(), QStringLiteral("John")); // the fields are not reloaded
    type("Text2", QStringLiteral("Johnny"));
    press("Command1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(listed(), (QStringList{"Smith, Jane", "Smith, Johnny"}));
    EXPECT_EQ(
        field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Smith, Jane"), QStringLiteral("Phone")),
        QStringLiteral("222"));
    // The phone number 111 was John's, which shows that the renamed record was built from the
    // dialog's fields and not from Jane, who was selected at the time.
    EXPECT_EQ(field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Smith, Johnny"),
                    QStringLiteral("Phone")),
              QStringLiteral("111"));
}

// Opened to add, then Edit Entry with an entry selected: the caption says "Edit Entry", but
// the dialog shows no entry of the file, so nothing is removed.
TEST_F(AddFormTest, AddTurnedIntoEditRemovesNothing) {
    start({{"SNAMES.DAT", twoSmiths}});
    clickLetter(18);
    click(QStringLiteral("TButton7"));
    type("Text2", QStringLiteral("Sam"));
    type("Text3", QStringLiteral("Smith"));
    select(QStringLiteral("Smith, Jane"));
    click(QStringLiteral("TButton8"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Edit Entry"));
    press("Command1");
    EXPECT_EQ(form(), nullptr);
    // Three names mean that Sam was added beside the two Smiths. Had the selected Jane been taken
    // as the entry to replace, she would be missing here.
    EXPECT_EQ(listed(), (QStringList{"Smith, Jane", "Smith, John", "Smith, Sam"}));
}

TEST_F(AddFormTest, ChangeWithoutALastNameLeavesTheEntry) {
    editSmith(QStringLiteral("Smith, John"));
    type("Text3", QString());
    press("Command1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("A First Name and a Last Name must be filled in."));
    // The fields are checked before the store is touched, so the old record is not removed ahead
    // of the refusal.
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), twoSmiths);
}

// A second entry of an existing name asks first; Yes replaces the old one, No keeps both the
// file and the dialog as they are.
TEST_F(AddFormTest, ExistingNameAsksBeforeReplacing) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        // The window must be gone before the folders under it are swapped, and again at the end of
        // the pass before `fresh` goes out of scope. Each pass thus begins with an unchanged file.
        view.reset();
        testing_support::TempFolders fresh;
        temp.folders = fresh.folders;
        editSmith(QStringLiteral("Smith, Jane"));
        boxes.shown.clear();
        boxes.answer = [&](const platform::MessageBoxRequest&) { return answer; };
        // Jane is renamed to a name that another entry holds, so two old records are involved: the
        // one loaded and the one in the way.
        type("Text2", QStringLiteral("John"));
        type("Text9", QStringLiteral("999"));
        press("Command1");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("\"Smith, John\" is already in the Yellow "
                                                      "Pages.\rDo you want to replace that entry "
                                                      "with this one?"));
        EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].defaultButton, 1);
        if (answer == Answer::No) {
            EXPECT_NE(form(), nullptr);
            EXPECT_EQ(edit("Text9")->text(), QStringLiteral("999"));
            EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), twoSmiths);
            form()->close();
            settle();
        } else {
            EXPECT_EQ(form(), nullptr);
            // After Yes both old records are gone, Jane because she was loaded and the old John
            // because he was replaced, so two entries become one.
            EXPECT_EQ(listed(), QStringList{"Smith, John"});
            EXPECT_EQ(field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Smith, John"),
                            QStringLiteral("Phone")),
                      QStringLiteral("999"));
        }
        view.reset();
    }
}

TEST_F(AddFormTest, FailedWriteKeepsTheFileAndTheDialog) {
    editSmith(QStringLiteral("Smith, John"));
    type("Text9", QStringLiteral("333"));
    {
        // The index section alone takes 59 bytes and the first section header 15 more, so the
        // rewritten file can't fit into 64. The limit ends with this block, which lets the second
        // save below succeed.
        FileSizeLimit limit(64);
        press("Command1");
    }
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(edit("Text9")->text(), QStringLiteral("333"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("The entry could not be saved; the address book is as it was.\r")));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("SNAMES.DAT")));
    // Removing the old record and writing the new one happen in a single store update, so a failed
    // write loses neither.
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), twoSmiths);
    EXPECT_EQ(listed(), (QStringList{"Smith, Jane", "Smith, John"}));
    // Once the disk takes it again, the same dialog saves.
    press("Command1");
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(
        field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Smith, John"), QStringLiteral("Phone")),
        QStringLiteral("333"));
}

TEST_F(AddFormTest, CancelWritesNothing) {
    editSmith(QStringLiteral("Smith, John"));
    type("Text9", QStringLiteral("333"));
    state.EditEntryMode = 1; // as a second Edit Entry would leave it
    press("Command2");
    EXPECT_EQ(form(), nullptr);
    // A mode left at 1 would make the next dialog load an entry's fields even when it was opened
    // to add one.
    EXPECT_EQ(state.EditEntryMode, 0);
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), twoSmiths);
}

TEST_F(AddFormTest, EditWithNothingSelectedOnlyHints) {
    start({{"SNAMES.DAT", twoSmiths}});
    clickLetter(18);
    view->editEntry();
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(status(), QStringLiteral("Please select an entry before editing."));
    // The mode must stay 0 when no dialog opens, since it is the dialog's constructor that would
    // otherwise put it back.
    EXPECT_EQ(state.EditEntryMode, 0);
}

TEST_F(AddFormTest, DeleteAsksFirst) {
    const struct {
        Answer answer;
        bool diskFull;
    } cases[] = {{Answer::No, false}, {Answer::Yes, true}, {Answer::Yes, false}};
    for (const auto& [answer, diskFull] : cases) {
        SCOPED_TRACE(answer == Answer::Yes ? (diskFull ? "disk full" : "yes") : "no");
        view.reset();
        testing_support::TempFolders fresh;
        temp.folders = fresh.folders;
        start({{"SNAMES.DAT", twoSmiths}});
        clickLetter(18);
        click(QStringLiteral("TButton9")); // nothing selected: nothing happens
        EXPECT_TRUE(boxes.shown.empty());
        select(QStringLiteral("Smith, Jane"));
        // The init-capture copies the answer into the lambda under its own name; before C++20 a
        // structured binding can't be captured directly.
        boxes.answer = [answer = answer](const platform::MessageBoxRequest&) { return answer; };
        {
            // The pointer makes the limit optional while still ending it with the block, before
            // the file is read for the checks.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(64);
            click(QStringLiteral("TButton9"));
        }
        // The question is shown first; a failed write adds a second box with the error.
        ASSERT_EQ(boxes.shown.size(), diskFull ? 2u : 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Are you sure that you want to delete this record?"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Confirmation:"));
        EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
        if (answer == Answer::No || diskFull) {
            EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), twoSmiths);
            EXPECT_EQ(listed(), (QStringList{"Smith, Jane", "Smith, John"}));
            if (diskFull) {
                EXPECT_TRUE(boxes.shown[1].text.startsWith(
                    QStringLiteral("The entry could not be deleted; the address book is as it "
                                   "was.\r")));
            }
        } else {
            EXPECT_EQ(listed(), QStringList{"Smith, John"});
            EXPECT_EQ(detail(), QString());
            EXPECT_FALSE(store.hasSection(file(QStringLiteral("SNAMES.DAT")),
                                          QStringLiteral("Smith, Jane")));
            // Unlike a change, DeleteEntry lowers the count itself, here from 2 to 1, which is
            // also the number a reload of the list would write.
            EXPECT_EQ(field(QStringLiteral("SNAMES.DAT"), QStringLiteral("Number"),
                            QStringLiteral("SNu")),
                      QStringLiteral("1"));
        }
        boxes.shown.clear();
        boxes.answer = nullptr;
        view.reset();
    }
}

} // namespace
