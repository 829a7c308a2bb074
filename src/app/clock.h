// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the radio link takes its time from. The program runs on real timers (preciseClock());
// tests run the same code on a virtual clock that moves on to the next deadline at once, so
// that a whole read takes the same 500 ms timeouts and 20 ms pauses without waiting for them.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

// One timer of a clock. It calls its callback when it runs out: once, or every interval until
// stopped. Starting it again replaces the running wait. Destroying it stops it.
class ClockTimer {
  public:
    virtual ~ClockTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class Clock {
  public:
    enum class Firing { Once, Repeating };

    virtual ~Clock() = default;
    // A stopped timer. name says what it waits for ("tmrOvertime"), so that a test can find it.
    virtual std::unique_ptr<ClockTimer> makeTimer(const QString& name, Firing firing,
                                                  std::function<void()> onTimeout) = 0;
    // Milliseconds on the clock's own steady count; only the difference of two means anything.
    virtual std::int64_t elapsedMs() const = 0;
};

// Real timers, to tens of microseconds where the system has timerfd (Linux), else Qt's
// Qt::PreciseTimer (to the millisecond).
Clock& preciseClock();

} // namespace orvel
