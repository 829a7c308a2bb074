// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated radio: the radio's side of the programming dialogue, over a memory image it
// owns. Bytes from the host go in through feed(), in any split (one byte at a time included);
// what the radio sends back comes out as replies, each with a delay the runner waits before
// delivering it. The engine has no clock and does no I/O: a pseudo-terminal (orvel-radiosim),
// the in-process "Virtual radio" transport and the tests all run the same engine.
//
// The radio's side of the wire (addresses high byte first):
//
//   "PROGRAM"                    -> 06        opens a session; any other byte before it is
//                                             ignored, and the radio resynchronises on the next
//                                             "PROGRAM"
//   02                           -> identity  8 bytes (see identity())
//   06                           -> 06
//   'R' hi lo 10                 -> 'W' hi lo 10 <16 bytes> <sum>   21 bytes: the 16 bytes at
//                                             the address, framed like a write block, with the
//                                             sum of the 16 bytes modulo 256 last
//   'W' hi lo 10 <16 bytes> <sum>-> 06        stores the 16 bytes
//   'E'                          -> (none)    ends the session
//
// A request the radio cannot carry out is answered with NAK (15) and changes nothing: a write
// block whose checksum is wrong, and a read or write block whose length byte is not 10 or whose
// 16 bytes would run past 0xFFF. A write block is always 21 bytes long on the wire, whatever
// its length byte says. Within a session the radio answers messages in any order (the request
// log tells whether the host kept to its dialogue); a "PROGRAM" inside a session (the host
// starting over after a timeout) is answered like the first. Bytes inside a session that start
// no message are ignored.
//
// Messages are numbered from 1 within a session: the count starts at the first "PROGRAM" after
// the engine is created or after an 'E'. A "PROGRAM" inside a session takes the next number.

#include "image/memory_image.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::radiosim {

using Identity = std::array<Byte, 8>;

