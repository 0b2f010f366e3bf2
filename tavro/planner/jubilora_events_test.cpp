/*
 * Runs the events file and its editor window against an events.dat in temporary folders and checks
 * the file, the list and the message boxes. Tests write through EventsFile, through the form's
 * controls or directly as bytes, then compare raw bytes, counts or a fresh reading. MessageBoxes
 * records each request in shown and takes its reply from answer, so it has to exist before a form
 * is built: the constructor itself can open a box. The last test follows the form's lifetime while
 * a box is open.
 */
#include "planner/jubilora_events.h"
#include "planner/jubilora_form.h"
#include "platform/profile_store.h"
#include "platform/text_codec.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using planner::EventsFile;
using planner::JubiloraForm;
using testing_support::MessageBoxes;
using testing_support::TempFolders;

namespace {

// GoogleTest builds a new fixture for each test, so neither the folders nor what the store has
// read passes from one test to the next.
class JubiloraTest : public ::testing::Test {
protected:
    QString path() const { return EventsFile::pathIn(temp.folders); }
    QByteArray bytes() const { return TempFolders::read(path()); }
    // Goes through the fixture's own store, so it sees what a form or another EventsFile on that
    // store has written. The date's count is not part of the answer.
    QStringList descriptions(const QString& dateKey) {
        EventsFile events(store, path());
        return events.LoadEventKeys(dateKey);
    }
    // A count as it stands in the file, leading blank and all.
    bool stores(const char* section, const char* count) const {
        // Works on the raw bytes because a read through the store would not show the leading
        // blank. The search stays inside one section, so an equal count under another date cannot
        // satisfy it.
        const QByteArray text = bytes();
        const qsizetype at = text.indexOf(QByteArray("[") + section + "]\r\n");
        // A section that is not there stores no count, so the check fails instead of searching the
        // whole file.
        if (at < 0)
            return false;
        // The section ends where a later line begins with "[". No such line means it is the last
        // section, and a length of -1 then takes the text to its end.
        const qsizetype end = text.indexOf("\r\n[", at + 1);
        return text.mid(at, end < 0 ? -1 : end - at)
            .contains(QByteArray("Number=") + count + "\r\n");
    }
    // Finds a child by the object name the form gave it. EXPECT is used because an ASSERT can only
    // leave a function that returns void; a wrong name is therefore reported first, and the caller
    // still receives null.
    template <typename T> T* control(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Members are destroyed in reverse order, so the store goes before the folders its file lies
    // in.
    TempFolders temp;
    platform::ProfileStore store;
};

TEST_F(JubiloraTest, TheFirstEventCreatesTheFile) {
    EventsFile events(store, path());
    // No file exists yet, so this one call has to write all three kinds of section.
    ASSERT_TRUE(events.add(QStringLiteral("July"), QStringLiteral("05"),
                           QStringLiteral("Happy Anniversary!")));
    // Comparing every byte fixes the layout: the date list first, then the date's section with the
    // description ahead of its count, then the file's count, with a blank line between sections
    // and CRLF line ends.
    EXPECT_EQ(bytes(),
              QByteArray("[Events]\r\nJuly05=July05\r\n\r\n"
                         "[July05]\r\nHappy Anniversary!=Happy Anniversary!\r\nNumber= 1\r\n"
                         "\r\n[Number]\r\nNumber= 1\r\n"));
    EXPECT_EQ(QFileInfo(path()).fileName(), QStringLiteral("events.dat"));
}

TEST_F(JubiloraTest, DescriptionsReadBackAsTyped) {
    EventsFile events(store, path());
    // Each text holds something a key file could misread: quotes that might be stripped, section
    // and comment characters away from the start, a tab inside, letters outside ASCII. "Numbers"
    // only begins like the count's key and must be accepted.
    const char* const typed[] = {
        "Hochzeitstag von Jürgen & Zoë",
        "\"Quoted\"",
        "'single'",
        "100% #1 [best]",
        "Tab\tinside",
        "Ends with ]",
        "Semi;colon",
        "Numbers",
        "Bücher – €5",
    };
    // All go under one date, so the order of adding is also the file order expected below.
    for (const char* t : typed)
        ASSERT_TRUE(events.add(QStringLiteral("March"), QStringLiteral("14"), QString::fromUtf8(t)))
            << t;
    platform::ProfileStore fresh; // read from the disk, not the cache
    EventsFile reread(fresh, path());
    QStringList expected;
    for (const char* t : typed)
        expected << QString::fromUtf8(t);
    EXPECT_EQ(reread.LoadEventKeys(QStringLiteral("March14")), expected);
    // Nine descriptions give the count 9. The store's reading comes without the leading blank that
    // stands in the file.
    EXPECT_EQ(fresh.readString(path(), QStringLiteral("March14"), QStringLiteral("Number")),
              QString::number(std::size(typed)));
    // Blanks at the ends are not kept by a key name: the stored text is without them.
    ASSERT_TRUE(
        events.add(QStringLiteral("March"), QStringLiteral("15"), QStringLiteral("  Pi  ")));
    EXPECT_EQ(descriptions(QStringLiteral("March15")), QStringList{QStringLiteral("Pi")});
}

TEST_F(JubiloraTest, DescriptionsThatWouldBreakTheFileAreRefused) {
    EventsFile events(store, path());
    ASSERT_TRUE(events.add(QStringLiteral("May"), QStringLiteral("01"), QStringLiteral("Kept")));
    const QByteArray before = bytes();
    // Each rule has its own message. The entries with blanks in front show that the ends are
    // trimmed before the text is judged: "  ;comment" counts as beginning with ";", and " number "
    // as the count's key, whatever its case.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"a=b", "An event description cannot contain an equals sign (=)."},
        {"two\r\nlines", "An event description must fit on one line."},
        {"line\nfeed", "An event description must fit on one line."},
        {"[Section]", "An event description cannot begin with \"[\" or \";\"."},
        {"  ;comment", "An event description cannot begin with \"[\" or \";\"."},
        {"Number",
         "An event description cannot be \"Number\": the file keeps its count under that name."},
        {" number ",
         "An event description cannot be \"Number\": the file keeps its count under that name."},
        {"", "An event description cannot be empty."},
        {" \t ", "An event description cannot be empty."},
    };
    for (const auto& c : cases) {
        const platform::Status added =
            events.add(QStringLiteral("May"), QStringLiteral("01"), QString::fromLatin1(c.text));
        EXPECT_FALSE(added) << c.text;
        EXPECT_EQ(added.error(), QString::fromLatin1(c.message)) << c.text;
    }
    // Equal bytes show that a refusal comes before any write; not even a count has been stepped.
    EXPECT_EQ(bytes(), before);
}

TEST_F(JubiloraTest, CountsStepWithEachEvent) {
    EventsFile events(store, path());
    const QString july = QStringLiteral("July"), day = QStringLiteral("05");
    // The counts follow calls, not keys: after the second add below, the date and the file both
    // stand at 2 although one description is listed.
    ASSERT_TRUE(events.add(july, day, QStringLiteral("A")));
    ASSERT_TRUE(events.add(july, day, QStringLiteral("A"))); // the same twice: one key, count 2
    EXPECT_EQ(descriptions(QStringLiteral("July05")), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(stores("July05", " 2"));
    EXPECT_TRUE(stores("Number", " 2"));

    // Removing it leaves the date with count 1 and nothing to list; its key stays.
    ASSERT_TRUE(events.remove(july, day, QStringLiteral("A")));
    EXPECT_TRUE(descriptions(QStringLiteral("January01")).isEmpty());
    // The date's count went from 2 to 1, which is not below 1, so its key in [Events] has to
    // remain.
    EXPECT_EQ(events.dateKeys(), QStringList{QStringLiteral("July05")});
    EXPECT_TRUE(stores("July05", " 1"));

    // The last event of a date takes the date's section and its key along.
    ASSERT_TRUE(events.add(QStringLiteral("April"), QStringLiteral("02"), QStringLiteral("B")));
    // April02 goes from 1 to 0 and disappears, while the file's count goes from 1 to 2 with the
    // add and back to 1 here.
    ASSERT_TRUE(events.remove(QStringLiteral("April"), QStringLiteral("02"), QStringLiteral("B")));
    EXPECT_FALSE(store.hasSection(path(), QStringLiteral("April02")));
    EXPECT_EQ(events.dateKeys(), QStringList{QStringLiteral("July05")});
    EXPECT_TRUE(stores("Number", " 1"));
}

TEST_F(JubiloraTest, LoadingCountsTheDates) {
    // Written by hand to hold what add would not produce: a file count of 17 that fits nothing,
    // and in April02 a count standing before the description.
    TempFolders::write(path(), "[Events]\r\nJuly05=July05\r\nApril02=April02\r\n"
                               "[July05]\r\nA=A\r\nB=B\r\nNumber= 2\r\n"
                               "[April02]\r\nNumber= 1\r\nC=C\r\n"
                               "[Number]\r\nNumber= 17\r\n");
    EventsFile events(store, path());
    const platform::Result<EventsFile::Listing> listing = events.load();
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->events.size(), 3u);
    // July comes before April because the listing keeps the file's order; sorting is left to the
    // form.
    EXPECT_EQ(listing->events[0].month, QStringLiteral("July"));
    EXPECT_EQ(listing->events[0].day, QStringLiteral("05"));
    EXPECT_EQ(listing->events[1].description, QStringLiteral("B"));
    EXPECT_EQ(listing->events[2].description, QStringLiteral("C")); // the count is no event
    EXPECT_EQ(listing->dateCount, 2);
    // Loading replaced 17 by 2, the number of dates, not by 3, the number of events.
    EXPECT_TRUE(stores("Number", " 2"));
}

TEST_F(JubiloraTest, AFileThatCannotBeReadIsNeverWritten) {
    // A folder where the file should be cannot be read, even by root.
    ASSERT_TRUE(QDir(temp.folders.program).mkdir(QStringLiteral("events.dat")));
    EventsFile events(store, path());
    const platform::Result<EventsFile::Listing> listing = events.load();
    ASSERT_FALSE(listing);
    EXPECT_TRUE(listing.error().contains(QStringLiteral("events.dat")));
    // The add has to fail as well: writing a new file here would replace something whose contents
    // are unknown.
    EXPECT_FALSE(events.add(QStringLiteral("July"), QStringLiteral("05"), QStringLiteral("A")));
    EXPECT_TRUE(QFileInfo(path()).isDir());

    MessageBoxes boxes;
    // The constructor loads the file, so the box appears during this line and boxes must already
    // be in place.
    JubiloraForm form(store, temp.folders);
    ASSERT_EQ(boxes.shown.size(), 1u); // said once
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Cannot read")));
    EXPECT_TRUE(form.lines().isEmpty());
}

TEST_F(JubiloraTest, ADamagedFileLoadsWhatItCanAndKeepsTheRest) {
    // Mixes readable parts with text before the first section, a line without an equals sign and
    // bytes that are not plain text. The one date and its one event must still be found.
    const QByteArray damaged = "\x01\xff\xfe garbage without a section\r\n"
                               "[Events]\r\nJuly05=July05\r\nnot a key line\r\n"
                               "[July05]\r\nA=A\r\n\x80\x81\r\nNumber= 1\r\n";
    TempFolders::write(path(), damaged);
    MessageBoxes boxes;
    JubiloraForm form(store, temp.folders);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.lines(), QStringList{QStringLiteral("July 05 - A")});
    // The counter is added; every line that was there stays (as text: the store writes the
    // file as UTF-8).
    const QString after = platform::decodeText(bytes());
    // Comparing the beginning is enough, since the missing [Number] section is put after
    // everything that was there.
    EXPECT_TRUE(after.startsWith(platform::decodeText(damaged))) << after.toStdString();
    EXPECT_TRUE(stores("Number", " 1"));
}

