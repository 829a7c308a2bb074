#pragma once
// The tuning exchange: moves the deviation tuning rows between the program and the radio for
// the deviation window. Same messages and reply lengths as the clone exchange, a much shorter
// walk, and a wrong reply stops it at once without the retry question.
//
// The dialogue is numbered by a counter; a block's row is counter - 2:
//   129       "PROGRAM" -> 06
//   130       02 -> 8-byte identity (read: its 7th byte becomes 0xD06; write: bytes 1-7 must
//             equal 0xD00-0xD06), then 06 -> 06
//   131-140   read: 'R' rows 129-138 (0x810-0x8AF) -> 21 bytes, each then 06 -> 06
//             write: 'W' rows 129-138 -> 06
//   210       read only: 'R' row 208 (0xD00-0xD0F) -> 21 bytes, then 06 -> 06
//   211 / 141 'E' (read / write)
//
// A completed read takes the radio's band from the bytes 0xD08-0xD0B it received, then puts
// the program's own band edges back into 0xD08-0xD0B (and only there).
//
// The exchange works on a scratch image; the caller adopts the rows a read takes
// (adoptTuningRead) only when it completed.

#include "image/band.h"
#include "image/memory_image.h"
#include "radiolink/clone_exchange.h"
#include "radiolink/radio_exchange.h"

#include <optional>

namespace orvel {

enum class TuningDirection { Read = 0, Write = 1 };

inline constexpr int kFirstTuningRow = 129; // 0x810: the DQT row
inline constexpr int kTuningRowCount = 10;  // rows 129-138, 0x810-0x8AF
inline constexpr int kModelRow = 208;       // 0xD00-0xD0F

class TuningExchange final : public RadioExchange {
  public:
    using Host = CloneExchange::Host;

    static constexpr int kSendTickMs = CloneExchange::kSendTickMs;
    static constexpr int kTimeoutMs = CloneExchange::kTimeoutMs;
    static constexpr int kReplyDelayMs = CloneExchange::kReplyDelayMs;
    static constexpr int kEndPauseMs = CloneExchange::kEndPauseMs;

    // image is sent from (write) or filled (read) in place and must outlive the exchange.
    // programBand is the program's own band, written back into 0xD08-0xD0B after a read.
    TuningExchange(TuningDirection direction, MemoryImage& image, BandLimits programBand,
                   Host& host);

    void start() override;
    void sendTick() override;
    void dataReceived() override;
    void replyDelayElapsed() override;
    void timeout() override;
    void endPauseElapsed() override;

    CloneOutcome outcome() const override { return outcome_; }
    // One step per block: 11 for a read (ten tuning rows and the model row), 10 for a write.
    int progressMaximum() const override;

    // After a completed read: the radio's band, from the 0xD08-0xD0B it sent; nothing when
    // those bytes are not decimal digits.
    std::optional<BandLimits> radioBand() const { return radioBand_; }

  private:
    static constexpr int kNoneSent = 500;

    void handleReply();
    void wrongReply();
    void runTimeoutHandler();
    void advanceProgress();
    void complete();
    void end(CloneOutcome outcome);
    bool isReading() const { return direction_ == TuningDirection::Read; }

    TuningDirection direction_;
    MemoryImage& image_;
    BandLimits programBand_;
    Host& host_;

    int counter_ = 0;
    int lastSent_ = kNoneSent;
    int phase_ = 1;
    bool done_ = false;
    bool ending_ = false;
    bool abort_ = false;
    bool started_ = false;
    bool replyPending_ = false;
    bool inPrompt_ = false;
    int expectedLength_ = 1;
    int progress_ = 0;
    std::optional<BandLimits> radioBand_;
    CloneOutcome outcome_ = CloneOutcome::Running;
};

// Copies into target what a completed tuning read took from the radio: rows 129-138 and the
// model row 208 (whose 0xD06 came with the identity and whose 0xD08-0xD0B hold the program's
// band again). Nothing else of target changes.
void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage);

} // namespace orvel
