/*
 * Drives TrashCan without a main window: Views supplies the callbacks of TrashCanParts and records
 * what they did, while the message boxes are collected for checking. Each fixture test sets the
 * view state, drops a control by name, then compares the questions asked, the recorded effects and
 * the animation. Time is a plain number there, so frames change only when a test moves it and
 * polls. The last two tests leave the fixture: one steps the animation's own timer by hand, the
 * other runs bookEntryDeleter on a real letter file in a temporary folder.
 */
#include "shell/trash_can.h"

#include "books/entries/letter_file.h"
#include "core/app_state.h"
#include "platform/profile_store.h"
#include "shell/timer_source.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Answer;
using Frame = TrashCanAnimation::Frame;

// The main window's side of the trash can, as plain values the tests set and read.
struct Views {
    bool pim = false;
    bool planner = false;
    QString selected;
    QString documentPath;
    QString editorText = QStringLiteral("Dear Sir");
    QString editorTitle = QStringLiteral("Scrivlet - Untitled");
    // Starts as changed, so that the 0 set for an unsaved document and the untouched 1 after a
    // file deletion can be told apart.
    int editorChanged = 1;
    QString plannerText = QStringLiteral("Lunch");
    QStringList plannerWrites;
    QStringList deletedEntries;
    // A default Status counts as success; a test assigns a failure to make the entry deletion
    // fail.
    platform::Status entryResult;

    // The lambdas hold `this` and read the fields at each call, so a test may change the fields
    // after the can is built. The Views object must stay in place for as long as the parts are
    // used.
    TrashCanParts parts() {
        TrashCanParts p;
        p.pimShown = [this] { return pim; };
        p.selectedEntry = [this] { return selected; };
        p.deleteEntry = [this](const QString& name) {
            // Only a deletion that succeeds is recorded, so an empty list proves that no entry was
            // lost.
            if (entryResult)
                deletedEntries << name;
            return entryResult;
        };
        p.documentPath = [this] { return documentPath; };
        p.emptyUnsavedDocument = [this] {
            editorText.clear();
            editorChanged = 0;
        };
        // Leaves editorChanged and documentPath alone, as TrashCanParts requires of this callback.
        p.emptyDeletedDocument = [this] {
            editorText.clear();
            editorTitle = QStringLiteral("Scrivlet");
        };
        p.plannerShown = [this] { return planner; };
        p.clearPlannerPage = [this] {
            // Both writes are recorded, so a test can check that the page is blanked before the
            // heading is put in.
            for (const QString& t : {QString(), QStringLiteral("Events of the Day:")}) {
                plannerText = t;
                plannerWrites << t;
            }
        };
        return p;
    }
};

class TrashCanTest : public ::testing::Test {
protected:
    testing_support::MessageBoxes boxes;
    testing_support::TempFolders temp;
    Views views;
    // Must come after `views`, since its initializer calls views.parts() and the can keeps lambdas
    // that point into it.
    TrashCan can{views.parts(), nullptr};
    qint64 now = 0;

    void SetUp() override {
        can.animation().setClock([this] { return now; });
    }
    // Joins title and text of each box, so that one comparison checks the number, order and
    // wording of the questions.
    QStringList questions() const {
        QStringList q;
        for (const auto& b : boxes.shown)
            q << b.title + QStringLiteral(" | ") + b.text;
        return q;
    }
};

TEST_F(TrashCanTest, EntryInThePimViewByListOrHandle) {
    views.pim = true;
    views.selected = QStringLiteral("Smith, John");
    for (const char* source : {"List1", "Image4"}) {
        // Without this the second drop would find the first drop's box still listed, and the count
        // of 1 would fail.
        boxes.shown.clear();
        EXPECT_TRUE(can.drop(QString::fromLatin1(source))) << source;
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Are you sure that you want to delete this record?"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Confirmation:"));
        EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
    }
    // The name appears twice because Views keeps its selection after a deletion, so the handle
    // deletes the same name again.
    EXPECT_EQ(views.deletedEntries, QStringList({"Smith, John", "Smith, John"}));
    EXPECT_EQ(views.plannerWrites, QStringList()); // the planner is not shown
    EXPECT_TRUE(can.animation().running());
}

TEST_F(TrashCanTest, NoOrNothingSelectedOrHiddenChangesNothing) {
    views.pim = true;
    // The answer stays No for the whole test, so for the later drops a false result alone proves
    // little; the empty box list shows that they never got as far as a question.
    boxes.answer = [](const platform::MessageBoxRequest&) { return Answer::No; };
    views.selected = QStringLiteral("Smith, John");
    EXPECT_FALSE(can.drop(QStringLiteral("List1")));
    EXPECT_EQ(boxes.shown.size(), 1u);

    boxes.shown.clear();
    views.selected.clear();
    EXPECT_FALSE(can.drop(QStringLiteral("List1"))); // no entry selected: no question
    views.pim = false;
    views.selected = QStringLiteral("Smith, John");
    EXPECT_FALSE(can.drop(QStringLiteral("List1"))); // the list's view is hidden
    EXPECT_FALSE(can.drop(QStringLiteral("Text1")));
    EXPECT_FALSE(can.drop(QStringLiteral("Command26"))); // not a drag source of the can
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(views.deletedEntries.isEmpty());
    EXPECT_FALSE(can.animation().running());
}

