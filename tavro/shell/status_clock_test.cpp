/*
 * Checks the clock and memory texts directly, then drives a StatusClock whose time and memory text
 * the tests control. The fixture gives the clock lambdas that read the fixture's own members, so a
 * test changes a member and calls tick() to see the effect. The timer test uses hand-advanced
 * timers, which lets it check the 200 ms period to the millisecond without waiting.
 */
#include "shell/status_clock.h"

#include "shell/timer_source.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

using platform::CivilDate;
using platform::CivilDateTime;

namespace {

TEST(ClockText, BothFormats) {
    struct Case {
        int hour, minute;
        const char* twentyFour;
        const char* twelve;
    };
    // Midnight and noon are the edges of the 12-hour format: hour 0 shows as 12 AM and hour 12 as
    // 12 PM.
    const std::vector<Case> cases = {
        {17, 45, "17:45", "05:45 PM"}, {0, 5, "00:05", "12:05 AM"},   {12, 0, "12:00", "12:00 PM"},
        {9, 7, "09:07", "09:07 AM"},   {23, 59, "23:59", "11:59 PM"},
    };
    for (const Case& c : cases) {
        // The 30 seconds must neither appear in the text nor round the minute up.
        const CivilDateTime when{CivilDate{1995, 7, 5}, c.hour, c.minute, 30};
        EXPECT_EQ(clockText(when, true), QString::fromLatin1(c.twentyFour));
        EXPECT_EQ(clockText(when, false), QString::fromLatin1(c.twelve));
    }
}

// MemFree stays at 1000 kB whatever is passed, so a share wrongly taken from it would be 100% for
// a total of 1000.
QString memInfo(qint64 total, qint64 available) {
    return QStringLiteral("MemTotal:       %1 kB\nMemFree:         1000 kB\n"
                          "MemAvailable:   %2 kB\nBuffers:          200 kB\n")
        .arg(total)
        .arg(available);
}

TEST(FreeResources, ShareOfAvailableMemory) {
    EXPECT_EQ(freeMemoryPercent(memInfo(16000000, 11680000)), 73);
    EXPECT_EQ(freeMemoryPercent(memInfo(1000, 50)), 5);
    EXPECT_EQ(freeMemoryPercent(memInfo(1000, 1000)), 100);
    // 73.4% has to round down and 73.6% up, which a plain truncating division would fail on the
    // second.
    EXPECT_EQ(freeMemoryPercent(memInfo(1000, 734)), 73);
    EXPECT_EQ(freeMemoryPercent(memInfo(1000, 736)), 74);
    // Figures that make no share: nothing, never a division by zero.
    EXPECT_EQ(freeMemoryPercent(memInfo(0, 0)), std::nullopt);
    // MemFree is no substitute for a missing MemAvailable.
    EXPECT_EQ(freeMemoryPercent(QStringLiteral("MemTotal: 1000 kB\nMemFree: 10 kB\n")),
              std::nullopt);
    EXPECT_EQ(freeMemoryPercent(QString()), std::nullopt);

    EXPECT_EQ(resourcesText(73), QStringLiteral("Free Resources:73%"));
    EXPECT_EQ(resourcesText(5), QStringLiteral("Free Resources:05%"));
    EXPECT_EQ(resourcesText(100), QStringLiteral("Free Resources:100%"));
}

TEST(FreeResources, ThisMachinesFiguresMakeAShare) {
    // Reads the real file, so this needs a system whose /proc/meminfo has both fields.
    const auto percent = freeMemoryPercent(readMemInfo());
    ASSERT_TRUE(percent.has_value());
    EXPECT_GE(*percent, 0);
    EXPECT_LE(*percent, 100);
}

class StatusClockTest : public ::testing::Test {
protected:
    // The labels and the action are declared before the clock because its constructor takes their
    // addresses; they are also destroyed after it.
    QLabel Label8;
    // The space after the colon never occurs in resourcesText(), so this text cannot be mistaken
    // for one a tick wrote.
    QLabel Label20{QStringLiteral("Free Resources: 99%")};
    QAction twentyfourhr;
    StatusClock clock{&Label8, &Label20, &twentyfourhr};
    CivilDateTime now{CivilDate{1995, 7, 5}, 17, 45, 0};
    QString meminfo = memInfo(1000, 730);

    void SetUp() override {
        twentyfourhr.setCheckable(true);
        clock.setNow([this] { return now; });
        clock.setMemInfo([this] { return meminfo; });
    }
};

TEST_F(StatusClockTest, EachTickShowsTheTimeAndTheFreeShare) {
    EXPECT_EQ(clock.timer().interval(), 200);
    EXPECT_EQ(Label8.text(), QString()); // until the first tick
    clock.tick();
    EXPECT_EQ(Label8.text(), QStringLiteral("05:45 PM"));
    EXPECT_EQ(Label20.text(), QStringLiteral("Free Resources:73%"));

    // The switch takes effect at the next tick.
    twentyfourhr.setChecked(true);
    // Checking the action alone redraws nothing.
    EXPECT_EQ(Label8.text(), QStringLiteral("05:45 PM"));
    clock.tick();
    EXPECT_EQ(Label8.text(), QStringLiteral("17:45"));

    now.minute = 46;
    meminfo = memInfo(1000, 50);
    clock.tick();
    EXPECT_EQ(Label8.text(), QStringLiteral("17:46"));
    EXPECT_EQ(Label20.text(), QStringLiteral("Free Resources:05%"));

    // Unreadable figures leave the display as it was.
    meminfo.clear();
    clock.tick();
    EXPECT_EQ(Label20.text(), QStringLiteral("Free Resources:05%"));
}

// Timer1 writes the labels five times a second once started.
TEST_F(StatusClockTest, TheTimerTicksEveryFifthOfASecond) {
    // This source is destroyed before the fixture's clock, so Timer1 outlives it and relies on the
    // source detaching its timers.
    ManualTimers timers;
    clock.setTimers(timers);
    timers.advance(1000);
    EXPECT_EQ(Label8.text(), QString()); // not started
    clock.start();
    timers.advance(199);
    EXPECT_EQ(Label8.text(), QString());
    // 199 + 1 reaches exactly 200 ms, the moment of the first tick.
    timers.advance(1);
    EXPECT_EQ(Label8.text(), QStringLiteral("05:45 PM"));
    now.minute = 46;
    timers.advance(199);
    EXPECT_EQ(Label8.text(), QStringLiteral("05:45 PM"));
    timers.advance(1);
    EXPECT_EQ(Label8.text(), QStringLiteral("05:46 PM"));
}

} // namespace