TEST_F(JubiloraTest, AFailedWriteKeepsTheFileAndSaysSo) {
    EventsFile events(store, path());
    ASSERT_TRUE(events.add(QStringLiteral("July"), QStringLiteral("05"), QStringLiteral("A")));
    const QByteArray before = bytes();
    MessageBoxes boxes;
    JubiloraForm form(store, temp.folders);
    // Drops anything said while the form was built, so the count below belongs to the failed add
    // alone.
    boxes.shown.clear();
    {
        // The limit is an object with this block as its scope; writes after the closing brace are
        // not restricted.
        testing_support::FileSizeLimit full(16);
        // The form still stands at its opening values, January 01 and "Happy Anniversary!", so a
        // line for that date would show that the list had run ahead of the file.
        form.addEvent();
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(form.lines(), QStringList{QStringLiteral("July 05 - A")});
    EXPECT_EQ(bytes(), before); // nothing half written
}

TEST_F(JubiloraTest, TheEditorListsAddsAndRemoves) {
    EventsFile events(store, path());
    ASSERT_TRUE(events.add(QStringLiteral("January"), QStringLiteral("15"), QStringLiteral("Z")));
    MessageBoxes boxes;
    JubiloraForm form(store, temp.folders);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Jubilora "));
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), QStringLiteral("January"));
    EXPECT_EQ(control<QLabel>(form, "Label2")->text(), QStringLiteral("01"));
    EXPECT_EQ(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("Happy Anniversary!"));

    // Sets the scroll bars as a user would; the click then takes the date from them.
    form.setDate(7, 5);
    control<QPushButton>(form, "Command1")->click();
    form.setDate(4, 2);
    control<QLineEdit>(form, "Text1")->setText(QStringLiteral("Easter"));
    control<QPushButton>(form, "Command1")->click();
    // Sorted as text: April before January before July.
    EXPECT_EQ(form.lines(),
              (QStringList{QStringLiteral("April 02 - Easter"), QStringLiteral("January 15 - Z"),
                           QStringLiteral("July 05 - Happy Anniversary!")}));
    // Adding leaves the typed text in place, so the same description can be given to a further
    // date.
    EXPECT_EQ(control<QLineEdit>(form, "Text1")->text(), QStringLiteral("Easter"));

    // Nothing selected: nothing asked, nothing removed.
    control<QPushButton>(form, "Command2")->click();
    EXPECT_TRUE(boxes.shown.empty());
    auto* list = control<QListWidget>(form, "List1");
    // Row 2 is the July line, the last of the three in sorted order.
    list->setCurrentRow(2);
    boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::No; };
    control<QPushButton>(form, "Command2")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Are you sure you wish to remove this entry?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Remove Event?"));
    EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(form.lines().size(), 3);
    // An empty function leaves the reply to the default of MessageBoxes, with which the removal
    // goes ahead. The row is still selected after the earlier No, so the same click works again.
    boxes.answer = {};
    control<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(form.lines().size(), 2);
    // July05 had a single event, so its section went with it.
    EXPECT_FALSE(store.hasSection(path(), QStringLiteral("July05")));

    // A refused description is said and not listed.
    boxes.shown.clear();
    control<QLineEdit>(form, "Text1")->setText(QStringLiteral("a=b"));
    control<QPushButton>(form, "Command1")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Jubilora "));
    EXPECT_EQ(form.lines().size(), 2);

    // Opened again, the list comes from the file.
    JubiloraForm again(store, temp.folders);
    EXPECT_EQ(again.lines(),
              (QStringList{QStringLiteral("April 02 - Easter"), QStringLiteral("January 15 - Z")}));
}

