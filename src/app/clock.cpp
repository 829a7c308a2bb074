#include "clock.h"

#include <QTimer>

namespace orvel {

namespace {

class PreciseTimer final : public ClockTimer {
  public:
    PreciseTimer(const QString& name, Clock::Firing firing, std::function<void()> onTimeout) {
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

class PreciseClock final : public Clock {
  public:
    std::unique_ptr<ClockTimer> makeTimer(const QString& name, Firing firing,
                                          std::function<void()> onTimeout) override {
        return std::make_unique<PreciseTimer>(name, firing, std::move(onTimeout));
    }
};

} // namespace

Clock& preciseClock() {
    static PreciseClock clock;
    return clock;
}

} // namespace orvel
