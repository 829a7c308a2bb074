// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_several.h"

#include "backups.h"
#include "radio_session.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <cerrno>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <utility>

namespace orvel::cli {

namespace {

// The user's lines from the standard input, read as they arrive without ever waiting, so that
// the ports go on meanwhile.
class StandardInputLines final : public TypedLines {
  public:
    // The notifier fires when standard input is readable, and each firing does a single read, so
    // the read returns without waiting and the event loop keeps serving the ports.
    StandardInputLines() : notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, &StandardInputLines::readSome);
    }

  private:
    void readSome() {
        char bytes[512];
        // At most 512 bytes per firing; whatever else is waiting makes the notifier fire again.
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        // Interrupted before anything was read: nothing is lost, and the notifier fires again.
        if (n < 0 && errno == EINTR)
            return;
        // Zero (end of input) and an error both end the input: the notifier is switched off so
        // that it stops firing, a last line without its newline is still delivered, and only then
        // comes ended().
        if (n <= 0) {
            notifier_.setEnabled(false);
            if (!pending_.isEmpty())
                emit line(QString::fromLocal8Bit(std::exchange(pending_, {})));
            emit ended();
            return;
        }
        pending_.append(bytes, n);
        // Each complete line is cut off and delivered; bytes after the last newline wait in
        // pending_. For "1\n\nq" this delivers "1" and "", and keeps "q".
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QByteArray text = pending_.left(end);
            pending_.remove(0, end + 1);
            emit line(QString::fromLocal8Bit(text));
        }
    }

    QSocketNotifier notifier_;
    QByteArray pending_;
};

// The source lives in a function-local static made on first use and is returned by reference, so
// TypedLinesOverride can swap it; by default each call makes a reader of the standard input.
TypedLinesOverride::Source& currentLines() {
    static TypedLinesOverride::Source source = [] {
        return std::unique_ptr<TypedLines>(std::make_unique<StandardInputLines>());
    };
    return source;
}

// A line per port on standard error: rewritten in place on a terminal, and otherwise written
// out whenever a port's state changes (not at each percent).
class PortConsole {
  public:
    // Ports are named by their position on the command line, counting from 1, followed by the
    // device: "Port 2 (DEVICE)".
    explicit PortConsole(const QStringList& devices) : terminal_(stderrIsTerminal()) {
        for (qsizetype i = 0; i < devices.size(); ++i)
            names_ << QStringLiteral("Port %1 (%2)").arg(i + 1).arg(devices[i]);
        texts_.resize(devices.size());
    }

    // A port's state; only a terminal shows a progress that counts up.
    void set(qsizetype port, const QString& text, bool progress = false) {
        // The text is always kept for the next redraw; off a terminal a progress text prints
        // nothing, so a log file gets one line per change of state rather than one per percent.
        texts_[port] = text;
        if (terminal_)
            redraw();
        else if (!progress)
            std::cerr << line(port).toStdString() << '\n' << std::flush;
    }

    // The question under the port lines.
    void setPrompt(const QString& text) {
        // An unchanged prompt is ignored, so off a terminal the question is not printed again
        // after every radio; an empty prompt removes it from a terminal and prints nothing
        // elsewhere.
        if (prompt_ == text)
            return;
        prompt_ = text;
        if (terminal_)
            redraw();
        else if (!text.isEmpty())
            std::cerr << text.toStdString() << '\n' << std::flush;
    }

    // A line of its own, above the port lines.
    void say(const QString& text) {
        // On a terminal the port lines are erased, the message takes their place and the lines are
        // drawn again under it; elsewhere clear() does nothing and the message is simply written.
        clear();
        std::cerr << text.toStdString() << '\n';
        if (terminal_)
            redraw();
        std::cerr << std::flush;
    }

    // Something else was written to the terminal: the port lines start again below it.
    void drawAfresh() {
        // With drawn_ at zero, the next redraw does not move the cursor up, so the lines written
        // in between (the differences on standard output) stay where they are.
        drawn_ = 0;
        if (terminal_)
            redraw();
    }

  private:
    QString line(qsizetype port) const {
        return names_[port] + QStringLiteral(": ") + texts_[port];
    }

