// SPDX-License-Identifier: GPL-3.0-or-later
// Low-latency mode: asked of the driver without disturbing its other settings, and quietly
// left alone where the driver refuses.

#include "serial_low_latency.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>
#include <unistd.h>

namespace orvel {
namespace {

// A driver holding its flags; it may refuse to tell them or to take new ones.
class FakeDriver final : public SerialSettingsAccess {
  public:
    FakeDriver(int flags, bool tells, bool takes) : flags_(flags), tells_(tells), takes_(takes) {}
    bool read(int, int& flags) override {
        flags = flags_;
        return tells_;
    }
    bool write(int, int flags) override {
        written_ = flags;
        if (takes_)
            flags_ = flags;
        return takes_;
    }
    int flags() const { return flags_; }
    std::optional<int> written() const { return written_; }

  private:
    int flags_;
    bool tells_;
    bool takes_;
    std::optional<int> written_;
};

constexpr int kOtherFlags = 0x1041; // settings of the driver's own that must survive

TEST(SerialLowLatencyTest, SetsTheFlagAndKeepsTheDriversOtherSettings) {
    struct Case {
        const char* name;
        int flags;
        bool tells;
        bool takes;
        LowLatency result;
        std::optional<int> written;
        int flagsAfter;
    };
    const Case cases[] = {
        {"off: switched on", kOtherFlags, true, true, LowLatency::Set,
         kOtherFlags | kLowLatencyFlag, kOtherFlags | kLowLatencyFlag},
        {"on already: not written", kOtherFlags | kLowLatencyFlag, true, true,
         LowLatency::AlreadySet, std::nullopt, kOtherFlags | kLowLatencyFlag},
        {"settings not told: nothing written", kOtherFlags, false, true, LowLatency::Refused,
         std::nullopt, kOtherFlags},
        {"new settings refused", kOtherFlags, true, false, LowLatency::Refused,
         kOtherFlags | kLowLatencyFlag, kOtherFlags},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDriver driver(c.flags, c.tells, c.takes);
        EXPECT_EQ(requestLowLatency(3, driver), c.result);
        EXPECT_EQ(driver.written(), c.written);
        EXPECT_EQ(driver.flags(), c.flagsAfter);
    }
}

// A pseudo-terminal has no serial driver settings: the request is refused, the terminal stays
// usable (SerialTransportTest opens one with the request made).
TEST(SerialLowLatencyTest, APseudoTerminalRefusesAndStaysUsable) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
#ifdef __linux__
    EXPECT_EQ(requestLowLatency(slave), LowLatency::Refused);
#else
    EXPECT_EQ(requestLowLatency(slave), LowLatency::Unsupported);
#endif
    EXPECT_EQ(::write(slave, "E", 1), 1);
    char byte = 0;
    EXPECT_EQ(::read(master, &byte, 1), 1);
    EXPECT_EQ(byte, 'E');
    ::close(slave);
    ::close(master);
}

} // namespace
} // namespace orvel
