// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_write_job.h"

#include "compare/write_verification.h"

namespace orvel {

// Completed, Refused and Failed map straight to a kind. Failed takes the driver's own problem
// text, not the one recorded at the retry question.
ExchangeEnding exchangeEnding(const CloneDriver& driver, const QString& problem, bool stalled) {
    using Kind = ExchangeEnding::Kind;
    ExchangeEnding ending;
    ending.attempts = driver.attempts();
    ending.linkError = driver.linkError();
    ending.problem = problem;
    switch (driver.outcome()) {
    case CloneOutcome::Completed:
        ending.kind = Kind::Completed;
        return ending;
    case CloneOutcome::Refused:
        ending.kind = Kind::WrongModel;
        return ending;
    case CloneOutcome::Failed:
        ending.kind = Kind::NotAccepted;
        ending.problem = driver.lastProblemText();
        return ending;
    case CloneOutcome::Running: // start() could not open the port
        // Still running with no attempt means start() never got the dialogue going. Running after
        // attempts falls through to the checks below.
        if (driver.attempts() == 0) {
            ending.kind = Kind::CannotOpen;
            return ending;
        }
        break;
    case CloneOutcome::Cancelled:
    case CloneOutcome::LinkFailed:
        break;
    }
    // Stalled wins over a lost port, and a lost port wins over giving up. A stalled exchange whose
    // retry could not reopen the port is reported as Stalled.
    ending.kind = stalled ? Kind::Stalled : driver.linkFailed() ? Kind::PortLost : Kind::GaveUp;
    return ending;
}

RadioWriteJob::RadioWriteJob(TransportSource transport, Clock& clock, QObject* parent)
    : QObject(parent), transportSource_(std::move(transport)), clock_(clock) {}

RadioWriteJob::~RadioWriteJob() = default;

// The image is kept for the read-back comparison, and the previous radio's result is cleared.
bool RadioWriteJob::start(const MemoryImage& image) {
    if (isRunning())
        return false;
    image_ = image;
    result_ = RadioWriteResult();
    startExchange(CloneDirection::Write);
    return true;
}

// Does nothing when no exchange is running. Otherwise the driver's own finished signal leads to
// exchangeFinished.
void RadioWriteJob::cancel() {
    if (driver_ && driver_->isRunning())
        driver_->cancel();
}

// Only the write is given the image; the read-back starts from an empty MemoryImage and fills it
// from the radio.
void RadioWriteJob::startExchange(CloneDirection direction) {
    const bool writing = direction == CloneDirection::Write;
    problem_.clear();
    stalled_ = false;
    // The old driver holds a reference to the old transport, so it is destroyed before transport_
    // is replaced and the old transport released.
    driver_.reset();
    transport_ = transportSource_();
    driver_ = std::make_unique<CloneDriver>(direction, writing ? image_ : MemoryImage(),
                                            *transport_, clock_);
    connect(driver_.get(), &CloneDriver::progress, this, &RadioWriteJob::progress);
    connect(driver_.get(), &CloneDriver::finished, this, &RadioWriteJob::exchangeFinished);
    // The problem and stall are recorded when the question is asked, because the driver's own
    // record changes if the retry cannot reopen the port. Without a policy the answer is Cancel.
    driver_->setRetryPolicy([this] {
        problem_ = driver_->lastProblemText();
        stalled_ = driver_->lastProblem() == CloneDriver::LinkProblem::NoProgress;
        return retryPolicy_ ? retryPolicy_(*driver_) : RetryAnswer::Cancel;
    });
    setStage(writing ? Stage::Writing : Stage::ReadingBack);
    // A failed start finishes synchronously, so finished() is emitted before start() returns.
    if (!driver_->start())
        exchangeFinished(); // the port cannot be opened: the radio ends here
}

// After the write, the job stops unless it both completed and verify is on. Otherwise written()
// comes first and then the read-back. The image is compared only against a completed read-back.
void RadioWriteJob::exchangeFinished() {
    const ExchangeEnding ending = exchangeEnding(*driver_, problem_, stalled_);
    if (stage_ == Stage::Writing) {
        result_.identity = driver_->exchange().radioIdentity();
        result_.write = ending;
        if (!ending.completed() || !verify_)
            return finish();
        emit written();
        return startExchange(CloneDirection::Read);
    }
    result_.readBack = ending;
    if (ending.completed())
        result_.differences = verifyWrite(image_, driver_->result());
    finish();
}

// With verify on, written() was already emitted before the read-back, so it is emitted here only
// without verify. A write that failed never emits it.
void RadioWriteJob::finish() {
    if (result_.written() && !verify_)
        emit written();
    setStage(Stage::Finished);
    emit finished();
}

// Re-entering the same stage emits nothing.
void RadioWriteJob::setStage(Stage stage) {
    if (stage_ == stage)
        return;
    stage_ = stage;
    emit stageChanged(stage);
}

} // namespace orvel
