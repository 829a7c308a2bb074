// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transport whose far end is the simulated radio's engine, with the habits of real lines:
// replies delivered in pieces, a stray byte joined to a reply, the link going away, a port
// that cannot be opened again, replies that arrive unannounced, noise.

#include "clock.h"
#include "radio_engine.h"
#include "radio_transport.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace orvel::testing_support {

class FakeRadioTransport : public RadioTransport {
  public:
    radiosim::RadioEngine engine;

    // Replies reach the host in pieces of these sizes, taken in turn, each announced by its
    // own readyRead from a later turn of the event loop. Empty: each reply whole.
    std::vector<int> pieceSizes;
    // The handshake's acknowledgement comes with a stray byte ahead of it, in one piece.
    bool strayJoinedToHandshakeAck = false;
    // At this write (counted from 1 over the transport's life) the device goes away: nothing
    // reaches the radio, the transport closes and reports linkLost.
    std::optional<int> loseLinkAtWrite;
    // Replies arrive but are not announced: they wait, as in a serial port whose receive event
    // has not been handled yet, until pollIncoming().
    bool holdReplies = false;
    // open() fails with openError from then on.
    bool refuseOpen = false;
    QString openError = QStringLiteral("There is no serial port /dev/ttyFAKE.");

    int opens = 0;
    int writes = 0;

    // Replies come when the timers of clock say so.
    explicit FakeRadioTransport(Clock& clock)
        : deliverTimer_(clock.makeTimer(QStringLiteral("radioReply"), Clock::Firing::Once,
                                        [this] { deliverDue(); })) {}

    bool open(QString* error) override {
        if (refuseOpen) {
            if (error)
                *error = openError;
            return false;
        }
        open_ = true;
        ++opens;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void flush() override {
        inbox_.clear();
        held_.clear();
    }
    qint64 bytesAvailable() const override { return inbox_.size(); }
    QByteArray read(qint64 maxBytes) override {
        const QByteArray taken = inbox_.left(maxBytes);
        inbox_.remove(0, taken.size());
        return taken;
    }
    QString description() const override { return QStringLiteral("fake radio"); }
    void pollIncoming() override {
        if (held_.isEmpty())
            return;
        inbox_.append(held_);
        held_.clear();
        emit readyRead();
    }

    // Bytes that arrived unannounced (holdReplies).
    qsizetype heldBytes() const { return held_.size(); }
    // Bytes from nowhere, announced at once.
    void sendNoise(const QByteArray& bytes) {
        inbox_.append(bytes);
        emit readyRead();
    }

    void write(const QByteArray& bytes) override {
        if (!open_)
            return;
        ++writes;
        if (loseLinkAtWrite && writes == *loseLinkAtWrite) {
            open_ = false;
            pending_.clear();
            emit linkLost(QStringLiteral("the device was removed"));
            return;
        }
        const bool handshake = bytes == QByteArrayLiteral("PROGRAM");
        const radiosim::FeedResult result =
            engine.feed(std::span(reinterpret_cast<const Byte*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())));
        for (const radiosim::Reply& reply : result.replies) {
            QByteArray data(reinterpret_cast<const char*>(reply.bytes.data()),
                            static_cast<qsizetype>(reply.bytes.size()));
            if (handshake && strayJoinedToHandshakeAck && data == QByteArray(1, '\x06'))
                data.prepend('\0');
            queuePieces(data, static_cast<int>(reply.delay.count() / 1000));
        }
        scheduleNext();
    }

  private:
    struct Piece {
        int afterMs; // after the piece before it
        QByteArray bytes;
    };

    void queuePieces(const QByteArray& data, int afterMs) {
        qsizetype at = 0;
        while (at < data.size()) {
            qsizetype size = data.size() - at;
            if (!pieceSizes.empty())
                size = std::min<qsizetype>(size, pieceSizes[nextPiece_++ % pieceSizes.size()]);
            pending_.push_back({at == 0 ? afterMs : 0, data.mid(at, size)});
            at += size;
        }
    }

    void scheduleNext() {
        if (pending_.empty() || deliverTimer_->isActive())
            return;
        deliverTimer_->start(pending_.front().afterMs);
    }

    // One piece per timer, so that each is read on its own. A closed port
    // receives nothing.
    void deliverDue() {
        if (!pending_.empty()) {
            const QByteArray bytes = pending_.front().bytes;
            pending_.pop_front();
            if (open_ && holdReplies) {
                held_.append(bytes);
            } else if (open_) {
                inbox_.append(bytes);
                emit readyRead();
            }
        }
        scheduleNext();
    }

    bool open_ = false;
    QByteArray inbox_;
    QByteArray held_;
    std::deque<Piece> pending_;
    std::size_t nextPiece_ = 0;
    std::unique_ptr<ClockTimer> deliverTimer_;
};

} // namespace orvel::testing_support
