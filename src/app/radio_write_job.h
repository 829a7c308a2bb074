// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One radio written on one port: the image goes into the radio, then (with verify) the radio is
// read back and the rows the write sent are compared with what was sent, and the job says what
// became of the radio. It runs on the event loop with a CloneDriver of its own on the clock it
// is given and never blocks, so that one job per port writes several radios at the same time,
// each at its own pace: orvel-cli's write with several ports, and the window's Write to Several
// Radios. One radio's failure touches no other job.
//
// A job writes one radio after another: start() again once finished() has come. Each exchange
// (the write, the read-back) opens the port afresh through the transport source, so that the
// radio on it may change between radios.
//
// What it tells, as Qt signals:
// - stageChanged: Idle -> Writing (-> ReadingBack) -> Finished, and Writing again at the next
//   start();
// - progress of the exchange running (the write's 238 rows, then the read-back's 256);
// - written: the write completed and the read-back (if any) has not started: the place for the
//   backup of what was sent;
// - finished: result() holds the radio's ending.
//
// At "Check Connection. Retry or Cancel?" the retry policy answers (without one: Cancel), with
// the driver at hand for what went wrong and how often the dialogue has started.

#include "clock.h"
#include "clone_driver.h"
#include "compare/image_compare.h"
#include "image/memory_image.h"
#include "radio_transport.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

// How one exchange ended, with what a message about it needs.
struct ExchangeEnding {
    enum class Kind {
        Completed,
        CannotOpen,  // the port could not be opened at the start: linkError
        WrongModel,  // the radio is another model ("Model type is wrong!")
        NotAccepted, // a wrong reply ended a dialogue that does not retry (tuning)
        Stalled,     // the radio took no part in the dialogue (noise on the line?): problem
        PortLost,    // a retry could not open the port again: problem, then linkError
        GaveUp,      // the retry question was answered Cancel: problem, after attempts
    };
    Kind kind = Kind::Completed;
    QString problem; // what went wrong last, in words ("no reply from the radio")
    QString linkError;
    int attempts = 0; // how often the dialogue started

    bool completed() const { return kind == Kind::Completed; }
};

// How driver's exchange ended, once it has finished. problem and stalled are what the last
// retry question was asked about (the driver's own record moves on when a retry cannot reopen
// the port).
ExchangeEnding exchangeEnding(const CloneDriver& driver, const QString& problem, bool stalled);

// What became of one radio.
struct RadioWriteResult {
    std::vector<Byte> identity; // as the radio sent it in the handshake; empty when it did not
    ExchangeEnding write;
    std::optional<ExchangeEnding> readBack;   // when the write completed and verify was asked
    std::vector<ImageDifference> differences; // what the radio holds otherwise

    bool written() const { return write.completed(); }
    // Read back and found to hold what was sent.
    bool verified() const { return readBack && readBack->completed() && differences.empty(); }
};

class RadioWriteJob : public QObject {
    Q_OBJECT
  public:
    enum class Stage { Idle, Writing, ReadingBack, Finished };
    using TransportSource = std::function<std::shared_ptr<RadioTransport>()>;
    using RetryPolicy = std::function<RetryAnswer(const CloneDriver& driver)>;

    // The clock must outlive the job.
    RadioWriteJob(TransportSource transport, Clock& clock, QObject* parent = nullptr);
    ~RadioWriteJob() override;

    void setVerify(bool verify) { verify_ = verify; }
    void setRetryPolicy(RetryPolicy policy) { retryPolicy_ = std::move(policy); }

    // Starts writing image into the radio. False, and nothing happens, while a radio is being
    // written. When the port cannot be opened, finished() comes before start() returns.
    bool start(const MemoryImage& image);
    // Ends the radio being written as Cancel at the retry question would; finished() follows.
    void cancel();

    Stage stage() const { return stage_; }
    bool isRunning() const { return stage_ == Stage::Writing || stage_ == Stage::ReadingBack; }
    // The last radio's, once finished() has come.
    const RadioWriteResult& result() const { return result_; }

  signals:
    void stageChanged(orvel::RadioWriteJob::Stage stage);
    void progress(int value, int maximum);
    void written();
    void finished();

  private:
    void startExchange(CloneDirection direction);
    void exchangeFinished();
    void finish();
    void setStage(Stage stage);

    TransportSource transportSource_;
    Clock& clock_;
    bool verify_ = false;
    RetryPolicy retryPolicy_;
    Stage stage_ = Stage::Idle;
    MemoryImage image_;
    RadioWriteResult result_;
    // The transport outlives its driver: declared first, destroyed last.
    std::shared_ptr<RadioTransport> transport_;
    std::unique_ptr<CloneDriver> driver_;
    QString problem_; // at the last retry question
    bool stalled_ = false;
};

} // namespace orvel
