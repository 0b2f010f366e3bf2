/*
 * Drives a ScrivletView through its public commands and its text box, and checks the text,
 * caption, changed flag, questions, files on disk and printed pages that result. The Editor
 * fixture stands in for the main window: its callbacks feed answers to the view from plain members
 * and collect what the view reports. A test queues dialog paths and message box answers first,
 * then calls a command, then reads the members back. state.EditorChanged is shared between view
 * and tests, and tests often set it by hand, because it decides whether a command asks a question
 * first. Letters adds two address-book entries and a salutation for the commands that build
 * letters from entries.
 */
#include "books/scrivlet/scrivlet_view.h"

#include "books/entries/letter_file.h"
#include "books/scrivlet/text_search.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "testing/recording_printer.h"
#include "testing/test_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using platform::Answer;
using testing_support::TempFolders;

namespace {

// The order of the members matters. The callbacks given to the view capture this fixture, so the
// members they use stand before view and outlive it, members being destroyed in reverse order.
struct Editor : ::testing::Test {
    TempFolders dirs;
    platform::ProfileStore store;
    AppState state;
    testing_support::MessageBoxes boxes;
    std::shared_ptr<testing_support::RecordingPrinter> printer =
        std::make_shared<testing_support::RecordingPrinter>();
    QStringList statuses;
    QStringList titles;
    // A queue: every call of the open dialog takes one path from the front. A test that opens two
    // files lists both in advance, and a queue that has run dry acts as a cancelled dialog.
    QStringList toOpen;        // what the open dialog returns next ("" = cancelled)
    QStringList toSave;        // what the save dialog returns next
    QStringList saveInitials;  // the name each save dialog started with
    QString selected;          // the entry list's selection
    bool entryList = true;     // the entry list shown (P.I.M. view)
    bool plannerShown = false; // the planner text shown
    QString planner;
    std::unique_ptr<ScrivletView> view;
    // Declared after view, so they are destroyed before it. A QWidget deletes its children, and if
    // the view has become the parent of these buttons, the other order would make it delete
    // objects that are members here.
    QToolButton maximize, normal;

    Editor() {
        state.folders = dirs.folders;
        state.CurrentBook = books::YellowPages;
        ScrivletView::Wiring w;
        w.printer = [this] { return printer; };
        w.setStatus = [this](const QString& s) { statuses.append(s); };
        w.showPrinterIcon = [](bool) {};
        w.yield = [] {};
        // A fixed day, so that the date in the page headers can be compared literally; it is
        // printed as 12-27-2026.
        w.today = [] { return platform::CivilDate{2026, 12, 27}; };
        w.selectedEntry = [this] { return selected; };
        w.entryListVisible = [this] { return entryList; };
        w.plannerTextVisible = [this] { return plannerShown; };
        w.plannerText = [this] { return planner; };
        w.openFileName = [this](QWidget*) {
            return toOpen.isEmpty() ? QString() : toOpen.takeFirst();
        };
        // The proposed name is recorded before the answer is taken, so even a cancelled save shows
        // which path the dialog started at.
        w.saveFileName = [this](QWidget*, const QString& initial) {
            saveInitials.append(initial);
            return toSave.isEmpty() ? QString() : toSave.takeFirst();
        };
        view = std::make_unique<ScrivletView>(state, store, w);
        view->placeSizeButtons(&maximize, &normal);
        // Connected only after the view is built and has its buttons, so titles holds nothing but
        // what later commands ask for.
        QObject::connect(view.get(), &ScrivletView::titleWanted,
                         [this](const QString& t) { titles.append(t); });
    }

    QPlainTextEdit* Text4() const { return view->findChild<QPlainTextEdit*>("Text4"); }
    QString Label4() const { return view->findChild<QLabel*>("Label4")->text(); }
    // Inserts at the caret as typing does, replacing a selection if there is one. Unlike setText
    // it goes through the text box itself, so it exercises the view's own notice of a change.
    void type(const QString& text) { Text4()->insertPlainText(text); }
    // A path in the temporary program folder, which is also where the view looks for the phone
    // log.
    QString file(const char* name) const { return dirs.program(QString::fromLatin1(name)); }
    QStringList boxTexts() const {
        QStringList t;
        for (const auto& b : boxes.shown)
            t.append(b.text);
        return t;
    }
};

} // namespace

