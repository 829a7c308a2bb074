// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_engine.h"

#include "image/band.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>

namespace orvel::radiosim {

namespace {

// Two uppercase hex digits, so 0x0A prints as "0A".
std::string hexByte(Byte b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// Four uppercase hex digits, so 0x810 prints as "0810".
std::string hexAddress(int address) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", address);
    return text;
}

// Sum of the bytes modulo 256: 0xFF and 0x02 give 0x01.
Byte checksum(std::span<const Byte> data) {
    return static_cast<Byte>(std::accumulate(data.begin(), data.end(), 0u) & 0xFF);
}

// Big-endian address taken from request bytes 1 and 2, so 0x08 and 0x10 give 0x0810. Callers pass
// only complete block requests, which hold at least these bytes.
int blockAddressOf(const std::vector<Byte>& request) {
    return (request[1] << 8) | request[2];
}

// Accepts only the expected length byte and a block that ends inside the image. The address is not
// required to start on a block boundary.
bool blockHeaderValid(const std::vector<Byte>& request) {
    return request[3] == kBlockLength &&
           blockAddressOf(request) + kBlockSize <= static_cast<int>(kImageSize);
}

} // namespace

// Builds one log line: the message number, or "-" when it is 0 or less, then the kind, any bad
// status and any applied fault, for example "5 W 0810 bad-checksum".
std::string LoggedRequest::text() const {
    std::string line = number > 0 ? std::to_string(number) : std::string("-");
    switch (kind) {
    case RequestKind::Handshake:
        line += " PROGRAM";
        break;
    case RequestKind::IdentityRequest:
        line += " IDENT";
        break;
    case RequestKind::Acknowledge:
        line += " ACK";
        break;
    case RequestKind::ReadBlock:
        line += " R " + hexAddress(address);
        break;
    case RequestKind::WriteBlock:
        line += " W " + hexAddress(address);
        break;
    case RequestKind::End:
        line += " E";
        break;
    case RequestKind::Ignored:
        line += " ignored";
        for (const Byte b : bytes)
            line += " " + hexByte(b);
        // Only the first bytes of a run are stored; when more were ignored, the total is appended,
        // as in "- ignored 01 02 ... (40 bytes)".
        if (ignoredCount > bytes.size())
            line += " ... (" + std::to_string(ignoredCount) + " bytes)";
        break;
    }
    switch (status) {
    case RequestStatus::Done:
        break;
    case RequestStatus::BadChecksum:
        line += " bad-checksum";
        break;
    case RequestStatus::Malformed:
        line += " malformed";
        break;
    case RequestStatus::NotCarriedOut:
        break; // only at a hang-up, which the fault names
    }
    switch (fault) {
    case AppliedFault::None:
        break;
    case AppliedFault::Silent:
        line += " silent";
        break;
    case AppliedFault::Dropped:
        line += " dropped";
        break;
    case AppliedFault::Corrupted:
        line += " corrupted";
        break;
    case AppliedFault::Shortened:
        line += " short";
        break;
    case AppliedFault::HungUp:
        line += " hang-up";
        break;
    }
    return line;
}

RadioEngine::RadioEngine(MemoryImage memory) : memory_(std::move(memory)) {}

// Builds an erased image holding only the model name, the VHF variant, band index 0 and band edges
// of 134-176 MHz. identity() then gives a plausible answer even without an image file.
MemoryImage RadioEngine::defaultMemory() {
    MemoryImage memory; // erased
    for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
        memory.write(ident::kModelName + static_cast<Address>(i), ident::kModelNameBytes[i]);
    memory.write(ident::kModelVariant, ident::kVariantVhf);
    memory.write(ident::kBandIndex, 0x00);
    writeBandEdges(memory, BandLimits{134, 176});
    return memory;
}

// The --identity override wins if set. Otherwise the first kIdentityLength bytes are read from the
// model name in memory, and kIdentityTail is placed at index kIdentityLength.
Identity RadioEngine::identity() const {
    if (identity_)
        return *identity_;
    Identity identity{};
    for (int i = 0; i < ident::kIdentityLength; ++i)
        identity[static_cast<std::size_t>(i)] = memory_.read(ident::kModelName + i);
    identity[ident::kIdentityLength] = kIdentityTail;
    return identity;
}

void RadioEngine::setIdentity(const Identity& identity) {
    identity_ = identity;
}

void RadioEngine::useMemoryIdentity() {
    identity_.reset();
}

// Once the radio has hung up, the rest of this input and all later input is dropped without being
// logged.
FeedResult RadioEngine::feed(std::span<const Byte> bytes) {
    FeedResult result;
    for (const Byte b : bytes) {
        if (hungUp_)
            break; // switched off: hears nothing more
        acceptByte(b, result);
    }
    return result;
}

void RadioEngine::ignore(std::span<const Byte> bytes) {
    if (bytes.empty())
        return;
    // Consecutive noise joins a single Ignored entry, and a new entry starts only after some other
    // logged message.
    if (log_.empty() || log_.back().kind != RequestKind::Ignored) {
        LoggedRequest entry;
        entry.kind = RequestKind::Ignored;
        log_.push_back(std::move(entry));
    }
    LoggedRequest& run = log_.back();
    // At most kIgnoredBytesKept bytes are stored per run, while ignoredCount counts them all. When
    // a run already holds kIgnoredBytesKept bytes, kept is 0 and only the count grows.
    const std::size_t kept =
        std::min(bytes.size(), kIgnoredBytesKept - std::min(kIgnoredBytesKept, run.bytes.size()));
    run.bytes.insert(run.bytes.end(), bytes.begin(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    run.ignoredCount += bytes.size();
}

std::vector<LoggedRequest> RadioEngine::takeLogged(bool all) {
    // Hands over entries from the front and erases them, so each entry is reported once. The
    // trailing Ignored run stays behind unless all is true.
    std::size_t final = log_.size();
    // A run of ignored bytes at the end may still grow.
    if (!all && final > 0 && log_.back().kind == RequestKind::Ignored)
        --final;
    std::vector<LoggedRequest> taken(log_.begin(),
                                     log_.begin() + static_cast<std::ptrdiff_t>(final));
    forgetRequests(final);
    return taken;
}

void RadioEngine::forgetRequests(std::size_t count) {
    log_.erase(log_.begin(),
               log_.begin() + static_cast<std::ptrdiff_t>(std::min(count, log_.size())));
}

// Processes one byte at a time. collecting_ records whether a handshake or a block request is
// partly received in partial_; otherwise the byte may start a new message.
void RadioEngine::acceptByte(Byte b, FeedResult& result) {
    switch (collecting_) {
    case Collecting::Handshake:
        // partial_.size() is the index of the next expected handshake byte. It stays below
        // kHandshake.size() here, because a complete match is handled at once.
        if (b == kHandshake[partial_.size()]) {
            partial_.push_back(b);
            if (partial_.size() == kHandshake.size()) {
                collecting_ = Collecting::Nothing;
                handleMessage(RequestKind::Handshake, std::exchange(partial_, {}), result);
            }
            return;
        }
        // Not a handshake after all: what came so far is noise, and this byte starts afresh.
        ignore(partial_);
        partial_.clear();
        collecting_ = Collecting::Nothing;
        // The byte is fed again with nothing being collected, so it can start a new message,
        // including a fresh handshake.
        acceptByte(b, result);
        return;
    case Collecting::Block: {
        partial_.push_back(b);
        // The first byte decides which size the request has to reach: the read request size or the
        // write request size.
        const std::size_t size =
            partial_.front() == kReadBlock ? kReadRequestSize : kWriteRequestSize;
        if (partial_.size() == size) {
            collecting_ = Collecting::Nothing;
            const RequestKind kind =
                partial_.front() == kReadBlock ? RequestKind::ReadBlock : RequestKind::WriteBlock;
            handleMessage(kind, std::exchange(partial_, {}), result);
        }
        return;
    }
    case Collecting::Nothing:
        break;
    }

    // The handshake's first byte is checked before the session, so a handshake is recognised in or
    // out of a session. That byte therefore never begins any other message.
    if (b == kHandshake.front()) {
        collecting_ = Collecting::Handshake;
        partial_.assign(1, b);
        return;
    }
    // Outside a session, every byte that does not start a handshake is logged as noise.
    if (!inSession_) {
        const Byte noise[] = {b};
        ignore(noise);
        return;
    }
    switch (b) {
    case kIdentityRequest:
        handleMessage(RequestKind::IdentityRequest, {b}, result);
        return;
    case kAck:
        handleMessage(RequestKind::Acknowledge, {b}, result);
        return;
    case kEnd:
        handleMessage(RequestKind::End, {b}, result);
        return;
    case kReadBlock:
    case kWriteBlock:
        collecting_ = Collecting::Block;
        partial_.assign(1, b);
        return;
    default: {
        const Byte noise[] = {b};
        ignore(noise);
        return;
    }
    }
}

void RadioEngine::handleMessage(RequestKind kind, std::vector<Byte> bytes, FeedResult& result) {
    // A handshake outside a session starts a new one: numbering restarts so the handshake becomes
    // message 1, and no block has yet been stored in it. A handshake within a session keeps
    // counting.
    if (kind == RequestKind::Handshake && !inSession_) {
        inSession_ = true;
        messageCount_ = 0;
        storedThisSession_ = false;
    }
    const std::size_t requestSize = bytes.size();
    LoggedRequest entry;
    entry.kind = kind;
    entry.number = ++messageCount_;
    entry.bytes = std::move(bytes);
    if (kind == RequestKind::ReadBlock || kind == RequestKind::WriteBlock)
        entry.address = blockAddressOf(entry.bytes);

    // At the hang-up message, nothing is carried out or answered and collection is reset. hungUp_
    // then makes feed discard every byte after it.
    if (faults_.hangUpAt && entry.number == *faults_.hangUpAt) {
        hungUp_ = true;
        inSession_ = false;
        collecting_ = Collecting::Nothing;
        partial_.clear();
        entry.status = RequestStatus::NotCarriedOut;
        entry.fault = AppliedFault::HungUp;
        result.hungUp = true;
        log_.push_back(std::move(entry));
        return;
    }

    // carryOut runs before any fault is applied, so a write that gets no reply has still been
    // stored.
    std::vector<Byte> reply = carryOut(entry, result);

    // Once a message numbered silentFrom or later is reached, silenced_ is set and stays set for
    // the later messages handled here.
    if (faults_.silentFrom && entry.number >= *faults_.silentFrom)
        silenced_ = true;
    // Each once-only fault fires at the first message carrying its number, which can come in a
    // later session because numbering restarts. The spent flag is set even when there is no reply
    // to change, so the fault is used up without effect.
    const auto strikes = [&](const std::optional<int>& at, bool& spent) {
        if (!at || *at != entry.number || spent)
            return false;
        spent = true;
        return !reply.empty(); // aimed at a message without reply: spent, no effect
    };
    if (silenced_) {
        if (!reply.empty())
            entry.fault = AppliedFault::Silent;
        reply.clear();
    } else if (strikes(faults_.drop, dropSpent_)) {
        entry.fault = AppliedFault::Dropped;
        reply.clear();
    } else {
        if (strikes(faults_.corrupt, corruptSpent_)) {
            // In a block reply, index 4 is the first data byte, so the header stays intact; any
            // other reply has its first byte inverted.
            const std::size_t examined = reply.size() == kBlockReplySize ? 4 : 0;
            reply[examined] ^= 0xFF;
            entry.fault = AppliedFault::Corrupted;
        }
        if (strikes(faults_.shortReply, shortSpent_)) {
            reply.pop_back();
            entry.fault = AppliedFault::Shortened;
        }
        if (kind == RequestKind::Handshake && faults_.strayBeforeHandshakeAck) {
            // The stray 00 is due after the request's line time. The acknowledgement follows it by
            // kStrayGap plus one byte time, because queue chains each reply onto the one before
            // it.
            result.replies.push_back(Reply{{kStrayByte}, pacedDelay(requestSize + 1)});
            if (!reply.empty())
                result.replies.push_back(Reply{std::move(reply), kStrayGap + pacedDelay(1)});
            log_.push_back(std::move(entry));
            return;
        }
    }
    sendReply(std::move(reply), requestSize, result);
    log_.push_back(std::move(entry));
}

std::chrono::microseconds RadioEngine::pacedDelay(std::size_t lineBytes) const {
    return paced_ ? lineTime(lineBytes) : std::chrono::microseconds{0};
}

// Returns the reply bytes, empty when there is none, and marks entry's status when the request is
// refused. The End case also updates the session state and the completed-session count.
std::vector<Byte> RadioEngine::carryOut(LoggedRequest& entry, FeedResult& result) {
    switch (entry.kind) {
    case RequestKind::Handshake:
    case RequestKind::Acknowledge:
        return {kAck};
    case RequestKind::IdentityRequest: {
        const Identity id = identity();
        return {id.begin(), id.end()};
    }
    case RequestKind::ReadBlock: {
        if (!blockHeaderValid(entry.bytes)) {
            entry.status = RequestStatus::Malformed;
            return {kNak};
        }
        // The read reply echoes the header with kWriteBlock first, then the data and a checksum
        // taken over the data only.
        std::vector<Byte> reply{kWriteBlock, entry.bytes[1], entry.bytes[2], kBlockLength};
        for (int i = 0; i < kBlockSize; ++i)
            reply.push_back(memory_.read(entry.address + i));
        reply.push_back(checksum(std::span(reply).subspan(4, kBlockSize)));
        return reply;
    }
    case RequestKind::WriteBlock: {
        if (!blockHeaderValid(entry.bytes)) {
            entry.status = RequestStatus::Malformed;
            return {kNak};
        }
        const auto data = std::span(entry.bytes).subspan(4, kBlockSize);
        if (checksum(data) != entry.bytes.back()) {
            entry.status = RequestStatus::BadChecksum;
            return {kNak};
        }
        // All the bytes are stored first. For the misstored row, the first byte is then
        // overwritten with its inverse, and the kAck below is sent just the same.
        for (int i = 0; i < kBlockSize; ++i)
            memory_.write(entry.address + i, data[static_cast<std::size_t>(i)]);
        if (faults_.misstoredRow && entry.address == blockAddress(*faults_.misstoredRow))
            memory_.write(entry.address, static_cast<Byte>(data[0] ^ 0xFF));
        storedThisSession_ = true;
        return {kAck};
    }
    case RequestKind::End:
        inSession_ = false;
        // 'E' closes the session without a reply. It counts as a completed write session only if a
        // block was stored since the handshake.
        if (storedThisSession_)
            ++result.writeSessionsCompleted;
        storedThisSession_ = false;
        return {};
    case RequestKind::Ignored:
        break;
    }
    return {};
}

void RadioEngine::sendReply(std::vector<Byte> bytes, std::size_t requestSize, FeedResult& result) {
    if (bytes.empty())
        return;
    // The delay covers the request and reply bytes together on the line, for example a 1-byte
    // request and a 1-byte kAck make 2 bytes.
    const auto delay = pacedDelay(requestSize + bytes.size()); // before bytes is moved from
    result.replies.push_back(Reply{std::move(bytes), delay});
}

} // namespace orvel::radiosim
