// SPDX-License-Identifier: GPL-3.0-or-later
#include "clone_driver.h"

#include "text/string_table.h"

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

// Far more than any reply (21 bytes). A radio that floods the line with garbage keeps only
// the newest bytes, like a receive buffer that overflows.
constexpr qsizetype kReceiveBufferSize = 1024;

const char* outcomeWord(CloneOutcome outcome) {
    switch (outcome) {
    case CloneOutcome::Running:
        break;
    case CloneOutcome::Completed:
        return "completed";
    case CloneOutcome::Refused:
        return "refused";
    case CloneOutcome::Cancelled:
        return "cancelled";
    case CloneOutcome::Failed:
        return "failed";
    case CloneOutcome::LinkFailed:
        return "link failed";
    }
    return "running";
}

// A message as the log gives it: in English, whatever the window's language.
std::string englishText(Text id) {
    return std::string(findText(Language::English, id));
}

} // namespace

class CloneDriver::Host final : public RadioExchange::Host {
  public:
    explicit Host(CloneDriver& driver) : d_(driver) {}

    void send(std::span<const Byte> bytes) override { d_.hostSend(bytes); }
    void expect(int n) override { d_.hostExpect(n); }
    std::vector<Byte> readAvailable(int n) override { return d_.hostReadAvailable(n); }
    void flush() override { d_.hostFlush(); }
    bool openIfClosed() override { return d_.hostOpenIfClosed(); }
    void close() override { d_.hostClose(); }
    void startSendTimer(int intervalMs) override { d_.sendTimer_->start(intervalMs); }
    void stopSendTimer() override { d_.sendTimer_->stop(); }
    void startTimeout(int ms) override { d_.hostStartTimeout(ms); }
    void stopTimeout() override { d_.timeoutTimer_->stop(); }
    void startReplyDelay(int ms) override { d_.hostStartReplyDelay(ms); }
    void startEndPause(int ms) override { d_.endPauseTimer_->start(ms); }
    void progress(int value, int maximum) override { emit d_.progress(value, maximum); }
    RetryAnswer askRetry() override { return d_.hostAskRetry(); }
    void reportModelMismatch() override { d_.hostReportModelMismatch(); }
    void finished(CloneOutcome outcome) override { d_.hostFinished(outcome); }

  private:
    CloneDriver& d_;
};

CloneDriver::CloneDriver(CloneDirection direction, const MemoryImage& image,
                         RadioTransport& transport, Clock& clock, QObject* parent)
    : CloneDriver(cloneProtocol(direction), image, transport, clock, parent) {}

CloneDriver::CloneDriver(ExchangeProtocol protocol, const MemoryImage& image,
                         RadioTransport& transport, Clock& clock, QObject* parent)
    : QObject(parent), transport_(transport), clock_(clock), image_(image),
      host_(std::make_unique<Host>(*this)),
      exchange_(std::make_unique<RadioExchange>(std::move(protocol), image_, *host_)) {
    using Firing = Clock::Firing;
    sendTimer_ = clock.makeTimer(QStringLiteral("tmrSend"), Firing::Repeating, [this] {
        if (!inPrompt_ && !held_)
            run([this] { exchange_->sendTick(); });
    });
    timeoutTimer_ =
        clock.makeTimer(QStringLiteral("tmrOvertime"), Firing::Once, [this] { onTimeout(); });
    replyDelayTimer_ = clock.makeTimer(QStringLiteral("tmrReplyDelay"), Firing::Once,
                                       [this] { onReplyDelayElapsed(); });
    endPauseTimer_ = clock.makeTimer(QStringLiteral("tmrEndPause"), Firing::Once,
                                     [this] { run([this] { exchange_->endPauseElapsed(); }); });
    noProgressTimer_ = clock.makeTimer(QStringLiteral("tmrNoProgress"), Firing::Once,
                                       [this] { onNoProgressLimit(); });
    deliveryTimer_ =
        clock.makeTimer(QStringLiteral("delivery"), Firing::Once, [this] { deliver(); });
    finishedTimer_ = clock.makeTimer(QStringLiteral("finished"), Firing::Once,
                                     [this] { emit finished(outcome_); });
    connect(&transport_, &RadioTransport::readyRead, this, &CloneDriver::onReadyRead);
    connect(&transport_, &RadioTransport::linkLost, this, &CloneDriver::onLinkLost);
}

CloneDriver::~CloneDriver() {
    if (running_ && transport_.isOpen())
        transport_.close();
}

bool CloneDriver::start() {
    if (running_ || outcome_ != CloneOutcome::Running)
        return false;
    if (transport_.linkLog()) {
        linkLog_ = std::make_unique<LinkLogRecorder>(transport_.linkLog(), clock_);
        linkLog_->begin(exchange_->protocol().name + " on " +
                        transport_.description().toStdString());
    }
    if (!transport_.isOpen()) {
        QString error;
        if (!transport_.open(&error)) {
            linkError_ = error.isEmpty() ? QStringLiteral("the port cannot be opened") : error;
            lastProblem_ = LinkProblem::CannotOpen;
            logEvent(lastProblemText());
            if (linkLog_)
                linkLog_->end(outcomeWord(CloneOutcome::LinkFailed));
            linkLog_.reset();
            return false;
        }
    }
    hostFlush();
    running_ = true;
    attempts_ = 1;
    noProgressTimer_->start(kNoProgressLimitMs);
    run([this] { exchange_->start(); });
    return true;
}

