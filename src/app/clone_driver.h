// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a radio exchange on a radio transport with the timers of a clock (real ones in the
// program, virtual ones in tests), on the thread of its event loop and without ever blocking it:
// a clone read or write of the whole memory, or a tuning read or write (any ExchangeProtocol).
//
// What arrives from the radio is buffered: a reply may come split over several reads or
// joined with a stray byte, and the exchange is told of it once at least as many bytes as it
// expects are waiting, and takes exactly that many.
//
// A read fills the driver's own copy of the image; the caller adopts result() only when the
// exchange completed, so a cancelled or failed read leaves the caller's image as it was. A
// write sends the image the driver was given (a copy taken at construction).
//
// The radio going silent, answering wrongly or the link breaking all lead to the retry
// question, which the driver hands to the retry policy: the window asks the user, the command
// line retries a few times. Retry starts the dialogue again at the handshake, reopening a port
// that was lost; when it cannot be reopened the exchange ends at once, with linkFailed().
// A dialogue in which no step completes for kNoProgressLimitMs is stuck, whatever arrives
// meanwhile (a line that carries only noise keeps the handshake waiting for ever): it goes to
// the retry question too, with the problem NoProgress.
//
// When the transport has a link log, the dialogue goes into it as it happens: each request
// and reply as its bytes, the problems, the retry questions and their answers, the end.
//
// The timers come from the clock, named after the radio's own: "tmrSend" paces the requests,
// "tmrOvertime" is the 500 ms wait for a reply, "tmrReplyDelay" the pause before a reply is
// read, "tmrEndPause" the pause after the End, "tmrNoProgress" the limit above.

#include "clock.h"
#include "link_log_file.h"
#include "radio_transport.h"
#include "radiolink/clone_exchange.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace orvel {

class CloneDriver : public QObject {
    Q_OBJECT
  public:
    using RetryPolicy = std::function<RetryAnswer()>;
    // The longest a dialogue may go without completing a step (a request went out because
    // the previous one was answered, or the dialogue started again).
    static constexpr int kNoProgressLimitMs = 10'000;

    // What stopped the current attempt, as far as the driver can tell.
    enum class LinkProblem {
        None,
        NoReply,         // nothing arrived after the last request
        IncompleteReply, // fewer bytes arrived than the request asks for
        WrongReply,      // a reply arrived that the dialogue does not accept
        LinkLost,        // the transport reported the link gone (cable pulled, device away)
        CannotOpen,      // the port could not be opened (or reopened for a retry)
        NoProgress,      // no step completed within kNoProgressLimitMs (noise on the line?)
    };

    // The transport must outlive the driver. It may be open already; the driver closes it when
    // the exchange ends.
    // The clock too.
    CloneDriver(CloneDirection direction, const MemoryImage& image, RadioTransport& transport,
                Clock& clock, QObject* parent = nullptr);
    // Runs the dialogue that protocol describes (a tuning read, say) on the driver's copy of
    // image.
    CloneDriver(ExchangeProtocol protocol, const MemoryImage& image, RadioTransport& transport,
                Clock& clock, QObject* parent = nullptr);
    ~CloneDriver() override;

    // Called at "Check Connection. Retry or Cancel?"; without a policy the answer is Cancel.
    void setRetryPolicy(RetryPolicy policy) { retryPolicy_ = std::move(policy); }

    // Opens the transport when it is closed, empties it and starts the dialogue. False when
    // the transport cannot be opened: linkError() says why, and finished() is not emitted.
    bool start();

    // Ends a running exchange at once, as Cancel at the retry question would (no End is sent),
    // and closes the transport; finished(Cancelled) follows.
    void cancel();

    // Runs question (a message box, say) with the dialogue held: no request goes out, no reply
    // is taken and no timer runs out meanwhile. Afterwards the wait for the reply due starts
    // afresh, so the radio's answer that came meanwhile is taken. question may cancel().
    void holdWhile(const std::function<void()>& question);