// The caption of a fresh view is the bare "Scrivlet"; " - Untitled" is added only once New has
// run.
TEST_F(Editor, StartsEmptyUnchangedUntitled) {
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet"));
    EXPECT_EQ(state.EditorChanged, 0);
    EXPECT_TRUE(view->documentPath().isEmpty());
    EXPECT_FALSE(view->isEnlarged());
    EXPECT_FALSE(maximize.isHidden());
    EXPECT_TRUE(normal.isHidden());
}

TEST_F(Editor, TheTrashCanEmptiesTheDocument) {
    TempFolders::write(file("a.txt"), "a");
    toOpen = {file("a.txt")};
    view->open();
    // The open before this left the flag at 1, and emptying a document whose file was deleted must
    // not clear it. The path also stays, so only the text and the file name in the caption go.
    view->emptyDeletedDocument();
    EXPECT_TRUE(view->text().isEmpty());
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet"));
    EXPECT_EQ(view->documentPath(), file("a.txt"));
    EXPECT_EQ(state.EditorChanged, 1);
    view->setText(QStringLiteral("new"));
    // Here the flag does go back to 0: the document had no file to lose, so the next command has
    // no reason to ask about saving.
    view->emptyUnsavedDocument();
    EXPECT_TRUE(view->text().isEmpty());
    EXPECT_EQ(state.EditorChanged, 0);
    EXPECT_EQ(view->documentHandle()->toolTip(),
              QStringLiteral("Use this as a handle for the entire document."));
}

