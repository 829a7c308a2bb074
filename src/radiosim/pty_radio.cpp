// SPDX-License-Identifier: GPL-3.0-or-later
#include "pty_radio.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace orvel::radiosim {

namespace {

// Formats "what: reason" from errno, so it must be called before anything else can change errno.
std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

PtyRadio::PtyRadio(RadioSide& radio) : radio_(radio) {}

PtyRadio::~PtyRadio() {
    closePair();
}

// Closes whichever descriptors are open and sets both to -1. The destructor can then call it again
// after a hang-up without closing anything twice.
void PtyRadio::closePair() {
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
}

// Follows the pseudo-terminal order: posix_openpt, then grantpt and unlockpt, which must come
// before the slave can be opened, then ptsname for the slave's path. Every failure path closes
// what was opened and leaves the reason in *error.
bool PtyRadio::open(std::string* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        *error = systemError("grantpt/unlockpt");
        closePair();
        return false;
    }
    const char* name = ::ptsname(master_);
    if (name == nullptr) {
        *error = systemError("ptsname");
        closePair();
        return false;
    }
    // ptsname's result is copied at once, since its buffer may be reused. The master is then made
    // close-on-exec and non-blocking, so reads and writes in serve never stall the loop; a full
    // slave input queue shows up as EAGAIN.
    devicePath_ = name;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    slave_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        *error = systemError(devicePath_.c_str());
        closePair();
        return false;
    }
    // The slave's settings govern the line between the two sides. Raw mode passes bytes through
    // unchanged at 9600 baud, CLOCAL makes the line ignore the modem-control lines, and CREAD
    // enables receiving.
    termios settings{};
    if (::tcgetattr(slave_, &settings) != 0) {
        *error = systemError("tcgetattr");
        closePair();
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
        *error = systemError("tcsetattr");
        closePair();
        return false;
    }
    return true;
}

// Schedules replies back to back. The first one is due its delay after now, or after the end of
// what is still queued if that is later. Each further reply is due its delay after the one before
// it. For example, with nothing queued at time T and delays of 2 ms and 3 ms, the replies fall due
// at T+2 ms and T+5 ms.
void PtyRadio::queue(const std::vector<Reply>& replies) {
    bool first = true;
    for (const Reply& reply : replies) {
        const Clock::time_point base = first ? std::max(Clock::now(), lastDue_) : lastDue_;
        lastDue_ = base + reply.delay;
        pending_.push_back(Pending{lastDue_, reply.bytes});
        first = false;
    }
}

// Moves replies into out_ in order until it reaches one not yet due. With delays that are not
// negative, queue only ever appends due times that do not decrease, so stopping at the first reply
// not yet due misses nothing.
void PtyRadio::moveDueReplies(Clock::time_point now) {
    while (!pending_.empty() && pending_.front().due <= now) {
        out_.insert(out_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
        pending_.pop_front();
    }
}

// Writes as much of out_ as the master accepts. After a partial write the rest stays at the front;
// out_ is still non-empty, so the next poll asks for POLLOUT and the write resumes when there is
// room.
bool PtyRadio::writeOut(std::string* error) {
    while (!out_.empty()) {
        const ssize_t written = ::write(master_, out_.data(), out_.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true; // the slave's input queue is full; poll says when to go on
            *error = systemError("write");
            return false;
        }
        out_.erase(out_.begin(), out_.begin() + written);
    }
    return true;
}

// When all is false, the engine keeps back a trailing run of ignored bytes, since more noise may
// extend it. At a stop or a hang-up, all is true, so the last run is reported as well.
void PtyRadio::reportLogged(const Hooks& hooks, bool all) {
    // Reported for good: a simulator left running keeps no history.
    for (const LoggedRequest& request : radio_.takeLogged(all))
        if (hooks.requestLogged)
            hooks.requestLogged(request);
}

PtyRadio::Outcome PtyRadio::serve(int stopFd, const Hooks& hooks, std::string* error) {
#ifdef __linux__
    // The system may wake a waiting thread up to 50 us late to save power; a paced line would
    // then answer that much later than the wire allows, at every reply.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    // One read takes at most 4096 bytes; a longer burst is read over several rounds of the loop.
    std::vector<Byte> buffer(4096);
    for (;;) {
        // Replies are due to the microsecond (a paced line is timed per byte), so wait with
        // nanosecond resolution where the system offers it.
        std::optional<std::chrono::nanoseconds> wait;
        // With nothing pending, wait stays empty and poll waits without a time limit. A due time
        // already past gives zero, so poll returns at once.
        if (!pending_.empty())
            wait = std::max(std::chrono::nanoseconds::zero(),
                            std::chrono::duration_cast<std::chrono::nanoseconds>(
                                pending_.front().due - Clock::now()));
        pollfd fds[2] = {
            {master_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0},
            {stopFd, POLLIN, 0},
        };
#ifdef __linux__
        timespec timeout{};
        if (wait) {
            timeout.tv_sec = static_cast<time_t>(wait->count() / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(wait->count() % 1'000'000'000);
        }
        // POLLOUT is asked for only while out_ holds bytes; otherwise a writable master would wake
        // poll at every round. Without a Linux build, the plain poll below works in whole
        // milliseconds, rounded up so it never wakes before a reply is due.
        const int ready = ::ppoll(fds, 2, wait ? &timeout : nullptr, nullptr);
#else
        const int ready = ::poll(
            fds, 2,
            wait ? static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*wait).count())
                 : -1);
#endif
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            *error = systemError("poll");
            return Outcome::Failed;
        }
        // A stop takes precedence over input that arrived in the same round.
        if (fds[1].revents != 0) {
            reportLogged(hooks, true);
            return Outcome::Stopped;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            // On EINTR or EAGAIN, got is negative and the round goes on to sending what is due.
            const ssize_t got = ::read(master_, buffer.data(), buffer.size());
            if (got < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
                *error = systemError("read");
                return Outcome::Failed;
            }
            if (got > 0) {
                const FeedResult result =
                    radio_.feed(std::span(buffer.data(), static_cast<std::size_t>(got)));
                queue(result.replies);
                reportLogged(hooks, result.hungUp);
                // The hook is called once for each write session that ended within this feed; a
                // single read can complete more than one.
                for (int i = 0; i < result.writeSessionsCompleted; ++i)
                    if (hooks.writeSessionCompleted)
                        hooks.writeSessionCompleted();
                if (result.hungUp) {
                    // Whatever was answered before the hang-up still goes out, then the line
                    // goes dead.
                    moveDueReplies(Clock::time_point::max());
                    writeOut(error);
                    closePair();
                    return Outcome::HungUp;
                }
            }
        } else if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            *error = "the pseudo-terminal failed";
            // POLLERR, POLLHUP or POLLNVAL without POLLIN means the master cannot be served any
            // longer.
            return Outcome::Failed;
        }
        // Each round ends by sending what is due, including replies just queued with no delay.
        moveDueReplies(Clock::now());
        if (!writeOut(error))
            return Outcome::Failed;
    }
}

} // namespace orvel::radiosim
