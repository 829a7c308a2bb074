// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The request-and-reply dialogue with the radio, as a state machine without clock or port: a
// Host carries out what it asks (send bytes, start and stop timers, ask the user) and feeds
// events back in. What the dialogue moves is described by an ExchangeProtocol: the clone read
// and write of the whole memory and the tuning read and write of the deviation rows are four
// descriptions of the same dialogue (clone_exchange.h, tuning_exchange.h).
//
// On the wire (addresses high byte first), for the protocol's rows in their order:
//   read:  "PROGRAM" -> 06; 02 -> 8-byte identity; 06 -> 06;
//          per row: 'R' hi lo 10 -> 21 bytes (the row in bytes 5-20), 06 -> 06; then 'E'
//   write: "PROGRAM" -> 06; 02 -> identity (bytes 1-7 must equal 0xD00-0xD06); 06 -> 06;
//          per row: 'W' hi lo 10 <16 bytes> <sum mod 256> -> 06; then 'E'
// Each request goes out at the send timer's next tick after the reply before it; a reply is
// read 20 ms after it arrived; no reply within 500 ms leads to "Check Connection. Retry or
// Cancel?", whose Retry starts again at the handshake.

#include "image/band.h"
#include "image/memory_image.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel {

// How an exchange ended.
enum class CloneOutcome {
    Running,
    Completed,  // every row went across and the End was sent
    Refused,    // write: the radio's identity is not this image's model ("Model type is wrong!")
    Cancelled,  // the user chose Cancel at the retry prompt
    Failed,     // a wrong reply stopped the exchange without asking to retry (tuning)
    LinkFailed, // Retry could not open the port again
};

enum class RetryAnswer { Retry, Cancel };

enum class TransferDirection { Read, Write };

// What one dialogue moves and how it takes the unexpected.
struct ExchangeProtocol {
    // What the dialogue is called in a link log: "read", "tuning write".
    std::string name = "exchange";
    TransferDirection direction = TransferDirection::Read;
    std::vector<int> rows; // the rows that go across, in this order; one progress step each
    // A reply other than 06 before the handshake is acknowledged is line noise: the 500 ms
    // wait starts afresh. Otherwise it is a wrong reply like any other.
    bool noiseBeforeHandshakeAck = false;
    // A wrong reply stops the exchange at once (Failed) instead of leading to the retry
    // question.
    bool wrongReplyStops = false;
    // Read: the identity's 7th byte (the model variant) goes into 0xD06 when it arrives.
    bool takeModelVariant = false;
    // Read: when set, a completed read notes the band of the radio from the 0xD08-0xD0B it
    // sent (radioBand()) and puts this band's edges back into 0xD08-0xD0B, and only there.
    std::optional<BandLimits> keepBandEdges;
};

class RadioExchange {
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
        // The exchange has ended; for a completed read the image holds what was read.
        // This is the exchange's last call: the host may destroy the exchange inside it.
        virtual void finished(CloneOutcome outcome) = 0;
    };

    // image is read from (write) or filled (read) in place; it must outlive the exchange.
    RadioExchange(ExchangeProtocol protocol, MemoryImage& image, Host& host);

    // Events. Any event that arrives when it has nothing to do (before start, after the end,
    // while a question is open, a second receive event while one is being handled, a stale
    // timer) is ignored.
    void start();             // the port is open and flushed
    void sendTick();          // the send timer fired
    void dataReceived();      // at least the expected number of bytes is waiting
    void replyDelayElapsed(); // the pause after dataReceived is over
    void timeout();           // the timeout timer fired
    void endPauseElapsed();   // the pause after the End is over
    // Ends a running exchange at once as Cancelled, as Cancel at the retry question would (no
    // End is sent).
    void cancel();

    CloneOutcome outcome() const { return outcome_; }
    const ExchangeProtocol& protocol() const { return protocol_; }
    int progressMaximum() const { return static_cast<int>(protocol_.rows.size()); }
    // After a completed read with keepBandEdges: the radio's band, from the 0xD08-0xD0B it
    // sent; nothing when those bytes are not decimal digits.
    std::optional<BandLimits> radioBand() const { return radioBand_; }
    // The 8 bytes the radio sent for the identity request, as sent (a radio of another model
    // included); empty until they arrived.
    const std::vector<Byte>& radioIdentity() const { return radioIdentity_; }

  private:
    // Where the dialogue stands: the handshake, the identity, a row (by its place in the
    // protocol's list), or the End.
    static constexpr int kHandshake = -2;
    static constexpr int kIdentity = -1;

    enum class State {
        Idle,    // not started yet
        Running, // requests and replies
        Held,    // a question is open or the exchange is stopped after a wrong reply
        Ending,  // the End went out; its pause runs
        Ended,   // finished() was called
    };

    std::vector<Byte> nextRequest(int& replyLength, bool& isEnd) const;
    int rowAt(int position) const { return protocol_.rows[static_cast<std::size_t>(position)]; }
    void handleReply();
    bool reading() const { return protocol_.direction == TransferDirection::Read; }
    int endPosition() const { return progressMaximum(); }
    bool awaitingReply() const;
    void wrongReply();
    void askRetry();
    void complete();
    void advanceProgress();
    void end(CloneOutcome outcome);

    ExchangeProtocol protocol_;
    MemoryImage& image_;
    Host& host_;

    State state_ = State::Idle;
    int position_ = kHandshake;
    bool requestSent_ = false;  // the request of position_ went out
    bool dataDue_ = false;      // the next request asks for data (identity or row), not an ack
    bool replyPending_ = false; // a receive event is waiting out the reply delay
    int expectedLength_ = 1;    // the reply length asked of the host with the last request
    int progress_ = 0;
    std::optional<BandLimits> radioBand_;
    std::vector<Byte> radioIdentity_;
    CloneOutcome outcome_ = CloneOutcome::Running;
};

} // namespace orvel
