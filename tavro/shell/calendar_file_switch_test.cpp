/*
 * Runs the two file-backed switches and the calendar picture against a CFILE.DAT in a temporary
 * folder, comparing the control's state, the stored text and what a new load makes of it. Changes
 * are written through the fixture's store, while the checks read through a new ProfileStore, so a
 * value known to the first object alone would not pass. The picture tests build on the switch
 * fixture and share its folder, store and path. Where a start-up is played, restore() runs before
 * the first toggle, as it has to show a state without writing it.
 */
#include "shell/calendar_file_switch.h"
#include "shell/calendar_picture.h"
#include "shell/calendar_switches.h"

#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using testing_support::TempFolders;

namespace {

class SwitchTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    // Built from temp, so temp must stay declared above it: members are initialised in the order
    // of declaration.
    QString cfile = temp.program(QStringLiteral("CFILE.DAT"));
    QAction item;

    CalendarSwitches reread() {
        platform::ProfileStore fresh; // as the next start-up reads it
        return CalendarSwitches::load(fresh, cfile);
    }
    QString stored(const char* section, const char* key) {
        platform::ProfileStore fresh;
        // The fallback text tells a key that was never written from one that holds NO; both load
        // as off.
        return fresh.readString(cfile, QString::fromLatin1(section), QString::fromLatin1(key),
                                QStringLiteral("(missing)"));
    }
};

