#pragma once
// What a driver needs of a request-and-reply dialogue with the radio (the clone exchange, the
// tuning exchange): its events, how it ended and the size of its progress.

namespace orvel {

// How an exchange ended.
enum class CloneOutcome {
    Running,
    Completed,  // every block went across and the End was sent
    Refused,    // write: the radio's identity is not this image's model ("Model type is wrong!")
    Cancelled,  // the user chose Cancel at the retry prompt
    Failed,     // the tuning exchange stopped on a wrong reply, without asking to retry
    LinkFailed, // Retry could not open the port again
};

class RadioExchange {
  public:
    virtual ~RadioExchange() = default;

    // Events. Any event that arrives when the exchange has nothing to do is ignored.
    virtual void start() = 0;             // the port is open and flushed
    virtual void sendTick() = 0;          // the send timer fired
    virtual void dataReceived() = 0;      // at least the expected number of bytes is waiting
    virtual void replyDelayElapsed() = 0; // the pause after dataReceived is over
    virtual void timeout() = 0;           // the timeout timer fired
    virtual void endPauseElapsed() = 0;   // the pause after the End is over

    virtual CloneOutcome outcome() const = 0;
    virtual int progressMaximum() const = 0;
};

} // namespace orvel
