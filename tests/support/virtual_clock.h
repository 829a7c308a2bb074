// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' clock: time stands still until nothing else is to be done, then jumps to the next
// deadline. A whole read with its 500 ms timeouts and 20 ms pauses runs in milliseconds of
// wall time, in the same order of events as on real timers, however busy the machine is.
//
// It moves on its own whenever an event loop runs (a modal window's exec(), say): each turn of
// the loop handles what is pending and then fires the earliest timer. runUntil() drives it
// from a test without a loop of its own.

#include "clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel::testing_support {

class VirtualClock final : public Clock {
  public:
    VirtualClock() = default;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    std::unique_ptr<ClockTimer> makeTimer(const QString& name, Firing firing,
                                          std::function<void()> onTimeout) override {
        return std::make_unique<Timer>(*this, name, firing, std::move(onTimeout));
    }

    // Milliseconds since the clock was made.
    std::int64_t now() const { return now_; }
    std::int64_t elapsedMs() const override { return now_; }

    bool isActive(const QString& name) const { return find(name) != nullptr; }

    // Runs out the running timer called name now, as if its time had come; time stays. For a
    // test that decides what comes first (a timeout before a reply that is already there).
    // False when no such timer runs.
    bool runOut(const QString& name) {
        Timer* timer = find(name);
        if (timer == nullptr)
            return false;
        fire(*timer);
        return true;
    }

    // Handles what is pending and fires timers in the order of their deadlines until condition
    // holds. False when it does not hold and nothing is left to happen, or when it would take
    // more than maxMs of virtual time.
    bool runUntil(const std::function<bool()>& condition, std::int64_t maxMs = 3'600'000) {
        const std::int64_t limit = now_ + maxMs;
        QCoreApplication::processEvents();
        while (!condition()) {
            Timer* next = earliest();
            if (next == nullptr || next->deadline > limit)
                return false;
            fire(*next);
            QCoreApplication::processEvents();
        }
        return true;
    }

    // Lets ms of virtual time pass, firing whatever falls due.
    void runFor(std::int64_t ms) {
        const std::int64_t until = now_ + ms;
        runUntil([&] {
            const Timer* next = earliest();
            return next == nullptr || next->deadline > until;
        });
        now_ = std::max(now_, until);
    }

  private:
    class Timer final : public ClockTimer {
      public:
        Timer(VirtualClock& clock, QString name, Firing firing, std::function<void()> onTimeout)
            : clock(clock), name(std::move(name)), firing(firing), onTimeout(std::move(onTimeout)) {
            clock.timers_.push_back(this);
        }
        ~Timer() override { std::erase(clock.timers_, this); }
        void start(int ms) override {
            interval = std::max(ms, 0);
            deadline = clock.now_ + interval;
            order = ++clock.order_;
            active = true;
            clock.armPump();
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }

        VirtualClock& clock;
        QString name;
        Firing firing;
        std::function<void()> onTimeout;
        bool active = false;
        int interval = 0;
        std::int64_t deadline = 0;
        std::uint64_t order = 0; // of starting: timers due at the same moment fire in this order
    };

    Timer* find(const QString& name) const {
        for (Timer* timer : timers_)
            if (timer->active && timer->name == name)
                return timer;
        return nullptr;
    }

    Timer* earliest() const {
        Timer* next = nullptr;
        for (Timer* timer : timers_)
            if (timer->active &&
                (next == nullptr || timer->deadline < next->deadline ||
                 (timer->deadline == next->deadline && timer->order < next->order)))
                next = timer;
        return next;
    }

    void fire(Timer& timer) {
        now_ = std::max(now_, timer.deadline);
        if (timer.firing == Firing::Repeating) {
            timer.deadline = now_ + std::max(timer.interval, 1);
            timer.order = ++order_;
        } else {
            timer.active = false;
        }
        // The callback may destroy the timer (and whoever owns it).
        const std::function<void()> onTimeout = timer.onTimeout;
        onTimeout();
    }

    // Inside any event loop: one timer per turn, after whatever else the turn handles.
    void armPump() {
        if (!pump_) {
            pump_ = std::make_unique<QTimer>();
            pump_->setSingleShot(true);
            QObject::connect(pump_.get(), &QTimer::timeout, pump_.get(), [this] {
                if (Timer* next = earliest())
                    fire(*next);
                if (earliest() != nullptr)
                    armPump();
            });
        }
        if (!pump_->isActive())
            pump_->start(0);
    }

    std::vector<Timer*> timers_;
    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    std::unique_ptr<QTimer> pump_;
};

} // namespace orvel::testing_support
