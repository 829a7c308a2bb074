// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_exchange.h"

#include "wire_messages.h"

namespace orvel {

RadioExchange::RadioExchange(ExchangeProtocol protocol, MemoryImage& image, Host& host)
    : protocol_(std::move(protocol)), image_(image), host_(host) {}

void RadioExchange::start() {
    if (state_ != State::Idle)
        return;
    state_ = State::Running;
    position_ = kHandshake;
    requestSent_ = false;
    dataDue_ = false;
    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    if (state_ == State::Running) // unless the host ended it meanwhile
        host_.startSendTimer(kSendTickMs);
}

void RadioExchange::cancel() {
    if (state_ != State::Ended)
        end(CloneOutcome::Cancelled);
}

std::vector<Byte> RadioExchange::nextRequest(int& replyLength, bool& isEnd) const {
    replyLength = wire::kAckReplyLength;
    isEnd = false;
    if (dataDue_ && position_ == kIdentity) {
        replyLength = wire::kIdentityReplyLength;
        return {wire::kIdentityRequest};
    }
    if (dataDue_) {
        replyLength = wire::kBlockReplyLength;
        return wire::readBlockRequest(rowAt(position_));
    }
    if (position_ == kHandshake)
        return {wire::kHandshake.begin(), wire::kHandshake.end()};
    if (position_ == endPosition()) {
        isEnd = true;
        return {wire::kEndCommand};
    }
    if (!reading() && position_ >= 0)
        return wire::writeBlockRequest(image_, rowAt(position_));
    return {wire::kAck};
}

void RadioExchange::sendTick() {
    if (state_ != State::Running || requestSent_)
        return;
    host_.stopSendTimer();

    int replyLength = 0;
    bool isEnd = false;
    const std::vector<Byte> request = nextRequest(replyLength, isEnd);
    // The state is complete before the host hears of the request, so that a receive event
    // the host delivers at once finds it counted as sent.
    requestSent_ = true;
    if (isEnd) {
        // Nothing is awaited any more: whatever arrives during the pause is ignored.
        state_ = State::Ending;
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

bool RadioExchange::awaitingReply() const {
    return state_ == State::Running && requestSent_ && !replyPending_;
}

void RadioExchange::dataReceived() {
    // A reply is only awaited after its request went out; bytes arriving before that stay
    // waiting for the next request.
    if (!awaitingReply())
        return;
    replyPending_ = true;
    host_.stopTimeout(); // the reply is here; only the pause before reading it is left
    host_.startReplyDelay(kReplyDelayMs);
}

void RadioExchange::replyDelayElapsed() {
    if (!replyPending_)
        return;
    replyPending_ = false;
    if (state_ == State::Running)
        handleReply();
}

void RadioExchange::timeout() {
    // Only a request that went out and still waits for its reply can time out.
    if (awaitingReply())
        askRetry();
}

void RadioExchange::endPauseElapsed() {
    if (state_ == State::Ending)
        complete();
}

void RadioExchange::handleReply() {
    host_.stopTimeout();
    const std::vector<Byte> reply = host_.readAvailable(expectedLength_);

    if (!dataDue_) { // an acknowledgement
        if (reply.size() != 1 || reply[0] != wire::kAck) {
            if (position_ == kHandshake && protocol_.noiseBeforeHandshakeAck) {
                // Line noise: keep waiting, with a fresh timeout.
                host_.startTimeout(kTimeoutMs);
                host_.expect(wire::kAckReplyLength);
                return;
            }
            wrongReply();
            return;
        }
        if (!reading() && position_ >= 0)
            advanceProgress(); // the row was written
        ++position_;
        // The identity is asked for after the handshake; a read asks for each row.
        dataDue_ =
            position_ == kIdentity || (reading() && position_ >= 0 && position_ < endPosition());
    } else if (position_ == kIdentity) {
        if (reply.size() != static_cast<std::size_t>(wire::kIdentityReplyLength)) {
            wrongReply();
            return;
        }
        radioIdentity_ = reply;
        if (reading() && protocol_.takeModelVariant) {
            image_.write(ident::kModelVariant, reply[wire::kIdentityVariantIndex]);
        } else if (!reading() && !wire::identityMatches(reply, image_)) {
            state_ = State::Held; // nothing is taken while the message is open
            host_.reportModelMismatch();
            if (state_ != State::Ended)
                end(CloneOutcome::Refused); // nothing has been written
            return;
        }
        dataDue_ = false;
    } else {
        if (reply.size() != static_cast<std::size_t>(wire::kBlockReplyLength)) {
            wrongReply();
            return;
        }
        image_.writeBlock(rowAt(position_), wire::rowOfBlockReply(reply));
        advanceProgress();
        dataDue_ = false;
    }
    requestSent_ = false; // the send timer issues the next request at its next tick
}

void RadioExchange::wrongReply() {
    host_.stopSendTimer();
    if (protocol_.wrongReplyStops)
        end(CloneOutcome::Failed);
    else
        askRetry();
}

void RadioExchange::askRetry() {
    // Held while the question is open: it may run a nested event loop, and nothing that
    // arrives meanwhile may be taken as a reply or send a request.
    state_ = State::Held;
    host_.stopTimeout();
    host_.stopSendTimer();
    const RetryAnswer answer = host_.askRetry();
    if (state_ == State::Ended) // the host cancelled meanwhile
        return;
    if (answer == RetryAnswer::Cancel) {
        end(CloneOutcome::Cancelled);
        return;
    }
    // Again from the handshake; rows already read keep their new values.
    progress_ = 0;
    host_.progress(progress_, progressMaximum());
    if (state_ == State::Ended)
        return;
    if (!host_.openIfClosed()) {
        end(CloneOutcome::LinkFailed);
        return;
    }
    host_.flush();
    position_ = kHandshake;
    requestSent_ = false;
    dataDue_ = false;
    replyPending_ = false;
    state_ = State::Running;
    host_.startSendTimer(kSendTickMs);
}

void RadioExchange::complete() {
    if (reading() && protocol_.keepBandEdges) {
        radioBand_ = deriveBandLimits(image_);
        const auto lower = bandEdgeBytes(protocol_.keepBandEdges->lower);
        const auto upper = bandEdgeBytes(protocol_.keepBandEdges->upper);
        image_.write(ident::kBandEdges + 0, lower[0]); // the copies at 0x990 and 0xFDC stay
        image_.write(ident::kBandEdges + 1, lower[1]);
        image_.write(ident::kBandEdges + 2, upper[0]);
        image_.write(ident::kBandEdges + 3, upper[1]);
    }
    end(CloneOutcome::Completed);
}

void RadioExchange::advanceProgress() {
    ++progress_;
    host_.progress(progress_, progressMaximum());
}

void RadioExchange::end(CloneOutcome outcome) {
    host_.stopSendTimer();
    host_.stopTimeout();
    state_ = State::Ended;
    outcome_ = outcome;
    host_.close();
    host_.finished(outcome); // last: the host may destroy this exchange here
}

} // namespace orvel