    bool isRunning() const { return running_; }
    // Running until finished() has been emitted.
    CloneOutcome outcome() const { return outcome_; }
    // The port could not be opened: by start() (which then returned false), or for a retry
    // (the exchange then ended LinkFailed). linkError() holds the reason, worded for the user.
    bool linkFailed() const { return !linkError_.isEmpty(); }
    QString linkError() const { return linkError_; }
    LinkProblem lastProblem() const { return lastProblem_; }
    // The last problem in words for a message: "no reply from the radio".
    QString lastProblemText() const;
    // How often the dialogue has started: 1, and one more for every retry.
    int attempts() const { return attempts_; }
    int progressMaximum() const { return exchange_->progressMaximum(); }
    // The exchange being run, for what only some protocols tell (the tuning read's band).
    const RadioExchange& exchange() const { return *exchange_; }

    // Read: the image as read so far (all of the radio's memory once Completed). Write: the
    // image being sent.
    const MemoryImage& result() const { return image_; }

  signals:
    void progress(int value, int maximum);
    // A write found that the radio is another model ("Model type is wrong!"). The dialogue is
    // held while the listeners run, as during the retry question.
    void modelMismatched();
    // Emitted from a timer of its own (0 ms) after the exchange has let go of everything.
    void finished(orvel::CloneOutcome outcome);

  private:
    // The exchange's Host: forwards to the driver (whose signals share the Host's names).
    class Host;
    friend class Host;

    void hostSend(std::span<const Byte> bytes);
    void hostExpect(int n);
    std::vector<Byte> hostReadAvailable(int n);
    void hostFlush();
    bool hostOpenIfClosed();
    void hostClose();
    void hostStartTimeout(int ms);
    void hostStartReplyDelay(int ms);
    RetryAnswer hostAskRetry();
    void hostReportModelMismatch();
    void hostFinished(CloneOutcome outcome);

    template <typename Event> void run(const Event& event);
    void onReadyRead();
    void onTimeout();
    void onReplyDelayElapsed();
    void onNoProgressLimit();
    bool deliverNow();
    void onLinkLost(const QString& reason);
    void scheduleDelivery();
    void deliver();
    void end(CloneOutcome outcome);
    void noteProblem();
    void logEvent(const QString& text);

    RadioTransport& transport_;
    Clock& clock_;
    std::unique_ptr<LinkLogRecorder> linkLog_; // while the exchange runs
    MemoryImage image_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<RadioExchange> exchange_;
    RetryPolicy retryPolicy_;

    std::unique_ptr<ClockTimer> sendTimer_;
    std::unique_ptr<ClockTimer> timeoutTimer_;
    std::unique_ptr<ClockTimer> replyDelayTimer_;
    std::unique_ptr<ClockTimer> endPauseTimer_;
    std::unique_ptr<ClockTimer> noProgressTimer_;
    std::unique_ptr<ClockTimer> deliveryTimer_; // 0 ms: a look at what arrived, from the loop
    std::unique_ptr<ClockTimer> finishedTimer_; // 0 ms: emits finished()

    QByteArray received_;     // what arrived and the exchange has not taken yet
    int expected_ = 0;        // the reply length the exchange waits for
    bool armed_ = false;      // something changed since the last delivery: worth looking again
    bool inDelivery_ = false; // between dataReceived and the end of replyDelayElapsed
    bool replyDelayStarted_ = false;
    bool inPrompt_ = false;      // the retry policy or the mismatch listeners have the floor
    bool stalled_ = false;       // the retry question comes from the no-progress limit
    bool stallDue_ = false;      // the limit passed while a reply was being handled
    bool held_ = false;          // holdWhile runs its question
    bool replyDelayDue_ = false; // the reply delay ran out while held

    qint64 receivedSinceSend_ = 0;
    bool linkLostInAttempt_ = false;
    QString linkLostReason_;

    bool running_ = false;
    CloneOutcome outcome_ = CloneOutcome::Running;
    QString linkError_;
    LinkProblem lastProblem_ = LinkProblem::None;
    int attempts_ = 0;
};

} // namespace orvel
