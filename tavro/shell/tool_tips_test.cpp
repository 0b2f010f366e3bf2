/*
 * Checks the tool tips in three layers: the placement rules as a pure function, the tip window by
 * itself, and the tracker on a small window of buttons. The tracker tests send enter, leave and
 * move events straight to the widgets and move a ManualTimers by hand, so the real mouse and clock
 * play no part in the timing. The window must really be active, though, since the tracker shows
 * nothing otherwise.
 */
#include "shell/tool_tips.h"

#include "shell/timer_source.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlacementCase {
    QPoint pointer;
    int length;
    QPoint topLeft;
};

TEST(TipPlacement, BesideThePointerByItsPlaceOnTheScreen) {
    // The rows stand on both sides of each limit: y 400 and 401, x 450 and 451, x 549 and 550, and
    // lengths 3 and 4, 7 and 8, 29 and 30. In the first one y = 420 is over 400, so the top is 420
    // - 18 = 402, and x = 460 lies between 450 and 550, so the left is 460 - 20 = 440.
    const std::vector<PlacementCase> cases = {
        {{460, 420}, 16, {440, 402}}, // lower part of a 640 x 480 screen: above the pointer
        {{100, 100}, 5, {98, 118}},   // upper left: below and just left
        {{450, 400}, 5, {448, 418}},  // the last point of the upper left
        {{451, 401}, 5, {431, 383}},
        {{300, 450}, 5, {298, 432}},
        {{549, 300}, 3, {529, 318}},
        {{550, 300}, 3, {545, 318}}, // right part: short texts stay near the pointer
        {{550, 300}, 4, {530, 318}},
        {{600, 300}, 7, {580, 318}},
        {{600, 300}, 8, {550, 318}}, // texts of 8 to 29 characters go further left
        {{600, 300}, 29, {550, 318}},
        {{600, 300}, 30, {580, 318}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pointer.x() << ',' << c.pointer.y() << " length " << c.length);
        EXPECT_EQ(tipTopLeft(c.pointer, c.length), c.topLeft);
    }
}

TEST(TipWindow, LongTextsWrapInsideTheFixedWidth) {
    TipWindow tip;
    // The longest text that stays on one line, as only more than 40 characters wrap.
    const QString forty(40, u'x');
    tip.ShowToolTip(forty, {100, 100});
    const QLabel* label = tip.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->wordWrap());
    const int oneLine = label->height();

    const QString long41 = QStringLiteral("Changes the font and point size for the planner.");
    ASSERT_GT(long41.size(), 40);
    tip.ShowToolTip(long41, {100, 100});
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->width(), tipWrapWidth);
    EXPECT_GT(label->height(), oneLine);
    EXPECT_EQ(tip.size(), tipWindowSize(label->size()));
    // ShowToolTip adds the origin of the pointer's screen, so this equality needs that screen to
    // start at (0, 0). The corner is then (98, 118).
    EXPECT_EQ(tip.pos(), tipTopLeft({100, 100}, long41.size()));
    EXPECT_TRUE(tip.isVisible());

    // A tip is shown before each of these texts, so the check sees it being hidden and not merely
    // never shown.
    for (const QString& nothing : {QString(), QStringLiteral("`")}) {
        tip.ShowToolTip(QStringLiteral("Print"), {100, 100});
        tip.ShowToolTip(nothing, {100, 100});
        EXPECT_FALSE(tip.isVisible());
    }
}

TEST(TipWindow, NeverTakesThePointer) {
    TipWindow tip;
    // If the tip took the pointer, the button below would get a leave event and the tracker would
    // hide the tip it had just shown.
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(tip.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(TipTable, HoldsTheButtonsAndTheTwoCommandButtons) {
    // A missing row gives "(none)", so the empty text expected for TButton30 proves that its row
    // exists and has no tip.
    auto tipOf = [](const char* name) -> QString {
        for (const TipRow& t : toolTipTable())
            if (qstrcmp(t.name, name) == 0)
                return QString::fromLatin1(t.tip);
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(tipOf("Command1"), QStringLiteral("Brings Calendar to Today"));
    EXPECT_EQ(tipOf("Command26"), QStringLiteral("Show Company Profile"));
    EXPECT_EQ(tipOf("Command4"), QStringLiteral("Advance Month"));
    EXPECT_EQ(tipOf("Command7"), QStringLiteral("Back Year"));
    EXPECT_EQ(tipOf("TButton30"), QString());
    EXPECT_EQ(tipOf("TButton39"), QStringLiteral("Search Scrivlet"));
}

// A main window with three tool buttons and something that is not one.
class TrackerTest : public ::testing::Test {
protected:
    QWidget window;
    // The widgets have no parent until SetUp() puts them into the window's layout; from then on
    // the window deletes them.
    QToolButton* print = new QToolButton;
    QToolButton* exit = new QToolButton;
    QToolButton* search = new QToolButton;
    QWidget* other = new QWidget;
    ManualTimers timers;
    // Declared after `window` and `timers` so that it is destroyed before them, while the window
    // and the source of its timers still exist.
    ToolTipTracker tracker{&window};
    QPoint pointer{200, 100};
    static constexpr int rest = ToolTipTracker::restInterval;

    void SetUp() override {
        print->setObjectName(QStringLiteral("TButton1"));
        exit->setObjectName(QStringLiteral("TButton2"));
        search->setObjectName(QStringLiteral("TButton30"));
        auto* column = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(print), static_cast<QWidget*>(exit),
                           static_cast<QWidget*>(search), other})
            column->addWidget(w);
        // Needs the names and the layout in place, because attach() looks the table's names up
        // among the window's children. `other` has no name and so stays unwatched.
        tracker.attach();
        tracker.setPointerSource([this] { return pointer; });
        tracker.setTimers(timers);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // sendEvent() runs the tracker's event filter before it returns, so a test can check the
    // result on its next line. The tip is placed by `pointer` through the pointer source, not by
    // the position in the event.
    void enter(QWidget* w) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(pointer));
        QApplication::sendEvent(w, &e);
    }
    void leave(QWidget* w) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    void move(QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), QPointF(pointer), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    TipWindow* tip() { return tracker.tipWindow(); }
    // Visibility is checked too, because a hidden tip keeps its last text.
    bool tipShows(const QString& text) { return tip()->isVisible() && tip()->text() == text; }
};

