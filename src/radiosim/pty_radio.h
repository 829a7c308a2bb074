// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated radio on a pseudo-terminal: the program (or any serial tool) opens the slave
// device as if it were the radio's serial port, and the engine answers on the master side.
//
// The slave is put in raw mode (no echo, no line editing, no character translation), so bytes
// cross unchanged in both directions. The simulator keeps a descriptor of the slave open for as
// long as it serves: on Linux, once the last descriptor of the slave is closed, reads on the
// master fail with EIO until the slave is opened again. Holding our own descriptor means the
// program can close the port and open it again (between a read and a write, at a retry) and
// always finds the radio there, with the same device path.

#include "radio_engine.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orvel::radiosim {

class PtyRadio {
  public:
    explicit PtyRadio(RadioSide& radio);
    ~PtyRadio(); // closes the pair
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // Creates the pseudo-terminal pair. False, with the system's reason, on failure.
    bool open(std::string* error);
    // The slave device the program opens, e.g. "/dev/pts/3".
    const std::string& devicePath() const { return devicePath_; }

    struct Hooks {
        // A session that stored blocks has ended with 'E'.
        std::function<void()> writeSessionCompleted;
        // A request, or a run of ignored bytes, as it is logged for good.
        std::function<void(const LoggedRequest&)> requestLogged;
    };

    enum class Outcome {
        Stopped, // stopFd became readable
        HungUp,  // the radio hung up (fault plan); the pair is closed
        Failed,  // an I/O error; error says which
    };

    // Answers the program until one of the outcomes. Replies go out when their delay is over.
    Outcome serve(int stopFd, const Hooks& hooks, std::string* error);

  private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        std::vector<Byte> bytes;
    };

    void closePair();
    void queue(const std::vector<Reply>& replies);
    void moveDueReplies(Clock::time_point now);
    bool writeOut(std::string* error);
    void reportLogged(const Hooks& hooks, bool all);

    RadioSide& radio_;
    int master_ = -1;
    int slave_ = -1; // our own descriptor of the slave, never read
    std::string devicePath_;
    std::deque<Pending> pending_;
    Clock::time_point lastDue_{};
    std::vector<Byte> out_; // due bytes not yet taken by the master
};

} // namespace orvel::radiosim