    void clear() {
        if (!terminal_ || drawn_ == 0)
            return;
        // Moves the cursor up over the drawn_ lines, back to the first column, and erases from
        // there to the end of the screen.
        std::cerr << "\x1b[" << drawn_ << "A\r\x1b[J";
        drawn_ = 0;
    }

    // Goes up over the previous block, clears and rewrites each port line, then the prompt as one
    // more line counted in drawn_; the final erase removes leftover lines when the block has
    // shrunk, as when the prompt goes.
    void redraw() {
        if (drawn_ > 0)
            std::cerr << "\x1b[" << drawn_ << "A";
        for (qsizetype port = 0; port < texts_.size(); ++port)
            std::cerr << "\r\x1b[K" << line(port).toStdString() << '\n';
        drawn_ = int(texts_.size());
        if (!prompt_.isEmpty()) {
            std::cerr << "\r\x1b[K" << prompt_.toStdString() << '\n';
            ++drawn_;
        }
        std::cerr << "\x1b[J" << std::flush;
    }

    bool terminal_;
    QStringList names_;
    QStringList texts_;
    QString prompt_;
    int drawn_ = 0;
};

// One port: its job, its rows of texts, and the radios it has written.
struct Station {
    QString device;
    std::unique_ptr<RadioWriteJob> job;
    // nextRow is the index in rows of the row the next radio takes; row stays null when there is
    // no list.
    std::vector<const csv::RadioTexts*> rows; // its rows in file order, with a list
    std::size_t nextRow = 0;
    const csv::RadioTexts* row = nullptr; // of the radio being written
    MemoryImage sent;                     // what the radio being written gets
    std::vector<ExitStatus> statuses;     // of each radio, in order
    int written = 0;
    int verified = 0;

    // Without a list a port never runs out of radios; with one it has radios left until each of
    // its rows has been used.
    bool rowsLeft(bool hasList) const { return !hasList || nextRow < rows.size(); }
};

class SeveralPorts {
  public:
    // Stations follow the ports' order, and each row of the list goes to the station its port
    // field names, so every row's port must be below the number of devices; a station keeps its
    // rows in file order.
    SeveralPorts(const MemoryImage& image, const QStringList& devices, const RadioTextsRows* list,
                 const WriteOptions& options, RadioLog* log, std::ostream& out)
        : image_(image), list_(list), options_(options), log_(log), out_(out), console_(devices),
          stations_(std::size_t(devices.size())) {
        for (qsizetype i = 0; i < devices.size(); ++i)
            setUp(std::size_t(i), devices[i]);
        if (list_)
            for (const csv::RadioTexts& row : list_->rows)
                stations_[row.port].rows.push_back(&row);
    }

    // Runs until every port is done.
    void run() {
        // The typed lines are read only with --repeat, and the end of the input acts like q.
        std::unique_ptr<TypedLines> typed;
        if (options_.repeat) {
            typed = currentLines()();
            QObject::connect(typed.get(), &TypedLines::line, &loop_,
                             [this](const QString& text) { typedLine(text.trimmed()); });
            QObject::connect(typed.get(), &TypedLines::ended, &loop_, [this] { stop(); });
        }
        // Every port starts at once. The loop is entered only when something is left to do,
        // because quit() is called only from radioDone and stop, and an idle loop would never end.
        for (std::size_t i = 0; i < stations_.size(); ++i)
            startRadio(i);
        if (!allDone())
            loop_.exec();
        // summarise runs after the loop and may throw, which ends the command with the first
        // radio's failure.
        summarise();
    }

