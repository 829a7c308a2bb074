// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Low-latency mode for a serial port that is open. Most USB serial adapters hold the bytes they
// receive for a while (their latency timer, often 16 ms) before handing them to the system; in
// low-latency mode the Linux driver passes them on at once, which on a read of the radio's
// whole memory saves several seconds. Drivers that do not know the request (a pseudo-terminal,
// some adapters) refuse it, and the port works as before.

namespace orvel {

enum class LowLatency {
    Set,         // the port was switched to low latency
    AlreadySet,  // it was in low latency already
    Refused,     // the driver refused to tell or to change its settings
    Unsupported, // the system has no such mode (other than Linux)
};

// The driver's settings as far as low latency goes. On Linux read and write are the
// TIOCGSERIAL and TIOCSSERIAL requests: write follows a read of the same port and changes only
// the flags of what was read. Each returns false when the driver refuses.
struct SerialSettingsAccess {
    virtual ~SerialSettingsAccess() = default;
    virtual bool read(int fd, int& flags) = 0;
    virtual bool write(int fd, int flags) = 0;
};

// The flag the Linux drivers know as ASYNC_LOW_LATENCY.
inline constexpr int kLowLatencyFlag = 1 << 13;

// Sets the low-latency flag of the port open on fd (a Unix descriptor), keeping the driver's other
// settings.
LowLatency requestLowLatency(int fd);
// The same through access, which the test replaces with a driver of its own.
LowLatency requestLowLatency(int fd, SerialSettingsAccess& access);

} // namespace orvel
