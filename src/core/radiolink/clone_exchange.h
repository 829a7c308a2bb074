#pragma once
// The clone exchange: copies the whole memory image from the radio (read) or into it (write),
// 16 bytes at a time, as a strict request-and-reply dialogue paced by two timers. This is the
// dialogue as a state machine without clock or port: a Host carries out what it asks (send
// bytes, start and stop timers, ask the user) and feeds events back in.
//
// On the wire (addresses high byte first):
//   read:  "PROGRAM" -> 06; 02 -> 8-byte identity; 06 -> 06;
//          for each row 0-255: 'R' hi lo 10 -> 21 bytes (data in bytes 5-20), 06 -> 06; 'E'
//   write: "PROGRAM" -> 06; 02 -> identity (must match 0xD00-0xD06); 06 -> 06;
//          for rows 0-128 and 145-253: 'W' hi lo 10 <16 bytes> <sum mod 256> -> 06; 'E'

#include "image/memory_image.h"
#include "radio_exchange.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel {

enum class CloneDirection { Read = 0, Write = 1 };

enum class RetryAnswer { Retry, Cancel };

class CloneExchange final : public RadioExchange {
  public:
    static constexpr int kSendTickMs = 1;
    static constexpr int kTimeoutMs = 500;
    static constexpr int kReplyDelayMs = 20; // the pause between a receive event and its handling
    static constexpr int kEndPauseMs = 20;   // after the End message

    // What the exchange needs from its surroundings. All calls come on one thread.
    class Host {
      public:
        virtual ~Host() = default;
        virtual void send(std::span<const Byte> bytes) = 0;
        // The receive event fires once at least n bytes are waiting (n = 1, 8 or 21), at once
        // if they are waiting already. The exchange calls expect() again whenever it wants
        // the next event, so one event per call is enough; extra events are ignored.
        virtual void expect(int n) = 0;
        // Takes at most n waiting bytes.
        virtual std::vector<Byte> readAvailable(int n) = 0;
        virtual void flush() = 0; // discards whatever waits in both directions
        // Before a retry: opens the port if it is closed. False when it cannot be opened; the
        // exchange then ends as LinkFailed.
        virtual bool openIfClosed() = 0;
        // Closes the port if it is open. Called once when the exchange ends, whatever the
        // outcome, just before finished().
        virtual void close() = 0;
        virtual void startSendTimer(int intervalMs) = 0; // ticks until stopped
        virtual void stopSendTimer() = 0;
        virtual void startTimeout(int ms) = 0; // single shot; starting again replaces it
        virtual void stopTimeout() = 0;
        // Calls replyDelayElapsed() after ms without blocking.
        virtual void startReplyDelay(int ms) = 0;
        // Calls endPauseElapsed() after ms without blocking; the End is then on its way.
        virtual void startEndPause(int ms) = 0;
        virtual void progress(int value, int maximum) = 0;
        // "Check Connection. Retry or Cancel?". May run a nested event loop: events that
        // arrive meanwhile are ignored, and both timers are stopped while it is open.
        virtual RetryAnswer askRetry() = 0;
        virtual void reportModelMismatch() = 0; // "Model type is wrong!"
        // The exchange has ended; for a completed read the image holds the radio's memory.
        // This is the exchange's last call: the host may destroy the exchange inside it.
        virtual void finished(CloneOutcome outcome) = 0;
    };

    // image is read from (write) or filled (read) in place; it must outlive the exchange.
    CloneExchange(CloneDirection direction, MemoryImage& image, Host& host);

    // Events. Any event that arrives when it has nothing to do (before start, after the end,
    // while the retry prompt is open, a second receive event while one is being handled, a
    // stale timer) is ignored.
    void start() override;             // the port is open and flushed
    void sendTick() override;          // the send timer fired
    void dataReceived() override;      // at least the expected number of bytes is waiting
    void replyDelayElapsed() override; // the pause after dataReceived is over
    void timeout() override;           // the timeout timer fired
    void endPauseElapsed() override;   // the pause after the End is over

    CloneOutcome outcome() const override { return outcome_; }
    int progressMaximum() const override;

  private:
    static constexpr int kNoneSent = 500; // LastSent when the current step's request is due

    void handleReply();
    void fail();
    void runTimeoutHandler();
    void advanceProgress();
    void end(CloneOutcome outcome);
    bool isReading() const { return direction_ == CloneDirection::Read; }
    int endStep() const;

    CloneDirection direction_;
    MemoryImage& image_;
    Host& host_;

    int step_ = 0;             // 0 handshake, 1 identity, 2.. one block each, then the End
    int lastSent_ = kNoneSent; // the step whose request went out last
    int phase_ = 1;            // 1: a command or acknowledgement is next; 0: a data request
    bool done_ = false;        // the End went out or the exchange ended; events are ignored
    bool ending_ = false;      // the End went out; the pause after it runs
    bool abort_ = false;       // stopped at the retry prompt; every event is ignored
    bool started_ = false;
    bool replyPending_ = false; // a receive event is waiting out the reply delay
    int expectedLength_ = 1;    // the reply length asked of the host with the last request
    int progress_ = 0;
    CloneOutcome outcome_ = CloneOutcome::Running;
};

// The whole percentage the progress label shows for value of maximum, rounded to the nearest
// whole number, halves upwards: 115 of 256 is 45, 32 of 256 (12.5) is 13.
int clonePercentage(int value, int maximum);

// Write refuses a VFO record the radio must not receive. The first failing check, in the
// radio's order, names the item: "VFO Step", "VFO RX Frequency", "VFO Offset Frequency",
// "VFO Duplex"; nothing when the record may be written.
std::optional<std::string> vfoWriteProblem(const MemoryImage& image);

} // namespace orvel