  private:
    void setUp(std::size_t index, const QString& device) {
        Station& s = stations_[index];
        s.device = device;
        std::shared_ptr<LinkLogFile> linkLog =
            index < options_.linkLogs.size() ? options_.linkLogs[index] : nullptr;
        // The job is given a function that opens the device through radioLink() and points the
        // transport's recording at this port's link log.
        s.job = std::make_unique<RadioWriteJob>(
            [device, linkLog] {
                std::shared_ptr<RadioTransport> transport = radioLink().open(device);
                transport->recordTo(linkLog);
                return transport;
            },
            *radioLink().clock);
        s.job->setVerify(options_.verify);
        RadioWriteJob* job = s.job.get();
        // The retry decision is the shared retryAnswer, and only when it retries is the notice
        // shown on this port's line.
        s.job->setRetryPolicy([this, index](const CloneDriver& driver) {
            const RetryAnswer answer = retryAnswer(driver, options_.retries);
            if (answer == RetryAnswer::Retry)
                console_.set(index, retryNotice(driver, options_.retries));
            return answer;
        });
        // The job's stage decides the word; the text is marked as progress so that off a terminal
        // it is not printed.
        QObject::connect(job, &RadioWriteJob::progress, job, [this, index](int value, int maximum) {
            const bool writing = stations_[index].job->stage() == RadioWriteJob::Stage::Writing;
            console_.set(
                index,
                QStringLiteral("%1 %2%")
                    .arg(writing ? QStringLiteral("writing") : QStringLiteral("reading back"))
                    .arg(clonePercentage(value, maximum)),
                true);
        });
        // The backup is taken as soon as the write is reported, before any read-back.
        QObject::connect(job, &RadioWriteJob::written, job, [this, index] { backUp(index); });
        QObject::connect(job, &RadioWriteJob::finished, job, [this, index] { radioDone(index); });
    }

    // A port that is busy, or any port after a stop, ignores the call, so Enter on a busy port
    // does nothing.
    void startRadio(std::size_t index) {
        Station& s = stations_[index];
        if (s.job->isRunning() || stopped_)
            return;
        if (!s.rowsLeft(list_ != nullptr)) {
            console_.set(index, QStringLiteral("done: no rows of the list left"));
            return;
        }
        // A fresh copy of the image for each radio, with its row's texts stored into it; image_
        // stays unchanged, and sent is kept because backUp saves exactly what this radio got.
        s.sent = image_;
        s.row = list_ ? s.rows[s.nextRow++] : nullptr;
        if (s.row)
            csv::storeRadioTexts(s.sent, *s.row);
        console_.set(index, s.row ? QStringLiteral("writing (list line %1)").arg(s.row->line)
                                  : QStringLiteral("writing"));
        s.job->start(s.sent);
    }

    // A backup that cannot be saved is only reported; the write and the exit status are not
    // affected.
    void backUp(std::size_t index) {
        const Station& s = stations_[index];
        if (!options_.backup)
            return;
        const auto backup = saveWriteBackup(s.sent, s.device);
        if (const auto* error = std::get_if<FileError>(&backup))
            console_.say(QStringLiteral("orvel-cli: port %1: no backup of this write: %2")
                             .arg(index + 1)
                             .arg(error->reason));
    }

    void radioDone(std::size_t index) {
        Station& s = stations_[index];
        const RadioWriteResult& radio = s.job->result();
        // Each finished radio adds one status, so statuses.size() counts the radios this port has
        // finished, this one included.
        s.statuses.push_back(radioStatus(radio));
        s.written += radio.written() ? 1 : 0;
        s.verified += radio.verified() ? 1 : 0;
        const QString row =
            s.row ? QStringLiteral("%1 line %2").arg(list_->listName).arg(s.row->line) : QString();
        // A line that cannot be added to the log is reported here; summarise turns it into a
        // failure at the end.
        if (log_ && !log_->add(s.device, radio, options_.verify, row))
            console_.say(QStringLiteral("orvel-cli: %1").arg(log_->failure()->what()));
        if (!radio.differences.empty()) {
            // With --repeat the prefix numbers the radio within the port: the third radio on port
            // 2 gives "port 2 radio 3: ".
            const QString prefix =
                options_.repeat
                    ? QStringLiteral("port %1 radio %2: ").arg(index + 1).arg(s.statuses.size())
                    : QStringLiteral("port %1: ").arg(index + 1);
            printDifferences(radio, prefix, out_);
            // The differences went to standard output, so the port lines are drawn again below
            // them.
            console_.drawAfresh();
        }
        const QString verification = verificationText(radio, options_.verify);
        QString text = resultText(radio);
        if (!verification.isEmpty())
            text += QStringLiteral(", ") + verification;
        if (s.row)
            text += QStringLiteral(" (list line %1)").arg(s.row->line);
        // Says the port is waiting only when it will start again.
        if (options_.repeat && !stopped_ && s.rowsLeft(list_ != nullptr))
            text += QStringLiteral("; waiting for the next radio");
        console_.set(index, text);
        // The prompt stays while some port can still start; an unchanged prompt is not printed
        // again.
        if (options_.repeat && !stopped_ && !allDone())
            console_.setPrompt(QStringLiteral(
                "Connect the next radios: Enter starts every waiting port, N and Enter port N, "
                "q and Enter stops."));
        if (allDone())
            loop_.quit();
    }