TEST_F(TrashCanTest, FailedEntryDeletionSaysSoAndShowsNoAnimation) {
    views.pim = true;
    views.selected = QStringLiteral("Smith, John");
    views.entryResult = platform::Status::failure(QStringLiteral("The disk is full."));
    EXPECT_FALSE(can.drop(QStringLiteral("List1")));
    // The first box is the question, the second the reason for the failure.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("The disk is full."));
    EXPECT_FALSE(can.animation().running());
}

TEST_F(TrashCanTest, UnsavedDocumentIsOnlyEmptied) {
    EXPECT_TRUE(can.drop(QStringLiteral("Image7")));
    EXPECT_EQ(questions(), QStringList{"Confirmation: | Are you sure that you want to delete "
                                       "Scrivlet's contents?"});
    EXPECT_EQ(views.editorText, QString());
    EXPECT_EQ(views.editorChanged, 0);
    EXPECT_EQ(views.editorTitle, QStringLiteral("Scrivlet - Untitled"));
}

// TrashCanParts has no callback that removes the file, so this test needs a real one on the disk.
TEST_F(TrashCanTest, OpenedDocumentsFileIsDeleted) {
    const QString path = temp.program(QStringLiteral("letter.txt"));
    testing_support::TempFolders::write(path, "Dear Sir");
    views.documentPath = path;
    EXPECT_TRUE(can.drop(QStringLiteral("Image7")));
    EXPECT_EQ(questions(),
              QStringList{"Confirmation: | Are you sure that you want to delete " + path + "?"});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(views.editorText, QString());
    EXPECT_EQ(views.editorTitle, QStringLiteral("Scrivlet"));
    EXPECT_EQ(views.editorChanged, 1);
    EXPECT_EQ(views.documentPath, path);
}

TEST_F(TrashCanTest, DocumentFileThatCannotBeDeletedIsReportedAndKept) {
    // Two ways to fail: a path where no file was ever made, and a folder, which exists but is not
    // a document. Only a fragment of each message is compared.
    const std::pair<QString, const char*> cases[] = {
        {temp.program(QStringLiteral("gone.txt")), "does not exist"},
        {temp.folders.program, "folder"},
    };
    for (const auto& [path, reason] : cases) {
        boxes.shown.clear();
        views.documentPath = path;
        EXPECT_FALSE(can.drop(QStringLiteral("Image7")));
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_TRUE(boxes.shown[1].text.contains(QString::fromLatin1(reason)))
            << boxes.shown[1].text.toStdString();
        EXPECT_EQ(views.editorText, QStringLiteral("Dear Sir")); // nothing lost
        EXPECT_EQ(views.editorTitle, QStringLiteral("Scrivlet - Untitled"));
        EXPECT_FALSE(can.animation().running());
    }
    EXPECT_TRUE(QFileInfo(temp.folders.program).isDir());
}

TEST_F(TrashCanTest, PlannerPageByTextOrHandle) {
    views.planner = true;
    for (const char* source : {"Text1", "Image4"}) {
        boxes.shown.clear();
        views.plannerWrites.clear();
        EXPECT_TRUE(can.drop(QString::fromLatin1(source)));
        EXPECT_EQ(questions(), QStringList{"Clear? | Clear this Calendar record?"});
        EXPECT_EQ(views.plannerWrites, QStringList({"", "Events of the Day:"}));
    }
    EXPECT_TRUE(views.deletedEntries.isEmpty());
}

