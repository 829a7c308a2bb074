#include "clone_exchange.h"

#include "image/band.h"
#include "wire_messages.h"

#include <array>
#include <utility>

namespace orvel {

namespace {
using namespace wire;

constexpr int kHandshakeStep = 0;
constexpr int kIdentityStep = 1;
constexpr int kFirstBlockStep = 2;    // the row of a block step is step - 2
constexpr int kLastWrittenStep = 255; // row 253; rows 254 and 255 are never written
constexpr int kLastReadStep = 257;    // row 255
constexpr int kReadEndStep = 258;
constexpr int kWriteEndStep = 256;
// A write leaves out the tuning rows 129-144: after row 128 (step 130) comes row 145.
constexpr int kStepBeforeTuningRows = 130;
constexpr int kStepAfterTuningRows = 147;

constexpr int kReadBlockCount = 256;
constexpr int kWriteBlockCount = 238;

} // namespace

CloneExchange::CloneExchange(CloneDirection direction, MemoryImage& image, Host& host)
    : direction_(direction), image_(image), host_(host) {}

int CloneExchange::progressMaximum() const {
    return isReading() ? kReadBlockCount : kWriteBlockCount;
}

int CloneExchange::endStep() const {
    return isReading() ? kReadEndStep : kWriteEndStep;
}

void CloneExchange::start() {
    if (started_)
        return;
    started_ = true;
    step_ = kHandshakeStep;
    lastSent_ = kNoneSent;
    phase_ = 1;
    done_ = false;
    abort_ = false;
    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    host_.startSendTimer(kSendTickMs);
}

void CloneExchange::sendTick() {
    if (!started_ || done_ || abort_ || lastSent_ == step_)
        return;
    host_.stopSendTimer();

    std::vector<Byte> request;
    int replyLength = kAckReplyLength;
    bool isEnd = false;
    if (phase_ == 1) {
        if (step_ == kHandshakeStep) {
            request.assign(kHandshake.begin(), kHandshake.end());
        } else if (!isReading() && step_ >= kFirstBlockStep && step_ <= kLastWrittenStep) {
            const int row = step_ - kFirstBlockStep;
            request = wire::writeBlockRequest(image_, row);
        } else if (step_ == endStep()) {
            request = {kEndCommand};
            isEnd = true;
        } else {
            request = {kAck};
        }
    } else if (step_ == kIdentityStep) {
        request = {kIdentityRequest};
        replyLength = kIdentityReplyLength;
    } else {
        request = wire::readBlockRequest(step_ - kFirstBlockStep);
        replyLength = kBlockReplyLength;
    }

    if (isEnd) {
        // Nothing is awaited any more: whatever arrives during the pause is ignored.
        lastSent_ = step_;
        done_ = true;
        ending_ = true;
        host_.send(request);
        host_.startEndPause(kEndPauseMs);
        return;
    }

    // The state is complete before the host hears of the expected reply, so that a receive
    // event the host delivers at once finds the request already counted as sent.
    lastSent_ = step_;
    expectedLength_ = replyLength;
    host_.send(request);
    host_.startSendTimer(kSendTickMs);
    host_.startTimeout(kTimeoutMs);
    host_.expect(replyLength);
}

void CloneExchange::endPauseElapsed() {
    if (!std::exchange(ending_, false) || outcome_ != CloneOutcome::Running)
        return;
    end(CloneOutcome::Completed);
}

void CloneExchange::dataReceived() {
    // A reply is only awaited after its request went out; bytes arriving before that stay
    // waiting for the next request.
    if (!started_ || done_ || abort_ || replyPending_ || lastSent_ != step_)
        return;
    replyPending_ = true;
    host_.stopTimeout(); // the reply is here; only the pause before reading it is left
    host_.startReplyDelay(kReplyDelayMs);
}

void CloneExchange::replyDelayElapsed() {
    if (!replyPending_)
        return;
    replyPending_ = false;
    if (done_ || abort_)
        return;
    handleReply();
}

void CloneExchange::handleReply() {
    host_.stopTimeout();
    const std::vector<Byte> reply = host_.readAvailable(expectedLength_);

    if (phase_ == 1) {
        if (reply.size() != 1 || reply[0] != kAck) {
            if (step_ != kHandshakeStep) {
                fail();
                return;
            }
            // Before the handshake is acknowledged anything else is line noise: keep
            // waiting, with a fresh timeout.
            host_.startTimeout(kTimeoutMs);
            host_.expect(kAckReplyLength);
            return;
        }
        phase_ = 0;
        if (!isReading()) {
            if (step_ > kHandshakeStep)
                phase_ = 1; // a write asks for no data after the identity
            if (step_ >= kFirstBlockStep && step_ <= kLastWrittenStep)
                advanceProgress();
        } else if (step_ == kLastReadStep) {
            phase_ = 1; // the End comes next
        }
        if (!isReading() && step_ == kStepBeforeTuningRows)
            step_ = kStepAfterTuningRows;
        else
            ++step_;
    } else if (step_ == kIdentityStep) {
        if (reply.size() != static_cast<std::size_t>(kIdentityReplyLength)) {
            fail();
            return;
        }
        if (!isReading() && !identityMatches(reply, image_)) {
            host_.reportModelMismatch();
            end(CloneOutcome::Refused);
            return;
        }
        phase_ = 1;
    } else {
        if (reply.size() != static_cast<std::size_t>(kBlockReplyLength)) {
            fail();
            return;
        }
        const Block row = wire::rowOfBlockReply(reply);
        image_.writeBlock(step_ - kFirstBlockStep, row);
        advanceProgress();
        phase_ = 1;
    }

    if (step_ < endStep())
        lastSent_ = kNoneSent; // the send timer issues the next request at its next tick
}

void CloneExchange::advanceProgress() {
    ++progress_;
    host_.progress(progress_, progressMaximum());
}

void CloneExchange::timeout() {
    // Only a request that went out and still waits for its reply can time out.
    if (!started_ || done_ || abort_ || replyPending_ || lastSent_ != step_)
        return;
    runTimeoutHandler();
}

void CloneExchange::fail() {
    abort_ = true;
    host_.stopSendTimer();
    runTimeoutHandler();
}

void CloneExchange::runTimeoutHandler() {
    // Abort stays set while the prompt is open: it may run a nested event loop, and nothing
    // that arrives meanwhile may be taken as a reply or send a request.
    abort_ = true;
    host_.stopTimeout();
    host_.stopSendTimer();
    if (host_.askRetry() == RetryAnswer::Cancel) {
        end(CloneOutcome::Cancelled);
        return;
    }

    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    if (!host_.openIfClosed()) {
        end(CloneOutcome::LinkFailed);
        return;
    }
    host_.flush();
    step_ = kHandshakeStep;
    lastSent_ = kNoneSent;
    phase_ = 1;
    replyPending_ = false;
    abort_ = false;
    host_.startSendTimer(kSendTickMs);
}

void CloneExchange::end(CloneOutcome outcome) {
    host_.stopSendTimer();
    host_.stopTimeout();
    done_ = true;
    outcome_ = outcome;
    host_.close();
    host_.finished(outcome); // last: the host may destroy this exchange here
}

int clonePercentage(int value, int maximum) {
    if (maximum <= 0)
        return 0;
    return (200 * value + maximum) / (2 * maximum);
}

} // namespace orvel