    // The text comes trimmed. q or Q stops, an empty line starts every idle port, and a number N
    // starts port N; with three ports, "0" or "x" is answered with "no port '0': the ports are 1
    // to 3".
    void typedLine(const QString& text) {
        if (text.compare(u"q", Qt::CaseInsensitive) == 0)
            return stop();
        if (text.isEmpty()) {
            for (std::size_t i = 0; i < stations_.size(); ++i)
                startRadio(i);
            return;
        }
        bool number = false;
        const int port = text.toInt(&number);
        if (!number || port < 1 || port > int(stations_.size()))
            return console_.say(QStringLiteral("orvel-cli: no port '%1': the ports are 1 to %2")
                                    .arg(text)
                                    .arg(stations_.size()));
        startRadio(std::size_t(port - 1));
    }

    // No radio starts any more; the run ends when the ports at work are done.
    void stop() {
        // Running jobs go on. If none is running the loop ends now; otherwise the last radioDone
        // ends it.
        stopped_ = true;
        console_.setPrompt(QString());
        if (allDone())
            loop_.quit();
    }

    // Every port idle, and none will start again.
    bool allDone() const {
        // A running job keeps the loop going; without --repeat, or after a stop, nothing else
        // does, and with --repeat a port that has radios left does too.
        for (const Station& s : stations_)
            if (s.job->isRunning() ||
                (options_.repeat && !stopped_ && s.rowsLeft(list_ != nullptr)))
                return false;
        return true;
    }

    // Says how the radios went; throws the status of the first that was not written (and
    // verified), in port order.
    void summarise() const {
        // Totals over all ports. The first failure is taken in port order and, within a port, in
        // radio order, so every radio of port 1 comes before any of port 2. For three radios with
        // two written: "3 radios: 2 written, 1 failed".
        int radios = 0, written = 0, verified = 0;
        std::optional<ExitStatus> first;
        for (const Station& s : stations_) {
            radios += int(s.statuses.size());
            written += s.written;
            verified += s.verified;
            for (const ExitStatus status : s.statuses)
                if (status != ExitStatus::Success && !first)
                    first = status;
        }
        QString summary = QStringLiteral("%1 radio%2: %3 written, %4 failed")
                              .arg(radios)
                              .arg(radios == 1 ? QString() : QStringLiteral("s"))
                              .arg(written)
                              .arg(radios - written);
        if (options_.verify)
            summary += QStringLiteral(", %1 verified").arg(verified);
        const bool logIncomplete = log_ && log_->failure();
        if (logIncomplete)
            summary += QStringLiteral("; the log lacks lines");
        // A run whose radios all succeeded but whose log lacks lines still fails, with the general
        // Failure status; a successful summary goes to standard error instead of being thrown.
        if (first || logIncomplete)
            throw CommandFailure(first.value_or(ExitStatus::Failure), summary);
        std::cerr << summary.toStdString() << '\n';
    }

  private:
    // image_ refers to the caller's image, which has to outlive the run, while options_ is a copy
    // of the options.
    const MemoryImage& image_;
    const RadioTextsRows* list_;
    WriteOptions options_;
    RadioLog* log_;
    std::ostream& out_;
    PortConsole console_;
    std::vector<Station> stations_;
    QEventLoop loop_;
    bool stopped_ = false;
};

} // namespace

void writeOnSeveralPorts(const MemoryImage& image, const QStringList& devices,
                         const RadioTextsRows* rows, const WriteOptions& options, RadioLog* log,
                         std::ostream& out) {
    // Made before SeveralPorts and destroyed after it, so the application object exists for the
    // whole of the event loop, the serial ports and the notifier.
    EventLoopApplication application;
    SeveralPorts(image, devices, rows, options, log, out).run();
}

// Puts the new source in and keeps the one it replaced; the destructor puts it back, so nested
// overrides unwind in reverse order.
TypedLinesOverride::TypedLinesOverride(Source source)
    : previous_(std::exchange(currentLines(), std::move(source))) {}

TypedLinesOverride::~TypedLinesOverride() {
    currentLines() = std::move(previous_);
}

} // namespace orvel::cli
