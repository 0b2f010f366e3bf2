/*
 * Holds timers to the contract that code built on a TimerSource relies on. Most tests make a
 * ManualTimers, let the handlers record their firing and move the time with advance(), so results
 * are exact to the millisecond. The last test takes systemTimers(), whose timers need a running
 * event loop; it waits with a wide limit and checks only what holds on a slow machine too.
 */
#include "shell/timer_source.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ManualTimers, FireWhenDueInTheOrderOfTheirDueTimes) {
    ManualTimers timers;
    std::vector<std::string> fired;
    const auto once = timers.makeTimer(TimerKind::SingleShot, [&] { fired.push_back("once"); });
    const auto every = timers.makeTimer(TimerKind::Repeating, [&] {
        fired.push_back("every@" + std::to_string(timers.steadyMilliseconds()));
    });
    once->setInterval(25);
    every->setInterval(10);
    EXPECT_FALSE(once->isActive());
    once->start();
    every->start();
    timers.advance(9);
    EXPECT_TRUE(fired.empty());
    // Goes from 9 to 30 in one step. The handler reads 10, 20 and 30, so the clock must stand at
    // each due time while a timer fires, not at the end of the step.
    timers.advance(21);
    EXPECT_EQ(fired, (std::vector<std::string>{"every@10", "every@20", "once", "every@30"}));
    EXPECT_FALSE(once->isActive());
    EXPECT_TRUE(every->isActive());
    EXPECT_EQ(timers.steadyMilliseconds(), 30);

    // Stopped timers stay silent; a start counts again from now.
    fired.clear();
    every->stop();
    once->start();
    timers.advance(24);
    // Started at 30, `once` was due at 55. It is 54 now, so the new start moves it to 79: the next
    // 24 ms reach 78, and one more fires it.
    once->start();
    timers.advance(24);
    EXPECT_TRUE(fired.empty());
    timers.advance(1);
    EXPECT_EQ(fired, std::vector<std::string>{"once"});
}

TEST(ManualTimers, AZeroIntervalFiresAtTheNextStepAndTimersDueTogetherKeepTheirStartOrder) {
    ManualTimers timers;
    std::vector<int> fired;
    const auto first = timers.makeTimer(TimerKind::SingleShot, [&] { fired.push_back(1); });
    const auto second = timers.makeTimer(TimerKind::SingleShot, [&] { fired.push_back(2); });
    // Started in the reverse of the order they were made, so {2, 1} can only come from the starts.
    second->start();
    first->start();
    EXPECT_TRUE(fired.empty());
    timers.advance(0);
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
}

TEST(ManualTimers, AHandlerMayRestartOrDestroyItsTimer) {
    ManualTimers timers;
    int ticks = 0;
    std::unique_ptr<Timer> self;
    // Captures `self` by reference because the timer does not exist yet when the lambda is made.
    // It fires at 5, 10 and 15, and the third call destroys the timer inside its own handler.
    self = timers.makeTimer(TimerKind::SingleShot, [&] {
        if (++ticks < 3)
            self->start(); // again, 5 ms from now
        else
            self.reset();
    });
    self->setInterval(5);
    self->start();
    timers.advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(self, nullptr);
}

TEST(ManualTimers, TimersOutlivingTheirSourceStayStopped) {
    std::unique_ptr<Timer> timer;
    {
        ManualTimers timers;
        timer = timers.makeTimer(TimerKind::Repeating, [] {});
        timer->setInterval(1);
        timer->start();
    }
    EXPECT_FALSE(timer->isActive());
    // The owner may still call a timer whose source is gone; the start must then do nothing.
    timer->start();
    EXPECT_FALSE(timer->isActive());
}

// The program's timers are the event loop's: one fires once the loop runs, and stops.
TEST(SystemTimers, FireOnTheEventLoop) {
    int fired = 0;
    const auto once = systemTimers().makeTimer(TimerKind::SingleShot, [&] { ++fired; });
    once->setInterval(1);
    EXPECT_EQ(once->interval(), 1);
    const qint64 before = systemTimers().steadyMilliseconds();
    once->start();
    EXPECT_TRUE(once->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 5000));
    EXPECT_FALSE(once->isActive());
    EXPECT_GE(systemTimers().steadyMilliseconds(), before);

    const auto every = systemTimers().makeTimer(TimerKind::Repeating, [&] { ++fired; });
    every->setInterval(1);
    every->start();
    // The count goes on from the 1 that `once` left, so reaching 3 takes two firings of `every`.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 3; }, 5000));
    EXPECT_TRUE(every->isActive());
    every->stop();
    EXPECT_FALSE(every->isActive());
}

} // namespace