inline constexpr std::array<Byte, 7> kHandshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr Byte kIdentityRequest = 0x02;
inline constexpr Byte kAck = 0x06;
inline constexpr Byte kNak = 0x15;
inline constexpr Byte kReadBlock = 'R';
inline constexpr Byte kWriteBlock = 'W';
inline constexpr Byte kEnd = 'E';
inline constexpr Byte kBlockLength = 0x10;
inline constexpr int kReadRequestSize = 4;
inline constexpr int kWriteRequestSize = 21;
inline constexpr int kBlockReplySize = 21;
// The identity's last byte when the identity comes from the memory; the host never looks at it.
inline constexpr Byte kIdentityTail = 0x00;
// The byte the stray-byte fault sends ahead of the handshake's acknowledgement.
inline constexpr Byte kStrayByte = 0x00;
// How long after the stray byte the acknowledgement follows: longer than a host's own pause
// between a receive event and reading, so that the stray byte arrives on its own.
inline constexpr std::chrono::microseconds kStrayGap{50'000};

// One byte at 9600 baud, 8N1: start bit, 8 data bits, stop bit.
inline constexpr int kBaud = 9600;
inline constexpr int kBitsPerByte = 10;
// The time n bytes take on a 9600-baud line, rounded to the microsecond (1 byte: 1042 us).
constexpr std::chrono::microseconds lineTime(std::size_t bytes) {
    const long long us =
        (static_cast<long long>(bytes) * kBitsPerByte * 1'000'000 + kBaud / 2) / kBaud;
    return std::chrono::microseconds{us};
}

// Faults the radio can be told to commit, each aimed at a message number (from 1, within a
// session). The radio still carries out the message; only its reply is affected. drop, corrupt
// and shortReply strike once in the engine's life, the first time their number comes round;
// silentFrom and hangUpAt last for good once reached. A fault aimed at a message that has no
// reply (the End) is spent without effect.
struct FaultPlan {
    std::optional<int> silentFrom; // no reply to this message or to any after it
    std::optional<int> drop;       // no reply to this message
    // The first byte the host examines is inverted (XOR FF): byte 1 of an acknowledgement, NAK
    // or identity, byte 5 (the first data byte) of a block reply.
    std::optional<int> corrupt;
    std::optional<int> shortReply; // the reply's last byte is missing
    // The radio is switched off at this message: the message is not carried out, nothing more
    // is answered, and the runner closes the link.
    std::optional<int> hangUpAt;
    // The stray byte kStrayByte, kStrayGap ahead of the acknowledgement of every "PROGRAM".
    bool strayBeforeHandshakeAck = false;
    // A radio that stores this row (0-255) wrongly: every write of it is acknowledged as usual,
    // but its first byte is stored inverted (XOR FF). Unlike the faults above, this one is
    // not aimed at a message and strikes for the engine's life.
    std::optional<int> misstoredRow;

    bool operator==(const FaultPlan&) const = default;
};

// Bytes to send to the host once `delay` has passed since the previous reply went out (for the
// first reply of a feed: since the feed). With pacing on, a reply's delay is the time its
// request and the reply itself take on a 9600-baud line.
struct Reply {
    std::vector<Byte> bytes;
    std::chrono::microseconds delay{0};

    bool operator==(const Reply&) const = default;
};

enum class RequestKind {
    Handshake,       // "PROGRAM"
    IdentityRequest, // 02
    Acknowledge,     // 06
    ReadBlock,       // 'R'
    WriteBlock,      // 'W'
    End,             // 'E'
    Ignored,         // bytes that start no message (before a handshake, or in a session)
};

enum class RequestStatus {
    Done,          // carried out
    BadChecksum,   // write block: the checksum does not match; answered with NAK
    Malformed,     // block: length byte other than 10, or past the end of memory; NAK
    NotCarriedOut, // the radio had hung up
};

// What the fault plan did to a message's reply.
enum class AppliedFault { None, Silent, Dropped, Corrupted, Shortened, HungUp };

// Of a run of ignored bytes (noise on the line, however long), the log keeps this many; the
// rest are only counted, so that noise costs neither memory nor time.
inline constexpr std::size_t kIgnoredBytesKept = 64;

// One entry of the request log.
struct LoggedRequest {
    RequestKind kind = RequestKind::Ignored;
    int number = 0;   // the message number in its session; 0 for ignored bytes
    int address = -1; // blocks only
    RequestStatus status = RequestStatus::Done;
    AppliedFault fault = AppliedFault::None;
    // As received; for ignored bytes, the first kIgnoredBytesKept of a consecutive run.
    std::vector<Byte> bytes;
    std::size_t ignoredCount = 0; // ignored bytes only: all of the run

    // One line for a log file: "4 R 0810", "5 W 0810 bad-checksum", "6 E dropped",
    // "- ignored 78 50 52"; a run longer than kIgnoredBytesKept shows the bytes kept and the
    // count: "- ignored 00 01 02 [...] ... (1048576 bytes)". Hex in upper case.
    std::string text() const;

    bool operator==(const LoggedRequest&) const = default;
};

// What one feed produced.
struct FeedResult {
    std::vector<Reply> replies;
    // Sessions that ended ('E') during this feed after storing at least one block: the moment
    // to save the memory.
    int writeSessionsCompleted = 0;
    // The radio hung up during this feed: deliver the replies, then close the link.
    bool hungUp = false;
};

// The radio's side of the line as a runner (the pseudo-terminal) drives it: bytes in, replies
// out. The engine below is the radio; a replay of a link log is another.
class RadioSide {
  public:
    virtual ~RadioSide() = default;
    // Takes bytes received from the host and returns what the radio answers.
    virtual FeedResult feed(std::span<const Byte> bytes) = 0;
    // The entries of the request log that will not change any more, once each (all: a run of
    // ignored bytes that may still grow too). None for a side that keeps no log.
    virtual std::vector<LoggedRequest> takeLogged(bool all) = 0;
};

class RadioEngine final : public RadioSide {
  public:
    // An engine serving the given memory; by default the memory of an unprogrammed radio.
    explicit RadioEngine(MemoryImage memory = defaultMemory());

    // An erased memory (all FF) holding the model identity "OR VEL", variant '1' (VHF), band
    // index 0 and the band edges 134-176 MHz in all three copies.
    static MemoryImage defaultMemory();

    // The identity sent in answer to 02. Unless one is set, it is the memory's bytes
    // 0xD00-0xD06 (model name and variant) at the time of the request, then kIdentityTail.
    Identity identity() const;
    void setIdentity(const Identity& identity);
    void useMemoryIdentity();

    void setFaults(const FaultPlan& faults) { faults_ = faults; }
    const FaultPlan& faults() const { return faults_; }
    void setPacing(bool paced) { paced_ = paced; }
    bool pacing() const { return paced_; }

    FeedResult feed(std::span<const Byte> bytes) override;
    std::vector<LoggedRequest> takeLogged(bool all) override;

    const MemoryImage& memory() const { return memory_; }
    MemoryImage& memory() { return memory_; }

    // Every message received, with runs of ignored bytes, in order.
    const std::vector<LoggedRequest>& requests() const { return log_; }
    void clearRequests() { log_.clear(); }
    // Drops the first count entries (a runner that has written them out keeps no history).
    void forgetRequests(std::size_t count);

    bool inSession() const { return inSession_; }
    bool hungUp() const { return hungUp_; }

  private:
    enum class Collecting { Nothing, Handshake, Block };

    void acceptByte(Byte b, FeedResult& result);
    void ignore(std::span<const Byte> bytes);
    void handleMessage(RequestKind kind, std::vector<Byte> bytes, FeedResult& result);
    std::vector<Byte> carryOut(LoggedRequest& entry, FeedResult& result);
    void sendReply(std::vector<Byte> bytes, std::size_t requestSize, FeedResult& result);
    // With pacing on, the time these bytes take on the line; otherwise none.
    std::chrono::microseconds pacedDelay(std::size_t lineBytes) const;

    MemoryImage memory_;
    std::optional<Identity> identity_;
    FaultPlan faults_;
    bool paced_ = false;

    bool inSession_ = false;
    bool hungUp_ = false;
    bool silenced_ = false;
    bool dropSpent_ = false;
    bool corruptSpent_ = false;
    bool shortSpent_ = false;
    int messageCount_ = 0;
    bool storedThisSession_ = false;

    Collecting collecting_ = Collecting::Nothing;
    std::vector<Byte> partial_; // the bytes of the message being received
    std::vector<LoggedRequest> log_;
};

} // namespace orvel::radiosim