void CloneDriver::cancel() {
    run([this] { exchange_->cancel(); }); // the exchange knows it has ended, then the driver
    end(CloneOutcome::Cancelled);
}

void CloneDriver::holdWhile(const std::function<void()>& question) {
    if (!running_ || held_) {
        question();
        return;
    }
    const bool waitingForReply = timeoutTimer_->isActive();
    timeoutTimer_->stop();
    noProgressTimer_->stop();
    held_ = true;
    question();
    held_ = false;
    if (!running_)
        return;
    noProgressTimer_->start(kNoProgressLimitMs);
    if (waitingForReply)
        timeoutTimer_->start(RadioExchange::kTimeoutMs);
    if (std::exchange(replyDelayDue_, false))
        onReplyDelayElapsed();
    scheduleDelivery();
}

QString CloneDriver::lastProblemText() const {
    switch (lastProblem_) {
    case LinkProblem::None:
        return {};
    case LinkProblem::NoReply:
        return QStringLiteral("no reply from the radio");
    case LinkProblem::IncompleteReply:
        return QStringLiteral("an incomplete reply from the radio");
    case LinkProblem::WrongReply:
        return QStringLiteral("a wrong reply from the radio");
    case LinkProblem::LinkLost:
        return linkLostReason_.isEmpty()
                   ? QStringLiteral("the link to the radio was lost")
                   : QStringLiteral("the link to the radio was lost (%1)").arg(linkLostReason_);
    case LinkProblem::CannotOpen:
        return QStringLiteral("the port cannot be opened: %1").arg(linkError_);
    case LinkProblem::NoProgress:
        return QStringLiteral("the radio did not take part in the dialogue for %1 seconds "
                              "(noise on the line?)")
            .arg(kNoProgressLimitMs / 1000);
    }
    return {};
}

// Every event goes through here: none reaches an exchange that has ended.
template <typename Event> void CloneDriver::run(const Event& event) {
    if (running_)
        event();
}

void CloneDriver::hostSend(std::span<const Byte> bytes) {
    // A request goes out only when the previous one was answered or the dialogue starts over.
    noProgressTimer_->start(kNoProgressLimitMs);
    receivedSinceSend_ = 0;
    if (linkLog_)
        linkLog_->sent(bytes);
    transport_.write(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(bytes.size())));
}

void CloneDriver::hostExpect(int n) {
    expected_ = n;
    armed_ = true;
    scheduleDelivery();
}

std::vector<Byte> CloneDriver::hostReadAvailable(int n) {
    const qsizetype count = std::clamp<qsizetype>(n, 0, received_.size());
    std::vector<Byte> bytes(received_.begin(), received_.begin() + count);
    received_.remove(0, count);
    if (count > 0)
        armed_ = true;
    if (count > 0 && linkLog_)
        linkLog_->replyTaken();
    return bytes;
}

void CloneDriver::hostFlush() {
    transport_.flush();
    received_.clear();
    receivedSinceSend_ = 0;
}

bool CloneDriver::hostOpenIfClosed() {
    if (transport_.isOpen())
        return true;
    QString error;
    if (transport_.open(&error))
        return true;
    linkError_ = error.isEmpty() ? QStringLiteral("the port cannot be opened") : error;
    lastProblem_ = LinkProblem::CannotOpen;
    logEvent(lastProblemText());
    return false;
}

void CloneDriver::hostClose() {
    if (transport_.isOpen())
        transport_.close();
}

void CloneDriver::hostStartTimeout(int ms) {
    timeoutTimer_->start(ms);
    armed_ = true;
    scheduleDelivery();
}

void CloneDriver::hostStartReplyDelay(int ms) {
    replyDelayStarted_ = true;
    replyDelayTimer_->start(ms);
}

RetryAnswer CloneDriver::hostAskRetry() {
    noteProblem();
    noProgressTimer_->stop(); // the next request starts it again
    logEvent(lastProblemText());

    RetryAnswer answer = RetryAnswer::Cancel;
    if (retryPolicy_) {
        inPrompt_ = true;
        answer = retryPolicy_();
        inPrompt_ = false;
    }
    if (linkLog_)
        linkLog_->question(englishText(Text::CheckConnection),
                           answer == RetryAnswer::Retry ? "Retry" : "Cancel");
    if (answer == RetryAnswer::Retry) {
        ++attempts_;
        linkLostInAttempt_ = false;
        expected_ = 0;
    }
    return answer;
}