TEST_F(JubiloraTest, TheDayFollowsTheMonth) {
    MessageBoxes boxes;
    JubiloraForm form(store, temp.folders);
    auto* day = control<QLabel>(form, "Label2");
    const struct {
        int month, dayBefore, dayAfter;
        const char* monthLabel;
        const char* dayLabel;
    } cases[] = {
        {2, 31, 29, "February", " 29"},  {4, 31, 30, "April", " 30"},
        {12, 31, 31, "December", " 31"}, {6, 9, 9, "June", "09"},
        {3, 15, 15, "March", " 15"},
    };
    for (const auto& c : cases) {
        // January has 31 days, so passing through it lets the day reach its starting value. Coming
        // straight from April, a 31 would already be cut to 30 before the month under test is set.
        form.setDate(1, c.dayBefore);
        // For February the month change lowers 31 to 29, and setting 31 again is held at 29 by the
        // scroll bar's range.
        form.setDate(c.month, c.dayBefore);
        EXPECT_EQ(form.day(), c.dayAfter) << c.month;
        EXPECT_EQ(control<QLabel>(form, "Label1")->text(), QString::fromLatin1(c.monthLabel));
        // Labels from 10 on carry a leading blank, while lower days are padded with a zero.
        EXPECT_EQ(day->text(), QString::fromLatin1(c.dayLabel)) << c.month;
    }
    // " 15" is stored as 15.
    control<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(EventsFile(store, path()).dateKeys(), QStringList{QStringLiteral("March15")});
}

