/*
 * These tests run a one-shot timer in real time and count its triggered signals with a spy while
 * runEventsUntil turns the event loop. They check that it fires once, not before its interval is
 * over, and not at all when stopped first. startedTimer builds the timer for each of them.
 */
#include "support/event_loop.h"
#include "wall_clock_timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Made as QML makes it: properties first, then the completed creation.
std::unique_ptr<WallClockTimer> startedTimer(int intervalMs)
{
    auto timer = std::make_unique<WallClockTimer>();
    timer->classBegin();
    timer->setInterval(intervalMs);
    timer->setRunning(true);
    timer->componentComplete();
    return timer;
}

TEST(WallClockTimerTest, FiresOnceWhenItsIntervalHasPassed)
{
    // Started before the timer, so the measured time can't come out shorter than the timer's own
    // wait.
    QElapsedTimer clock;
    clock.start();
    auto timer = startedTimer(150);
    QSignalSpy fired(timer.get(), &WallClockTimer::triggered);
    ASSERT_TRUE(runEventsUntil([&] { return fired.count() > 0; }, 5000));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_FALSE(timer->isRunning());
    // Another 300 ms, twice the interval, gives a repeating timer time to show itself.
    runEventsUntil([&] { return clock.elapsed() >= 450; }, 2000);
    EXPECT_EQ(fired.count(), 1) << "a one-shot timer fires once";
}

// The system timer underneath waking early (a coarse timer, a clock in
// coarse steps) must not make it fire early.
TEST(WallClockTimerTest, AnEarlyWakeWaitsForTheRestOfTheInterval)
{
    QElapsedTimer clock;
    clock.start();
    auto timer = startedTimer(400);
    QSignalSpy fired(timer.get(), &WallClockTimer::triggered);
    auto* system = timer->findChild<QTimer*>();
    ASSERT_NE(system, nullptr);
    // Restarting the inner timer with 20 ms makes it wake about 380 ms too soon.
    system->start(20);
    ASSERT_TRUE(runEventsUntil([&] { return fired.count() > 0; }, 5000));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_EQ(fired.count(), 1);
}

TEST(WallClockTimerTest, StoppedBeforeItsTimeItNeverFires)
{
    auto timer = startedTimer(100);
    QSignalSpy fired(timer.get(), &WallClockTimer::triggered);
    timer->setRunning(false);
    QElapsedTimer clock;
    clock.start();
    runEventsUntil([&] { return clock.elapsed() >= 300; }, 2000);
    EXPECT_EQ(fired.count(), 0);
}

}  // namespace