TEST_F(Editor, TypingOrAnInsertionIsAChangeTheSameTextIsNot) {
    type(QStringLiteral("a"));
    EXPECT_EQ(state.EditorChanged, 1);
    // Cleared by hand so that the next check can tell whether setText raised it again. Setting "a"
    // over "a" must leave it at 0.
    state.EditorChanged = 0;
    view->setText(QStringLiteral("a"));
    EXPECT_EQ(state.EditorChanged, 0);
    view->setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(state.EditorChanged, 1);
    // The box holds its breaks as a bare line feed while text() gives CR LF. Comparing the box's
    // text directly with text() would therefore fail as soon as there are two lines.
    EXPECT_EQ(Text4()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(view->text(), QStringLiteral("a\r\nb"));
}

// New on a changed editor: the question, then what the answer and the save dialog make of it.
TEST_F(Editor, NewAsksToSaveAndNeverDropsTextUnsaved) {
    // What becomes of the save that New offers. Cancelled and Failed are kept apart because both
    // stop New, but only a failure brings a second message box.
    enum class Save { NotAsked, Saved, Cancelled, Failed };
    const struct {
        const char* name;
        Answer answer;
        Save save;
        bool emptied;
        bool written;
    } cases[] = {
        {"no", Answer::No, Save::NotAsked, true, false},
        {"yes, saved", Answer::Yes, Save::Saved, true, true},
        {"yes, dialog cancelled", Answer::Yes, Save::Cancelled, false, false},
        {"yes, save failed", Answer::Yes, Save::Failed, false, false},
    };
    for (const auto& c : cases) {
        view->setText(QStringLiteral("Dear Sir"));
        // Set outright, because setText raises the flag only when the text differs, and after a
        // round in which New stopped the box still holds "Dear Sir".
        state.EditorChanged = 1;
        boxes.shown.clear();
        // The answer refers to this round's c, so it has to be set anew in each round and must not
        // be used after the loop.
        boxes.answer = [&](const platform::MessageBoxRequest&) { return c.answer; };
        toSave.clear();
        const QString target = file("new.txt");
        // Removes the file an earlier round may have written; otherwise "written" would be true
        // for a round that saved nothing.
        QFile::remove(target);
        if (c.save == Save::Saved)
            toSave = {target};
        // The folder "missing" is never made, so the file cannot be created there and the save
        // fails after a path was chosen.
        if (c.save == Save::Failed)
            toSave = {file("missing/new.txt")};
        const bool done = view->newDocument();
        // Fatal on purpose: the next lines index the first box, which would be out of range if New
        // had not asked.
        ASSERT_GE(boxes.shown.size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Save your Scrivlet changes?")) << c.name;
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save")) << c.name;
        EXPECT_EQ(done, c.emptied) << c.name;
        EXPECT_EQ(view->text().isEmpty(), c.emptied) << c.name;
        EXPECT_EQ(QFile::exists(target), c.written) << c.name;
        // The emptying is a change itself; text that stays is still unsaved.
        EXPECT_EQ(state.EditorChanged, 1) << c.name;
        if (c.save == Save::Failed) {
            EXPECT_EQ(boxes.shown.size(), 2u) << c.name; // why it failed
        }
        if (c.emptied) {
            EXPECT_EQ(Label4(), QStringLiteral("Scrivlet - Untitled")) << c.name;
        }
    }
}

TEST_F(Editor, NewOnAnUnchangedEditorAsksNothingAndKeepsThePath) {
    TempFolders::write(file("a.txt"), "text");
    toOpen = {file("a.txt")};
    view->open();
    // Opening a file leaves the flag at 1, so it is cleared here; with it set, New would ask its
    // question and the check for no boxes would fail.
    state.EditorChanged = 0;
    EXPECT_TRUE(view->newDocument());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(view->documentPath(), file("a.txt"));
    // Save As starts at it.
    view->saveAs();
    EXPECT_EQ(saveInitials, QStringList{file("a.txt")});
}

TEST_F(Editor, ACancelledSaveAsLeavesTheTextUnsaved) {
    type(QStringLiteral("x"));
    EXPECT_FALSE(view->saveAs());
    EXPECT_EQ(state.EditorChanged, 1);
    toSave = {file("x.txt")};
    EXPECT_TRUE(view->saveAs());
    EXPECT_EQ(state.EditorChanged, 0);
    // The file gets a final line break that the text does not have: "x" in the box becomes the
    // three bytes x, CR, LF on the disk.
    EXPECT_EQ(TempFolders::read(file("x.txt")), QByteArray("x\r\n"));
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet - x.txt"));
    // After a save that worked, "Saving " is still the last status sent. A failed one is followed
    // by the resting text instead.
    EXPECT_EQ(statuses.last(), QStringLiteral("Saving "));
}

// Through the text box: a file opened, typed in and saved keeps its byte-order mark and the
// ends of the lines left alone; the lines typed get the file's usual end.
TEST_F(Editor, ASaveChangesOnlyTheBytesTheUserTyped) {
    // Reads the raw bytes, without text mode, so line ends and byte-order marks are compared as
    // they are. A fixture that cannot be opened gives a marker text rather than empty bytes, so
    // its loss shows as a mismatch.
    const auto golden = [](const char* name) {
        QFile f(QStringLiteral(TAVRO_SCRIVLET_TESTDATA "/") + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture");
    };
    // Puts the caret behind the last character of the first line holding the given text, but
    // before its break, so what is typed joins that line. The ASSERT leaves only this lambda, not
    // the test, which is why it must return void.
    const auto typeAtEndOf = [this](const QString& line, const QString& typed) {
        QTextCursor at = Text4()->document()->find(line);
        ASSERT_FALSE(at.isNull()) << line.toStdString();
        at.movePosition(QTextCursor::EndOfBlock);
        Text4()->setTextCursor(at);
        type(typed);
    };
    const struct {
        const char* fixture;
        std::function<void()> edit;
        const char* expected;
    } cases[] = {
        {"bom.txt", nullptr, "bom.saved.txt"},
        {"mixed.txt", nullptr, "mixed.saved.txt"},
        {"mixed.txt",
         [&] {
             // A new line is put in after "May", and the text of an existing line is lengthened at
             // "paid". The first needs a line end chosen for it; the second must keep the one its
             // line already had.
             typeAtEndOf(QStringLiteral("May"), QStringLiteral("\nJune"));
             typeAtEndOf(QStringLiteral("paid"), QStringLiteral(" twice"));
         },
         "mixed.edited.txt"},
        {"bom-lf.txt",
         [this] {
             Text4()->moveCursor(QTextCursor::End);
             type(QStringLiteral("four"));
         },
         "bom-lf.edited.txt"},
    };
    for (const auto& c : cases) {
        TempFolders::write(file("letter.txt"), golden(c.fixture));
        toOpen = {file("letter.txt")};
        view->open();
        // An empty function means the file is opened and saved with nothing typed, which shows
        // what saving alone does to the bytes.
        if (c.edit)
            c.edit();
        // Saved over the file just opened, so the result is compared under the same name and the
        // next round writes its own fixture there afresh.
        toSave = {file("letter.txt")};
        ASSERT_TRUE(view->saveAs()) << c.fixture;
        EXPECT_EQ(TempFolders::read(file("letter.txt")), golden(c.expected)) << c.fixture;
        state.EditorChanged = 0;
    }
}

// A save that fails leaves no "Saving" behind: the status line rests, the caption is the
// document's again, and the text stays unsaved.
TEST_F(Editor, AFailedSaveSaysSoAndLeavesNoSavingBehind) {
    TempFolders::write(file("a.txt"), "text");
    toOpen = {file("a.txt")};
    view->open();
    type(QStringLiteral("more"));
    // The folder "gone" does not exist, so writing fails although the dialog returned a path.
    toSave = {file("gone/a.txt")};
    EXPECT_FALSE(view->saveAs());
    EXPECT_EQ(statuses.last(), QStringLiteral("Tavelin"));
    // The caption names the file that was opened, not the target of the failed save.
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet - a.txt"));
    EXPECT_EQ(state.EditorChanged, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(
        boxes.shown[0].text.startsWith(QStringLiteral("The Scrivlet document was not saved.")));
    EXPECT_EQ(TempFolders::read(file("a.txt")), QByteArray("text"));
}

TEST_F(Editor, OpenAndViewPhoneLogAskBeforeTheyClearAChangedEditor) {
    TempFolders::write(file("a.txt"), "from file");
    const struct {
        const char* name;
        // Built from member function pointers, so a command is called with the view as its
        // argument and both commands can share one loop.
        std::function<void(ScrivletView&)> command;
        const char* question;
        const char* title;
    } cases[] = {
        {"open", &ScrivletView::open,
         "Are you sure you want to open a text file? Doing so will clear Scrivlet's contents.",
         "Open File?"},
        {"phone log", &ScrivletView::viewPhoneLog,
         "Are you sure you wish to view/annotate the phone log? Doing so will clear Scrivlet's "
         "contents.",
         "View Phone Log?"},
    };
    for (const auto& c : cases) {
        for (Answer answer : {Answer::No, Answer::Yes}) {
            view->setText(QStringLiteral("mine"));
            state.EditorChanged = 1;
            boxes.shown.clear();
            boxes.answer = [&](const platform::MessageBoxRequest&) { return answer; };
            // Assigned rather than appended: a path left in the queue after a No, or by the phone
            // log command, must not reach the next round.
            toOpen = {file("a.txt")};
            c.command(*view);
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.question)) << c.name;
            EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(c.title)) << c.name;
            // Compares two truth values: the text is still "mine" exactly when the answer was No.
            // After Yes it is the file's text, or empty for the phone log, which did not exist
            // before.
            EXPECT_EQ(view->text() == QStringLiteral("mine"), answer == Answer::No) << c.name;
        }
    }
}

TEST_F(Editor, OpenLoadsTheFileAndNamesItInTheCaption) {
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows;
    // an "e" directly behind it would be read as part of the number.
    TempFolders::write(file("Brief.txt"), QByteArray("Gr\xFC\xDF"
                                                     "e\r\n"));
    toOpen = {file("Brief.txt")};
    view->open();
    EXPECT_EQ(view->text(), QString::fromUtf8("Grüße\r\n"));
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet - Brief.txt"));
    EXPECT_EQ(view->documentPath(), file("Brief.txt"));
    // Loading counts as a change, so a file that was only opened still brings the question at the
    // next New, Open or View Phone Log.
    EXPECT_EQ(state.EditorChanged, 1);
    // Saved again, it is the same Windows-1252 file with one more line break.
    toSave = {file("Brief.txt")};
    ASSERT_TRUE(view->saveAs());
    EXPECT_EQ(TempFolders::read(file("Brief.txt")), QByteArray("Gr\xFC\xDF"
                                                               "e\r\n\r\n"));
}

TEST_F(Editor, AFileOverTheLimitIsRefusedAndThePathStays) {
    TempFolders::write(file("small.txt"), "small");
    TempFolders::write(file("big.txt"), QByteArray(40001, 'x'));
    toOpen = {file("small.txt"), file("big.txt")};
    view->open();
    // Without this the second open would first ask whether the contents may be cleared, and there
    // would be two boxes instead of the one checked below.
    state.EditorChanged = 0;
    view->open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The file you selected is too large."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("File Exceeded Maximum Length."));
    // The refusal takes the file name out of the caption, although the text and the path are still
    // those of small.txt.
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet"));
    EXPECT_EQ(view->text(), QStringLiteral("small"));
    EXPECT_EQ(view->documentPath(), file("small.txt"));
}

TEST_F(Editor, ViewPhoneLogMakesAMissingLogAndShowsIt) {
    view->viewPhoneLog();
    EXPECT_TRUE(QFile::exists(file("PHONELOG.TXT")));
    EXPECT_EQ(Label4(), QStringLiteral("Scrivlet - PHONELOG.TXT"));
    EXPECT_EQ(view->documentPath(), file("PHONELOG.TXT"));
    EXPECT_TRUE(view->text().isEmpty());
    // The dialer's own spelling of the log is found.
    QFile::remove(file("PHONELOG.TXT"));
    // On a case-sensitive file system this is a different name from the PHONELOG.TXT just removed,
    // so the log must be looked up without regard to case.
    TempFolders::write(file("phonelog.txt"), "05-Jul-95\t02:07 PM\t555-1234\r\n");
    view->viewPhoneLog();
    EXPECT_EQ(view->text(), QStringLiteral("05-Jul-95\t02:07 PM\t555-1234\r\n"));
}

TEST_F(Editor, MaximizeAndNormalSizeSwapTheButtonsAndTheTitle) {
    QList<bool> enlarged;
    QObject::connect(view.get(), &ScrivletView::enlargedChanged,
                     [&](bool e) { enlarged.append(e); });
    // Runs at normal size, where a new caption does not go to the window title; that is why titles
    // starts only with the entry from maximize.
    view->newDocument();
    view->maximize();
    EXPECT_TRUE(maximize.isHidden());
    EXPECT_FALSE(normal.isHidden());
    EXPECT_TRUE(view->isEnlarged());
    TempFolders::write(file("a.txt"), "a");
    toOpen = {file("a.txt")};
    view->open();
    view->normalSize();
    EXPECT_FALSE(maximize.isHidden());
    EXPECT_TRUE(normal.isHidden());
    // Enlarging sends the current caption, opening a file while enlarged sends the new one once,
    // and going back sends an empty text.
    EXPECT_EQ(titles, (QStringList{"Scrivlet - Untitled", "Scrivlet - a.txt", QString()}));
    EXPECT_EQ(enlarged, (QList<bool>{true, false}));
}

TEST_F(Editor, PrintUsesTheOpenedPathAfterNew) {
    TempFolders::write(file("a.txt"), "a");
    toOpen = {file("a.txt")};
    view->open();
    // Opening a.txt left the editor changed, so New asks; No lets it empty the document without
    // saving.
    boxes.answer = [](const platform::MessageBoxRequest&) { return Answer::No; };
    view->newDocument();
    view->setText(QStringLiteral("Body"));
    view->print();
    const QStringList texts = printer->texts();
    ASSERT_EQ(texts.size(), 2);
    // The header shows the path in capitals, five spaces and the date. The path is still that of
    // a.txt, although the text printed was set after New.
    EXPECT_TRUE(texts[0].contains(file("a.txt").toUpper() + QStringLiteral("     12-27-2026")));
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral(" Body")));
}

