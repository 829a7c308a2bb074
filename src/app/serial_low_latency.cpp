// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_low_latency.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace orvel {

#ifdef __linux__
// Checks that the header's constant matches the flag in the system headers.
static_assert(kLowLatencyFlag == ASYNC_LOW_LATENCY);

namespace {

// settings_ keeps the whole structure between read and write, so write sends back what was read
// with only the flags changed.
class LinuxSerialSettings final : public SerialSettingsAccess {
  public:
    bool read(int fd, int& flags) override {
        if (::ioctl(fd, TIOCGSERIAL, &settings_) != 0)
            return false;
        flags = settings_.flags;
        return true;
    }
    bool write(int fd, int flags) override {
        settings_.flags = flags;
        return ::ioctl(fd, TIOCSSERIAL, &settings_) == 0;
    }

  private:
    serial_struct settings_{};
};

} // namespace

// Each call uses a fresh access object, so write always follows this call's own read.
LowLatency requestLowLatency(int fd) {
    LinuxSerialSettings access;
    return requestLowLatency(fd, access);
}
#else
// Other systems: the descriptor is ignored.
LowLatency requestLowLatency(int) {
    return LowLatency::Unsupported;
}
#endif

// A refused read gives Refused, and an already set flag gives AlreadySet without a write.
// Otherwise the flag is ORed in, which keeps every other bit as read.
LowLatency requestLowLatency(int fd, SerialSettingsAccess& access) {
    int flags = 0;
    if (!access.read(fd, flags))
        return LowLatency::Refused;
    if ((flags & kLowLatencyFlag) != 0)
        return LowLatency::AlreadySet;
    return access.write(fd, flags | kLowLatencyFlag) ? LowLatency::Set : LowLatency::Refused;
}

} // namespace orvel
