#include "tuning_exchange.h"

#include "wire_messages.h"

#include <array>
#include <utility>
#include <vector>

namespace orvel {

namespace {
using namespace wire;

constexpr int kHandshakeCounter = 129;
constexpr int kIdentityCounter = 130;
constexpr int kFirstBlockCounter = 131; // row 129; the row of a block is counter - 2
constexpr int kLastTuningCounter = 140; // row 138
constexpr int kModelRowCounter = 210;   // row 208
constexpr int kReadEndCounter = 211;
constexpr int kWriteEndCounter = 141;
constexpr int kRowOffset = 2;

} // namespace

TuningExchange::TuningExchange(TuningDirection direction, MemoryImage& image,
                               BandLimits programBand, Host& host)
    : direction_(direction), image_(image), programBand_(programBand), host_(host) {}

int TuningExchange::progressMaximum() const {
    return isReading() ? kTuningRowCount + 1 : kTuningRowCount;
}

void TuningExchange::start() {
    if (started_)
        return;
    started_ = true;
    counter_ = kHandshakeCounter;
    lastSent_ = kNoneSent;
    phase_ = 1;
    done_ = false;
    abort_ = false;
    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    host_.startSendTimer(kSendTickMs);
}

void TuningExchange::sendTick() {
    if (!started_ || done_ || abort_ || inPrompt_ || lastSent_ == counter_)
        return;
    host_.stopSendTimer();

    std::vector<Byte> request;
    int replyLength = kAckReplyLength;
    bool isEnd = false;
    if (phase_ == 1) {
        if (counter_ == kHandshakeCounter) {
            request.assign(kHandshake.begin(), kHandshake.end());
        } else if (!isReading() && counter_ >= kFirstBlockCounter &&
                   counter_ <= kLastTuningCounter) {
            const int row = counter_ - kRowOffset;
            request = wire::writeBlockRequest(image_, row);
        } else if ((isReading() && counter_ == kReadEndCounter) ||
                   (!isReading() && counter_ == kWriteEndCounter)) {
            request = {kEndCommand};
            isEnd = true;
        } else {
            request = {kAck};
        }
    } else if (counter_ == kIdentityCounter) {
        request = {kIdentityRequest};
        replyLength = kIdentityReplyLength;
    } else {
        request = wire::readBlockRequest(counter_ - kRowOffset);
        replyLength = kBlockReplyLength;
    }

    lastSent_ = counter_;
    if (isEnd) {
        done_ = true;
        ending_ = true;
        host_.send(request);
        host_.startEndPause(kEndPauseMs);
        return;
    }
    expectedLength_ = replyLength;
    host_.send(request);
    host_.startSendTimer(kSendTickMs);
    host_.startTimeout(kTimeoutMs);
    host_.expect(replyLength);
}

void TuningExchange::endPauseElapsed() {
    if (!std::exchange(ending_, false) || outcome_ != CloneOutcome::Running)
        return;
    complete();
}

void TuningExchange::dataReceived() {
    if (!started_ || done_ || abort_ || inPrompt_ || replyPending_ || lastSent_ != counter_)
        return;
    replyPending_ = true;
    host_.stopTimeout();
    host_.startReplyDelay(kReplyDelayMs);
}

void TuningExchange::replyDelayElapsed() {
    if (!replyPending_)
        return;
    replyPending_ = false;
    if (done_ || abort_ || inPrompt_)
        return;
    handleReply();
}

void TuningExchange::handleReply() {
    host_.stopTimeout();
    const std::vector<Byte> reply = host_.readAvailable(expectedLength_);

    if (phase_ == 1) {
        if (reply.size() != 1 || reply[0] != kAck) {
            wrongReply();
            return;
        }
        phase_ = 0;
        if (!isReading() && counter_ >= kIdentityCounter)
            phase_ = 1; // a write asks for no data after the identity
        if (isReading() && counter_ == kModelRowCounter)
            phase_ = 1; // the End comes next
        if (!isReading() && counter_ >= kFirstBlockCounter && counter_ <= kLastTuningCounter)
            advanceProgress();
        if (isReading() && counter_ == kLastTuningCounter)
            counter_ = kModelRowCounter;
        else
            ++counter_;
    } else if (counter_ == kIdentityCounter) {
        if (reply.size() != static_cast<std::size_t>(kIdentityReplyLength)) {
            wrongReply();
            return;
        }
        if (isReading()) {
            image_.write(ident::kModelVariant, reply[kIdentityVariantIndex]);
        } else if (!identityMatches(reply, image_)) {
            // Reported, then stopped as on a wrong reply: nothing has been written.
            inPrompt_ = true;
            host_.reportModelMismatch();
            inPrompt_ = false;
            end(CloneOutcome::Refused);
            return;
        }
        phase_ = 1;
    } else {
        if (reply.size() != static_cast<std::size_t>(kBlockReplyLength)) {
            wrongReply();
            return;
        }
        const Block row = wire::rowOfBlockReply(reply);
        image_.writeBlock(counter_ - kRowOffset, row);
        advanceProgress();
        phase_ = 1;
    }

    if ((isReading() && counter_ <= kModelRowCounter) ||
        (!isReading() && counter_ <= kLastTuningCounter))
        lastSent_ = kNoneSent; // the send timer issues the next request at its next tick
}

void TuningExchange::advanceProgress() {
    ++progress_;
    host_.progress(progress_, progressMaximum());
}

void TuningExchange::timeout() {
    if (!started_ || done_ || abort_ || inPrompt_ || replyPending_ || lastSent_ != counter_)
        return;
    runTimeoutHandler();
}

void TuningExchange::wrongReply() {
    // No question: the exchange stops and the window gets its buttons back.
    abort_ = true;
    host_.stopSendTimer();
    end(CloneOutcome::Failed);
}

void TuningExchange::runTimeoutHandler() {
    host_.stopTimeout();
    host_.stopSendTimer();
    inPrompt_ = true; // the question may run a nested event loop; nothing is taken meanwhile
    const RetryAnswer answer = host_.askRetry();
    inPrompt_ = false;
    if (answer == RetryAnswer::Cancel) {
        end(CloneOutcome::Cancelled);
        return;
    }
    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    abort_ = true;
    if (!host_.openIfClosed()) {
        end(CloneOutcome::LinkFailed);
        return;
    }
    host_.flush();
    counter_ = kHandshakeCounter;
    lastSent_ = kNoneSent;
    phase_ = 1;
    replyPending_ = false;
    abort_ = false;
    host_.startSendTimer(kSendTickMs);
}

void TuningExchange::complete() {
    if (isReading()) {
        radioBand_ = deriveBandLimits(image_);
        const auto lower = bandEdgeBytes(programBand_.lower);
        const auto upper = bandEdgeBytes(programBand_.upper);
        image_.write(ident::kBandEdges + 0, lower[0]);
        image_.write(ident::kBandEdges + 1, lower[1]);
        image_.write(ident::kBandEdges + 2, upper[0]);
        image_.write(ident::kBandEdges + 3, upper[1]);
    }
    end(CloneOutcome::Completed);
}

void TuningExchange::end(CloneOutcome outcome) {
    host_.stopSendTimer();
    host_.stopTimeout();
    done_ = true;
    outcome_ = outcome;
    host_.close();
    host_.finished(outcome); // last: the host may destroy this exchange here
}

void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage) {
    for (int row = kFirstTuningRow; row < kFirstTuningRow + kTuningRowCount; ++row)
        target.writeBlock(row, readImage.readBlock(row));
    target.writeBlock(kModelRow, readImage.readBlock(kModelRow));
}

} // namespace orvel