TEST_F(Editor, TheFaxPrintsTheDocumentOnItsOwnPrinter) {
    testing_support::RecordingPrinter fax;
    view->setText(QStringLiteral("Fax body"));
    EXPECT_EQ(view->printOn(fax), books::JobResult::Printed);
    EXPECT_TRUE(fax.plainText().contains(QStringLiteral("Fax body")));
    EXPECT_TRUE(printer->records.empty());
}

// Find, Find Next and Cancel of TextSearch on the editor's text.
TEST_F(Editor, TheFindDialog) {
    // Positions for the cases below: "abc" at 0 and 3, "Abc" at 7, "aab" at 11.
    view->setText(QStringLiteral("abcabc Abc aab"));
    // With match case off, "fnn" for "abc" goes 0, 3, 7; with it on, the third search passes "Abc"
    // and finds nothing. "Abc  " with match case off matches at 7, but the selection takes the
    // full five characters typed. "aa" is found at 11 and ends at 13; Find Next starts at 12, sees
    // "ab" and fails. Find with the caret at 4 starts one character earlier and so still finds the
    // match at 3.
    const struct {
        const char* name;
        const char* steps; // f = Find, n = Find Next, c = Cancel
        const char* text;
        bool matchCase;
        int caret;
        int selStart, selLength; // -1: "Text not found."
    } cases[] = {
        {"find from the start", "f", "abc", true, 0, 0, 3},
        {"find twice without moving", "ff", "abc", true, 0, 0, 3},
        {"find next goes on", "fn", "abc", true, 0, 3, 3},
        {"match case off finds any case", "fnn", "abc", false, 0, 7, 3},
        {"match case on skips it", "fnn", "abc", true, 0, -1, 0},
        {"trailing blanks found, all selected", "f", "Abc  ", false, 5, 7, 5},
        {"with match case the blanks count", "f", "Abc  ", true, 0, -1, 0},
        {"next overlaps by one character", "fn", "aa", true, 0, -1, 0},
        {"find next before any find", "n", "abc", true, 0, -1, 0},
        {"cancel resets", "fcn", "abc", true, 0, -1, 0},
        {"from the character before the caret", "f", "abc", true, 4, 3, 3},
    };
    for (const auto& c : cases) {
        // Moving the caret also drops the selection left by the case before, so every case starts
        // from the bare position in caret.
        QTextCursor cursor = Text4()->textCursor();
        cursor.setPosition(c.caret);
        Text4()->setTextCursor(cursor);
        view->showSearch();
        // Fetched again in each round, since the dialog is cancelled at the end of a case and
        // search() gives it only while it is loaded.
        TextSearch* s = view->search();
        ASSERT_NE(s, nullptr);
        s->setSearchText(QString::fromLatin1(c.text));
        s->setMatchCase(c.matchCase);
        boxes.shown.clear();
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'f')
                s->find();
            else if (*step == 'n')
                s->findNext();
            else {
                s->cancel();
                // Shown again after Cancel, the dialog must come up with an empty text and match
                // case off. The search text is put back so that the following Find Next fails for
                // want of an earlier find, not for want of a text.
                view->showSearch();
                s = view->search();
                EXPECT_EQ(s->findChild<QLineEdit*>("Text1")->text(), QString()) << c.name;
                EXPECT_FALSE(s->findChild<QCheckBox*>("Check1")->isChecked()) << c.name;
                s->setSearchText(QString::fromLatin1(c.text));
            }
        }
        if (c.selStart < 0) {
            ASSERT_FALSE(boxes.shown.empty()) << c.name;
            EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Text not found.")) << c.name;
            EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Search Complete")) << c.name;
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << c.name;
            EXPECT_EQ(Text4()->textCursor().selectionStart(), c.selStart) << c.name;
            EXPECT_EQ(Text4()->textCursor().selectedText().size(), c.selLength) << c.name;
            // A successful search hides the dialog but keeps it loaded, so the steps above can go
            // on calling findNext on the same pointer.
            EXPECT_TRUE(s->isHidden()) << c.name;
        }
        // Ends the search, so the next case does not inherit the place where this one stopped.
        s->cancel();
    }
}

