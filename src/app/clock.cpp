// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include <QTimer>
#include <chrono>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace orvel {

namespace {

// Qt's own timers, for systems without timerfd.
class QtTimer final : public ClockTimer {
  public:
    QtTimer(const QString& name, Clock::Firing firing, std::function<void()> onTimeout) {
        timer_.setObjectName(name);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(firing == Clock::Firing::Once);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTimeout));
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

#ifdef Q_OS_LINUX
// A timer of the system's own (timerfd) that the event loop watches like a port. Qt's timers
// wake the loop to the whole millisecond where it runs on GLib (as it does in the window and,
// by default, on the command line), so a 20 ms pause could last nearly 21; a timerfd wakes it
// to the tens of microseconds whatever the loop.
class SystemTimer final : public ClockTimer {
  public:
    // The descriptor may be invalid (no descriptors left); the timer then never runs out.
    SystemTimer(int fd, Clock::Firing firing, std::function<void()> onTimeout)
        : fd_(fd), firing_(firing), onTimeout_(std::move(onTimeout)),
          notifier_(fd, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { expire(); });
    }
    ~SystemTimer() override { ::close(fd_); }

    void start(int ms) override {
        const timespec wait = ms > 0 ? timespec{ms / 1000, (ms % 1000) * 1'000'000L}
                                     : timespec{0, 1}; // 0 would disarm: at once instead
        const timespec interval = firing_ == Clock::Firing::Repeating ? wait : timespec{};
        const itimerspec setting{interval, wait};
        active_ = ::timerfd_settime(fd_, 0, &setting, nullptr) == 0;
    }
    void stop() override {
        const itimerspec disarmed{};
        ::timerfd_settime(fd_, 0, &disarmed, nullptr);
        active_ = false;
    }
    bool isActive() const override { return active_; }

  private:
    void expire() {
        std::uint64_t expirations = 0;
        // Nothing to read when the timer was stopped or started again since it ran out.
        if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations || !active_)
            return;
        if (firing_ == Clock::Firing::Once)
            active_ = false;
        onTimeout_(); // last: it may destroy this timer
    }

    int fd_;
    Clock::Firing firing_;
    std::function<void()> onTimeout_;
    QSocketNotifier notifier_;
    bool active_ = false;
};
#endif

class PreciseClock final : public Clock {
  public:
    std::unique_ptr<ClockTimer> makeTimer(const QString& name, Firing firing,
                                          std::function<void()> onTimeout) override {
#ifdef Q_OS_LINUX
        const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd >= 0)
            return std::make_unique<SystemTimer>(fd, firing, std::move(onTimeout));
#endif
        return std::make_unique<QtTimer>(name, firing, std::move(onTimeout));
    }
    std::int64_t elapsedMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace

Clock& preciseClock() {
    static PreciseClock clock;
    return clock;
}

} // namespace orvel