TEST_F(SwitchTest, BothSwitchesRoundTripThroughTheCalendarFile) {
    using Maker =
        CalendarFileSwitch* (*)(QAction*, platform::ProfileStore&, const QString&, QObject*);
    struct Case {
        Maker make;
        const char* section;
        const char* key;
        // A pointer to member lets one loop body check whichever flag the case's key loads into.
        bool CalendarSwitches::*field;
    };
    const std::vector<Case> cases = {
        {&CalendarFileSwitch::clockFormat, "Clock", "24hr", &CalendarSwitches::clock24},
        {&CalendarFileSwitch::toolTipsOff, "Tips", "Off", &CalendarSwitches::tipsOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // A new action for each case, so the first switch's mark and connections do not reach the
        // second. The file is shared: the Tips case starts with a Clock section already in it.
        QAction action;
        CalendarFileSwitch* sw = c.make(&action, store, cfile, nullptr);
        QSignalSpy switched(sw, &CalendarFileSwitch::switched);

        // Start-up restores the mark and writes nothing.
        sw->restore(false);
        EXPECT_EQ(stored(c.section, c.key), QStringLiteral("(missing)"));
        EXPECT_FALSE(reread().*c.field);

        sw->toggle();
        EXPECT_TRUE(action.isChecked());
        EXPECT_EQ(stored(c.section, c.key), QStringLiteral("YES"));
        EXPECT_TRUE(reread().*c.field);

        // Twice returns to the first state and stores it again.
        action.trigger();
        EXPECT_FALSE(action.isChecked());
        EXPECT_EQ(stored(c.section, c.key), QStringLiteral("NO"));
        EXPECT_FALSE(reread().*c.field);
        // restore(false) sent the first signal although the mark did not change, toggle() the
        // second and trigger() the third, so the values of interest are at 1 and 2.
        ASSERT_EQ(switched.size(), 3);
        EXPECT_EQ(switched[1][0].toBool(), true);
        EXPECT_EQ(switched[2][0].toBool(), false);
        // Made without a parent, so the test deletes it, while the action it works on still
        // exists.
        delete sw;
    }
}

TEST_F(SwitchTest, ClickingTheClockTwiceReturnsToTheFirstFormatAndStoresIt) {
    QLabel Label8;
    CalendarFileSwitch* sw = CalendarFileSwitch::clockFormat(&item, store, cfile, nullptr);
    sw->toggleOnClickOf(&Label8);
    sw->restore(false);
    QTest::mouseClick(&Label8, Qt::LeftButton);
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(stored("Clock", "24hr"), QStringLiteral("YES"));
    QTest::mouseClick(&Label8, Qt::RightButton); // only the left button clicks
    QTest::mouseClick(&Label8, Qt::LeftButton);
    // If the right click counted, the three clicks would give on, off, on and leave the mark set.
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(stored("Clock", "24hr"), QStringLiteral("NO"));
    delete sw;
}

TEST_F(SwitchTest, AFailedWriteSaysSoAndKeepsTheMark) {
    // The test never creates the folder "gone", which is what makes the write fail.
    CalendarFileSwitch* sw = CalendarFileSwitch::clockFormat(
        &item, store, temp.program(QStringLiteral("gone/CFILE.DAT")), nullptr);
    QSignalSpy failed(sw, &CalendarFileSwitch::writeFailed);
    sw->toggle();
    // The mark is not rolled back: the switch stays on although nothing was stored.
    EXPECT_TRUE(item.isChecked());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_FALSE(failed[0][0].toString().isEmpty());
    delete sw;
}

class PictureTest : public SwitchTest {
protected:
    QLabel Picture5;
    // Declared after the label whose address it takes, so it is built later and destroyed first.
    CalendarPicture picture{&Picture5, store, cfile};

    QString bitmap(const QString& name, QColor colour = Qt::red) {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = temp.program(name);
        // The format is named because some tests use file names whose ending tells none, such as a
        // tab after ".bmp". EXPECT is used since ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // One pixel is enough, as bitmap() fills the image with a single colour.
    QColor shown() { return Picture5.pixmap().toImage().pixelColor(0, 0); }
};

TEST_F(PictureTest, AChosenPictureIsShownAndStored) {
    const QString path = bitmap(QStringLiteral("cal.bmp"));
    ASSERT_TRUE(picture.apply(path).ok());
    EXPECT_EQ(Picture5.pixmap().size(), QSize(16, 8));
    EXPECT_EQ(reread().picture, path);
    // Compares the exact bytes: CRLF line ends, no blanks around the equals sign and no quotes
    // around a plain path.
    EXPECT_EQ(TempFolders::read(cfile),
              QByteArray("[Picture]\r\nPicture=" + path.toUtf8() + "\r\n"));
}

TEST_F(PictureTest, NotAPictureOrGoneChangesNothing) {
    const QString first = bitmap(QStringLiteral("cal.bmp"), Qt::blue);
    ASSERT_TRUE(picture.apply(first).ok());
    // Has a bitmap's name but holds text, so the refusal must come from the content; gone.bmp
    // covers the file that does not exist.
    TempFolders::write(temp.program(QStringLiteral("notes.bmp")), "Dear Ann,\r\n");
    for (const QString& bad :
         {temp.program(QStringLiteral("notes.bmp")), temp.program(QStringLiteral("gone.bmp"))}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(picture.apply(bad).ok());
        EXPECT_EQ(shown(), QColor(Qt::blue));
        EXPECT_EQ(reread().picture, first);
    }
}

TEST_F(PictureTest, AwkwardPathsReadBackAsChosen) {
    // Blanks or quotes at the ends, which the reader would take off.
    for (const QString& name : {QStringLiteral("cal pic.bmp "), QStringLiteral("tab.bmp\t"),
                                QStringLiteral("quote\".bmp\""), QStringLiteral("a=b;[c].bmp")}) {
        // The last name carries the signs with a meaning in such files: equals sign, semicolon and
        // section brackets.
        SCOPED_TRACE(name.toStdString());
        const QString path = bitmap(name);
        ASSERT_TRUE(picture.apply(path).ok());
        EXPECT_EQ(reread().picture, path);
    }
    // A line break cannot be stored at all: nothing changes.
    const QString before = reread().picture;
    QDir(temp.folders.program).mkpath(QStringLiteral("two\nlines"));
    // Green was not used before, so shown() would reveal a picture put up ahead of the refusal.
    const QString broken = bitmap(QStringLiteral("two\nlines/cal.bmp"), Qt::green);
    EXPECT_FALSE(picture.apply(broken).ok());
    EXPECT_NE(shown(), QColor(Qt::green));
    EXPECT_EQ(reread().picture, before);
}

TEST_F(PictureTest, CancellingAfterAChoiceAppliesThatChoiceAgain) {
    const QString path = bitmap(QStringLiteral("cal.bmp"));
    std::vector<QString> offered;
    QString answer = path;
    // The chooser holds answer by reference, so the test can change what the next choose()
    // receives; an empty string plays the cancelled dialog.
    picture.setChooser([&](QWidget*, const QString& last) {
        offered.push_back(last);
        return answer;
    });
    picture.choose();
    EXPECT_EQ(reread().picture, path);

    // The file is stored again even when the key was changed meanwhile.
    ASSERT_TRUE(
        store.writeString(cfile, QStringLiteral("Picture"), QStringLiteral("Picture"), QString()));
    answer.clear();
    picture.choose();
    // The file had lost this path, so it can only come from the choice the picture object
    // remembers.
    EXPECT_EQ(reread().picture, path);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], QString());
    EXPECT_EQ(offered[1], path);
}

TEST_F(PictureTest, CancellingBeforeAnyChoiceDoesNothing) {
    picture.setChooser([](QWidget*, const QString&) { return QString(); });
    picture.choose();
    EXPECT_TRUE(Picture5.pixmap().isNull());
    EXPECT_FALSE(QFile::exists(cfile));
}

TEST_F(PictureTest, StartUpShowsAStoredPictureWithoutWriting) {
    const QString path = bitmap(QStringLiteral("cal.bmp"));
    EXPECT_TRUE(picture.restore(path));
    EXPECT_FALSE(Picture5.pixmap().isNull());
    EXPECT_FALSE(QFile::exists(cfile));
    EXPECT_FALSE(picture.restore(temp.program(QStringLiteral("gone.bmp"))));
}

} // namespace