// Positions here count from 1, unlike the caret in the text box, and 0 means that nothing was
// found.
TEST(FindText, OverlappingByOneCharacter) {
    // "aaa": a match at 1 ends at 3; Find Next starts at 2 and finds "aa" again there.
    EXPECT_EQ(books::findText(QStringLiteral("aaa"), QStringLiteral("aa"), 2, true), 2);
    // A start of 0 lies before the first position and gives 0, even though "c" does occur at 3.
    EXPECT_EQ(books::findText(QStringLiteral("abc"), QStringLiteral("c"), 0, true), 0);
    // With match case off, blanks at the end of the search text are ignored, so "C  " matches the
    // "c" at 3.
    EXPECT_EQ(books::findText(QStringLiteral("abc"), QStringLiteral("C  "), 1, false), 3);
}

namespace {

// Adds a person and a company-only entry. They are selected by display name: last name, comma,
// first name for the person ("Smith, John"), and the company's own name for the other.
struct Letters : Editor {
    Letters() {
        books::Entry p;
        p.Title = QStringLiteral("Mr.");
        p.First = QStringLiteral("John");
        p.Last = QStringLiteral("Smith");
        p.Company = QStringLiteral("Acme");
        p.Street = QStringLiteral("1 Main St");
        p.Street2 = QStringLiteral("Springfield");
        books::Entry c;
        c.kind = books::EntryKind::CompanyOnly;
        c.Company = QStringLiteral("Smithy Works");
        c.Street = QStringLiteral("9 Mill Rd");
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        for (const books::Entry& e : {p, c})
            EXPECT_TRUE(books::WriteEntry(store, state, e).ok());
        books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
        // The base constructor has already built the view by now, so this is written after the
        // view exists but before any test makes a letter. The expected letters end with this
        // salutation.
        TempFolders::write(state.settingsFile(), "[Letter]\r\nSalutation=Dear Sir:\r\n");
    }
};

} // namespace