TEST_F(TrackerTest, TipAppearsOnceThePointerRests) {
    enter(print);
    timers.advance(rest - 1);
    EXPECT_FALSE(tip()->isVisible());
    timers.advance(1);
    EXPECT_TRUE(tipShows(QStringLiteral("Print")));
    EXPECT_EQ(tip()->pos(), tipTopLeft(pointer, 5));
}

TEST_F(TrackerTest, MovingOverAButtonPutsTheTipOff) {
    enter(print);
    // 1.2 s over the button, never resting 800 ms.
    for (int i = 0; i < 4; ++i) {
        // Each move puts the due time off: from 800 to 1100, 1400, 1700 and at last 2000. The loop
        // ends at 1200, so 799 ms more show nothing and the next one brings the tip.
        timers.advance(300);
        move(print);
    }
    EXPECT_FALSE(tip()->isVisible());
    // The rest counts from the last move.
    timers.advance(rest - 1);
    EXPECT_FALSE(tip()->isVisible());
    timers.advance(1);
    EXPECT_TRUE(tipShows(QStringLiteral("Print")));
}

TEST_F(TrackerTest, TipChangesAtOnceFromButtonToButtonAndHidesOffThem) {
    enter(print);
    timers.advance(rest);
    ASSERT_TRUE(tip()->isVisible());
    // The leave only starts a timer of 0 ms. The enter stops it before the time moves, so the
    // tracker still counts the pointer as on the buttons and skips the rest.
    leave(print);
    enter(exit);
    EXPECT_TRUE(tipShows(QStringLiteral("Exit"))); // no wait at all
    // A button without a tip hides it, and the next button shows its own at once again.
    leave(exit);
    // The empty tip hides the window, but the pointer still counts as on the buttons, which is why
    // `print` needs no rest afterwards.
    enter(search);
    EXPECT_FALSE(tip()->isVisible());
    leave(search);
    enter(print);
    EXPECT_TRUE(tipShows(QStringLiteral("Print")));
    // Off the buttons: hidden, and the next button waits for the rest again.
    leave(print);
    enter(other);
    // Lets the leave timer fire. `other` is not watched, so no enter has stopped it, and the
    // tracker hides the tip and forgets that one was showing.
    timers.advance(0);
    EXPECT_FALSE(tip()->isVisible());
    enter(exit);
    EXPECT_FALSE(tip()->isVisible());
    timers.advance(rest);
    EXPECT_TRUE(tipShows(QStringLiteral("Exit")));
}

TEST_F(TrackerTest, NoTipWhileAnotherWindowIsActive) {
    enter(print);
    timers.advance(rest);
    ASSERT_TRUE(tip()->isVisible());
    QWidget dialog; // one of the program's own windows
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_FALSE(tip()->isVisible());
    leave(print);
    // The tracker notes the button but starts no rest while its window is inactive, so even 1000
    // ms bring nothing.
    enter(exit);
    timers.advance(1000);
    EXPECT_FALSE(tip()->isVisible());
}

TEST_F(TrackerTest, SwitchedOffShowsNothing) {
    enter(print);
    timers.advance(rest);
    ASSERT_TRUE(tip()->isVisible());
    tracker.setEnabled(false);
    EXPECT_FALSE(tip()->isVisible());
    leave(print);
    enter(exit);
    timers.advance(1000);
    EXPECT_FALSE(tip()->isVisible());
    tracker.setEnabled(true);
    // Has no effect: the enter of `exit` was ignored while the tracker was off, so no button is
    // noted as pointed at. The enter of `print` then begins a full rest.
    leave(exit);
    enter(print);
    timers.advance(rest);
    EXPECT_TRUE(tip()->isVisible());
}

TEST_F(TrackerTest, QtsOwnTipStaysAway) {
    // Gives Qt a text of its own to show, without which the check below would pass even if the
    // event got through.
    print->setToolTip(QStringLiteral("Print"));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), print->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(print, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