TEST_F(TrashCanTest, AnimationFramesByElapsedTimeAndASecondDropBeginsItAnew) {
    QLabel image2;
    bindTrashCanPictures(can.animation(), &image2);
    auto* image5 = image2.findChild<QLabel*>(QStringLiteral("Image5"));
    auto* image6 = image2.findChild<QLabel*>(QStringLiteral("Image6"));
    ASSERT_TRUE(image5 && image6);
    // A child of a hidden widget is never visible, so the can must be shown before the checks on
    // the pictures mean anything.
    image2.show();
    EXPECT_FALSE(image5->isVisible());

    views.planner = true;
    ASSERT_TRUE(can.drop(QStringLiteral("Text1")));
    EXPECT_EQ(can.animation().frame(), Frame::Image5);
    EXPECT_TRUE(image5->isVisible());
    // 1499 is the last millisecond of `Image5`; at 1500 `Image6` takes over.
    now = 1499;
    can.animation().poll();
    EXPECT_EQ(can.animation().frame(), Frame::Image5);
    now = 1500;
    can.animation().poll();
    EXPECT_EQ(can.animation().frame(), Frame::Image6);
    EXPECT_FALSE(image5->isVisible());
    EXPECT_TRUE(image6->isVisible());

    // A second drop during the animation is handled and begins it again.
    ASSERT_TRUE(can.drop(QStringLiteral("Image4")));
    // Two writes for each of the two drops.
    EXPECT_EQ(views.plannerWrites.size(), 4);
    EXPECT_EQ(can.animation().frame(), Frame::Image5);
    // The second drop restarted the count at 1500. At 3499 the elapsed time is 1999, still
    // `Image6`; at 3500 it is 2000 and the can rests. Counted from the first drop, the animation
    // would have been over at 2000.
    now = 1500 + 1999;
    can.animation().poll();
    EXPECT_EQ(can.animation().frame(), Frame::Image6);
    now = 1500 + 2000;
    can.animation().poll();
    EXPECT_EQ(can.animation().frame(), Frame::Rest);
    EXPECT_FALSE(image5->isVisible());
    EXPECT_FALSE(image6->isVisible());
    EXPECT_TRUE(image2.isVisible());
}

// The animation's own timer, with the wall clock at the last second of a minute (and of a
// day): the animation runs on the steady clock, ends on time and lets the event loop run
// meanwhile.
TEST(TrashCanAnimationTimer, EndsAcrossTheMinutesEnd) {
    testing_support::ClockAt clock(platform::CivilDateTime{{1995, 12, 31}, 23, 59, 59});
    // Declared before the animation, so that it outlives the timer the animation takes from it.
    ManualTimers timers;
    TrashCanAnimation animation;
    animation.setTimers(timers);
    int ticks = 0;
    // Stands for other work in the program: it must go on ticking while the animation runs.
    const auto other = timers.makeTimer(TimerKind::Repeating, [&ticks] { ++ticks; });
    other->setInterval(10);
    other->start();
    animation.start();
    EXPECT_TRUE(animation.running()); // start() returns at once
    // Stops one millisecond short of the change, so that the next single step shows the exact
    // boundary; the same is done for `Image6` below.
    timers.advance(TrashCanAnimation::image5Milliseconds - 1);
    EXPECT_EQ(animation.frame(), Frame::Image5);
    timers.advance(1);
    EXPECT_EQ(animation.frame(), Frame::Image6);
    timers.advance(TrashCanAnimation::image6Milliseconds - 1);
    EXPECT_EQ(animation.frame(), Frame::Image6);
    timers.advance(1);
    EXPECT_FALSE(animation.running());
    // The steps add up to 2000 ms at one tick per 10 ms, so 10 is a loose lower bound.
    EXPECT_GT(ticks, 10);
}

// The address books' deletion: DeleteEntry on the current letter file, then the list refill.
TEST(TrashCanEntries, DeletesThroughTheLetterFileAndRefills) {
    testing_support::TempFolders temp;
    platform::ProfileStore store;
    AppState state;
    state.folders = temp.folders;
    state.CurrentBook = books::YellowPages;
    books::Entry e;
    e.First = QStringLiteral("John");
    e.Last = QStringLiteral("Smith");
    ASSERT_TRUE(books::WriteEntry(store, state, e).ok());
    const books::LetterFile file = books::currentLetterFile(state);
    // The name is taken from the list itself, so the deletion below gets it just as the book
    // spells it.
    const QStringList names = books::LoadEntryList(store, file).names;
    ASSERT_EQ(names.size(), 1);

    int refills = 0;
    auto remove = bookEntryDeleter(store, state, [&refills] { ++refills; });
    {
        // A failed write says why and keeps the entry; the list is not refilled.
        testing_support::FileSizeLimit full(0);
        const platform::Status failed = remove(names[0]);
        EXPECT_FALSE(failed);
        EXPECT_FALSE(failed.error().isEmpty());
    }
    EXPECT_EQ(refills, 0);
    // Drops what the store remembers, so that the names are read from the file and not from a copy
    // touched by the failed deletion. The size limit ended with the block above, so the next
    // deletion can write.
    store.clearCache();
    EXPECT_EQ(books::LoadEntryList(store, file).names, names);

    EXPECT_TRUE(remove(names[0]));
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(books::LoadEntryList(store, file).names.isEmpty());
    // The entry count kept in the letter file must fall with the list, here from one entry to
    // none.
    EXPECT_EQ(store.readString(file.path, QStringLiteral("Number"), file.countKey),
              QStringLiteral("0"));
}

} // namespace