void CloneDriver::noteProblem() {
    if (stalled_)
        lastProblem_ = LinkProblem::NoProgress;
    else if (linkLostInAttempt_)
        lastProblem_ = LinkProblem::LinkLost;
    else if (receivedSinceSend_ == 0)
        lastProblem_ = LinkProblem::NoReply;
    else if (receivedSinceSend_ < expected_)
        lastProblem_ = LinkProblem::IncompleteReply;
    else
        lastProblem_ = LinkProblem::WrongReply;
}

void CloneDriver::logEvent(const QString& text) {
    if (linkLog_)
        linkLog_->event(text.toStdString());
}

void CloneDriver::hostReportModelMismatch() {
    if (linkLog_)
        linkLog_->event(englishText(Text::ModelTypeIsWrong));
    inPrompt_ = true;
    emit modelMismatched();
    inPrompt_ = false;
}

void CloneDriver::hostFinished(CloneOutcome outcome) {
    if (outcome == CloneOutcome::Failed) {
        noteProblem(); // stopped without the retry question
        logEvent(lastProblemText());
    }
    end(outcome);
}

void CloneDriver::end(CloneOutcome outcome) {
    if (!running_)
        return;
    running_ = false;
    for (const auto& timer : {sendTimer_.get(), timeoutTimer_.get(), replyDelayTimer_.get(),
                              endPauseTimer_.get(), noProgressTimer_.get(), deliveryTimer_.get()})
        timer->stop();
    if (transport_.isOpen())
        transport_.close();
    outcome_ = outcome;
    if (linkLog_)
        linkLog_->end(outcomeWord(outcome));
    linkLog_.reset();
    // Whoever listens may end the driver's life; let the exchange's call return first.
    finishedTimer_->start(0);
}

void CloneDriver::onReadyRead() {
    // Once ended, what arrives is for the next exchange on the same transport (a read-back
    // after a write): it is left there.
    if (!running_)
        return;
    const QByteArray bytes = transport_.read(transport_.bytesAvailable());
    if (bytes.isEmpty())
        return;
    if (linkLog_)
        linkLog_->received(bytes);
    received_.append(bytes);
    if (received_.size() > kReceiveBufferSize)
        received_.remove(0, received_.size() - kReceiveBufferSize);
    receivedSinceSend_ += bytes.size();
    armed_ = true;
    scheduleDelivery();
}

void CloneDriver::onTimeout() {
    // A reply that came in time may still wait unannounced when the process was held up (a
    // busy machine, a suspend): the expired timer then runs before the receive event. The
    // reply is taken before the wait counts as silence.
    transport_.pollIncoming();
    onReadyRead();
    if (deliverNow())
        return;
    run([this] { exchange_->timeout(); });
    // A reply that the exchange waits for again may already be here.
    scheduleDelivery();
}

void CloneDriver::onReplyDelayElapsed() {
    if (held_) {
        replyDelayDue_ = true;
        return;
    }
    run([this] { exchange_->replyDelayElapsed(); });
    inDelivery_ = false;
    if (std::exchange(stallDue_, false))
        onNoProgressLimit();
    scheduleDelivery();
}

void CloneDriver::onNoProgressLimit() {
    if (!running_ || inPrompt_ || held_)
        return;
    if (inDelivery_) { // the reply being handled may complete the step
        stallDue_ = true;
        return;
    }
    // The exchange passes over a timeout when it waits for no reply: a step has just
    // completed, and its next request starts the limit again.
    stalled_ = true;
    run([this] { exchange_->timeout(); });
    stalled_ = false;
}

void CloneDriver::onLinkLost(const QString& reason) {
    if (!running_)
        return;
    // Like silence: the exchange's timeout leads to the retry question.
    linkLostInAttempt_ = true;
    linkLostReason_ = reason;
    logEvent(reason.isEmpty() ? QStringLiteral("the link to the radio was lost")
                              : QStringLiteral("the link to the radio was lost (%1)").arg(reason));
}

void CloneDriver::scheduleDelivery() {
    if (deliveryTimer_->isActive() || !armed_ || !running_)
        return;
    // Never into the exchange from inside one of its own calls.
    deliveryTimer_->start(0);
}

// The receive event: once the exchange waits for a reply (its timeout runs) and at least as
// many bytes as it expects are here. After each delivery the rest stays for the next look.
void CloneDriver::deliver() {
    if (timeoutTimer_->isActive())
        deliverNow();
}

// True when the exchange took the waiting reply.
bool CloneDriver::deliverNow() {
    if (!running_ || inPrompt_ || held_ || inDelivery_ || !armed_ || expected_ <= 0 ||
        received_.size() < expected_)
        return false;
    armed_ = false;
    inDelivery_ = true;
    replyDelayStarted_ = false;
    run([this] { exchange_->dataReceived(); });
    // An event the exchange ignores (after a wrong reply) starts no reply delay.
    if (!replyDelayStarted_)
        inDelivery_ = false;
    return replyDelayStarted_;
}

} // namespace orvel