TEST_F(JubiloraTest, ShowAsksForTheEventsOfToday) {
    MessageBoxes boxes;
    JubiloraForm form(store, temp.folders);
    // The form only emits the signal and opens nothing itself, so counting the emissions is the
    // whole check.
    QSignalSpy spy(&form, &JubiloraForm::showEventsRequested);
    control<QPushButton>(form, "Command4")->click();
    EXPECT_EQ(spy.count(), 1);
}

} // namespace

// The editor closed while a box of its own is open: the refused description's box, and the
// question before a removal (whose answer the removal then goes on with).
TEST_F(JubiloraTest, ClosingTheEditorWhileItsBoxIsOpenWaitsForTheBox) {
    for (const bool removing : {false, true}) {
        MessageBoxes boxes;
        // The form deletes itself when closed, so it is made with new and watched by a QPointer,
        // which turns null at that moment.
        QPointer<JubiloraForm> form = new JubiloraForm(store, temp.folders);
        form->show();
        if (removing) {
            // The removal needs a stored event and a selected row; the date is the form's opening
            // one, January 01.
            control<QLineEdit>(*form, "Text1")->setText(QStringLiteral("Gone"));
            control<QPushButton>(*form, "Command1")->click();
            control<QListWidget>(*form, "List1")->setCurrentRow(0);
        }
        bool aliveInTheBox = false;
        // Runs inside the click, at the point where a real box would be waiting for its answer.
        boxes.answer = [&](const platform::MessageBoxRequest&) {
            form->close();
            // Delivers any deletion already due. If closing had scheduled one, the form would die
            // here and the click handler would return into a destroyed object.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInTheBox = !form.isNull();
            return removing ? platform::Answer::Yes : platform::Answer::Ok;
        };
        if (removing) {
            control<QPushButton>(*form, "Command2")->click();
        } else {
            // "Number" is refused, which opens the other box this test is about.
            control<QLineEdit>(*form, "Text1")->setText(QStringLiteral("Number"));
            control<QPushButton>(*form, "Command1")->click();
        }
        ASSERT_EQ(boxes.shown.size(), 1u) << removing;
        EXPECT_TRUE(aliveInTheBox) << removing;
        ASSERT_FALSE(form.isNull()) << removing;
        if (removing) {
            // The Yes was acted on although the window had been closed before the answer came.
            EXPECT_TRUE(form->lines().isEmpty());
        }
        QCoreApplication::processEvents();
        // Deferred deletions are sent explicitly, because processEvents alone cannot be relied on
        // to deliver them outside a running event loop. Now the closed form has to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << removing;
    }
    // The first pass was refused and the second removed what it had added, so the date has nothing
    // left.
    EXPECT_TRUE(descriptions(QStringLiteral("January01")).isEmpty());
}