TEST_F(Letters, ALetterByClickOrByDrop) {
    // A letter goes behind the text already there. "Re:" with its line break is kept whole, while
    // "  To:  " loses its trailing blanks but not its leading ones, and the letter follows on the
    // same line. Title, first and last name stand two spaces apart, and a blank line comes before
    // the salutation.
    const struct {
        const char* name;
        const char* entry;
        std::function<void(ScrivletView&)> command;
        QString before;
        QString after;
    } cases[] = {
        {"person, button", "Smith, John", &ScrivletView::createBusinessLetter, QString(),
         "Mr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield\r\n\r\nDear Sir:\r\n"},
        {"person, list dropped", "Smith, John", &ScrivletView::dropEntryList,
         QStringLiteral("Re:\r\n"),
         "Re:\r\nMr.  John  Smith\r\nAcme\r\n1 Main St\r\nSpringfield\r\n\r\nDear Sir:\r\n"},
        {"company, handle dropped", "Smithy Works", &ScrivletView::dropViewHandle,
         QStringLiteral("  To:  "), "  To:Smithy Works\r\n9 Mill Rd\r\n\r\nDear Sir:\r\n"},
        {"company, list dropped", "Smithy Works", &ScrivletView::dropEntryList, QString(),
         "Smithy Works\r\n9 Mill Rd\r\n\r\nDear Sir:\r\n"},
    };
    for (const auto& c : cases) {
        view->setText(c.before);
        // Setting the starting text may itself raise the flag; cleared here, the 1 checked below
        // can only come from the letter.
        state.EditorChanged = 0;
        selected = QString::fromLatin1(c.entry);
        c.command(*view);
        EXPECT_EQ(view->text(), c.after) << c.name;
        EXPECT_EQ(state.EditorChanged, 1) << c.name;
    }
}

