// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real timers: they run out once or repeatedly, a new start replaces the wait
// (even one that ran out unseen), and a stopped or destroyed timer stays silent. Only ever a
// bound on how long to wait for them is given, never how soon they must come.

#include "clock.h"
#include "event_loop.h"

#include <QThread>
#include <gtest/gtest.h>

namespace orvel {
namespace {

using testing_support::processFor;
using testing_support::processUntil;

constexpr int kWaitMs = 5000;
constexpr int kQuietMs = 100; // how long a timer that must stay silent is watched

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::application(); }
    std::unique_ptr<ClockTimer> timer(Clock::Firing firing) {
        return preciseClock().makeTimer(QStringLiteral("test"), firing, [this] { ++fired; });
    }
    int fired = 0;
};

TEST_F(ClockTest, OnceRunsOutOnceAndIsThenInactive) {
    for (const int ms : {0, 1, 20}) {
        SCOPED_TRACE(ms);
        fired = 0;
        auto once = timer(Clock::Firing::Once);
        once->start(ms);
        EXPECT_TRUE(once->isActive());
        ASSERT_TRUE(processUntil([&] { return fired > 0; }, kWaitMs));
        EXPECT_FALSE(once->isActive());
        processFor(kQuietMs);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ClockTest, RepeatingRunsOutUntilStopped) {
    auto repeating = timer(Clock::Firing::Repeating);
    repeating->start(1);
    ASSERT_TRUE(processUntil([&] { return fired >= 3; }, kWaitMs));
    EXPECT_TRUE(repeating->isActive());
    repeating->stop();
    EXPECT_FALSE(repeating->isActive());
    const int firedWhenStopped = fired;
    processFor(kQuietMs);
    EXPECT_EQ(fired, firedWhenStopped);
}

// The timer ran out while the loop was busy elsewhere; started again before the loop looked,
// it waits its new time instead of reporting the old one.
TEST_F(ClockTest, StartingAgainReplacesAWaitThatRanOutUnseen) {
    auto once = timer(Clock::Firing::Once);
    once->start(1);
    QThread::msleep(20); // no event loop meanwhile
    once->start(60'000);
    processFor(kQuietMs);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(once->isActive());
}

TEST_F(ClockTest, StoppedOrDestroyedTimersStaySilent) {
    auto stopped = timer(Clock::Firing::Once);
    stopped->start(1);
    QThread::msleep(20);
    stopped->stop();
    auto destroyed = timer(Clock::Firing::Repeating);
    destroyed->start(1);
    QThread::msleep(20);
    destroyed.reset();
    processFor(kQuietMs);
    EXPECT_EQ(fired, 0);
}

// The callback may destroy its own timer (a driver that ends on a timeout).
TEST_F(ClockTest, ACallbackMayDestroyItsTimer) {
    std::unique_ptr<ClockTimer> self;
    int calls = 0;
    self = preciseClock().makeTimer(QStringLiteral("self"), Clock::Firing::Repeating, [&] {
        ++calls;
        self.reset();
    });
    self->start(1);
    ASSERT_TRUE(processUntil([&] { return self == nullptr; }, kWaitMs));
    processFor(kQuietMs);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace orvel