TEST_F(Letters, TheHandleInThePlannerBringsTheDaysTextAndATaskComesOnANewLine) {
    // The same drop of the view handle brings an entry or the planner's text, depending on which
    // of the two is shown.
    entryList = false;
    plannerShown = true;
    planner = QStringLiteral("9:00 Meeting\n10:00 Call");
    view->dropViewHandle();
    EXPECT_EQ(view->text(), QStringLiteral("9:00 Meeting\r\n10:00 Call"));
    // The first drop went into an empty document and got no break in front; the second is set off
    // by a CR LF. The planner's own line feeds come out as CR LF too.
    view->dropViewHandle();
    EXPECT_EQ(view->text(),
              QStringLiteral("9:00 Meeting\r\n10:00 Call\r\n9:00 Meeting\r\n10:00 Call"));
    view->setText(QStringLiteral("x"));
    view->dropTask(QStringLiteral("Buy stamps"));
    EXPECT_EQ(view->text(), QStringLiteral("x\r\nBuy stamps"));
    // Without the entry list, the letter buttons bring no entry.
    selected = QStringLiteral("Smith, John");
    // Now neither the entry list nor the planner text is shown. A name is still selected, but that
    // alone must not bring an entry into the document.
    plannerShown = false;
    view->setText(QString());
    view->createBusinessLetter();
    view->addFullData();
    EXPECT_EQ(view->text(), QString());
}

// Unlike a letter, the full data has single spaces between the parts of the name and no
// salutation, and it ends with a line break.
TEST_F(Letters, FullDataOfTheSelectedEntry) {
    selected = QStringLiteral("Smith, John");
    view->addFullData();
    EXPECT_EQ(view->text(),
              QStringLiteral("Mr. John Smith\r\nAcme\r\n1 Main St\r\nSpringfield\r\n"));
}

TEST_F(Letters, MergePrintPrintsTheBookWithTheDocument) {
    view->setText(QStringLiteral("We have moved."));
    const books::PrintOutcome out = view->mergePrint(1);
    EXPECT_EQ(out.result, books::JobResult::Printed);
    // Both entries the fixture wrote are counted, and the document's text is printed once for each
    // of them.
    EXPECT_EQ(out.totalEntries, 2);
    EXPECT_EQ(printer->plainText().count(QStringLiteral("We have moved.")), 2);
}
