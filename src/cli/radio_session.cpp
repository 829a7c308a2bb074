// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands that talk to the radio share: the --port and --retries options, how
// they reach the radio, the progress line, and running an exchange to its end.

#include "radio_session.h"

#include "backups.h"
#include "cli_support.h"
#include "serial_ports.h"
#include "serial_transport.h"
#include "text/string_table.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <iostream>
#include <utility>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orvel::cli {

namespace {

// A single static link serves every command; its transports are SerialTransports, and
// RadioLinkOverride swaps the whole link out and back.
RadioLink& currentLink() {
    static RadioLink link{[](const QString& device) -> std::shared_ptr<RadioTransport> {
                              return std::make_shared<SerialTransport>(device);
                          },
                          &preciseClock()};
    return link;
}

} // namespace

// File descriptor 2 is stderr, where the progress lines go.
bool stderrIsTerminal() {
#if defined(Q_OS_WIN)
    return _isatty(2) != 0;
#else
    return isatty(2) == 1;
#endif
}

namespace {

constexpr int kDefaultRetries = 2;
constexpr int kMaxRetries = 100;

} // namespace

ProgressLine::ProgressLine(QString label)
    : label_(std::move(label)), terminal_(stderrIsTerminal()) {}

// Nothing is printed while the rounded percentage stays the same. On a terminal the line is
// rewritten in place with a carriage return; otherwise a new line is printed only at 100%, at each
// new tens step, or first. The shown_ < 0 test is needed because -1 / 10 is 0: starting at 3%,
// both sides of the tens test would be 0 and nothing would print.
void ProgressLine::show(int value, int maximum) {
    const int percent = clonePercentage(value, maximum);
    if (percent == shown_)
        return;
    if (terminal_) {
        std::cerr << '\r' << label_.toStdString() << ": " << percent << '%' << std::flush;
        open_ = true;
    } else if (percent == 100 || percent / 10 != shown_ / 10 || shown_ < 0) {
        std::cerr << label_.toStdString() << ": " << percent << "%\n" << std::flush;
    }
    shown_ = percent;
}

// The newline is written only when a terminal line was left open. Resetting shown_ to -1 makes the
// next show() print even at the same percentage.
void ProgressLine::breakLine() {
    if (open_)
        std::cerr << '\n' << std::flush;
    open_ = false;
    shown_ = -1;
}

QString stringTableText(Text id) {
    return QString::fromUtf8(loadText(id));
}

QString portOption(const Arguments& args) {
    const QString port = args.value(QStringLiteral("port"));
    if (port.isEmpty())
        throw usageError(QStringLiteral("no port given (--port DEVICE)"));
    return serialPortFromUser(port);
}

int retriesOption(const Arguments& args) {
    if (!args.has(QStringLiteral("retries")))
        return kDefaultRetries;
    const QString value = args.value(QStringLiteral("retries"));
    bool ok = false;
    const int retries = value.toInt(&ok);
    // toInt accepts a leading plus, so "+3" is refused separately; values must lie between 0 and
    // kMaxRetries, which is 100.
    if (!ok || retries < 0 || retries > kMaxRetries || value.startsWith(u'+'))
        throw usageError(QStringLiteral("--retries must be a number from 0 to %1, not '%2'")
                             .arg(kMaxRetries)
                             .arg(value));
    return retries;
}

const RadioLink& radioLink() {
    return currentLink();
}

// The previous link is kept and put back by the destructor, so nested overrides must end in
// reverse order.
RadioLinkOverride::RadioLinkOverride(RadioLink link)
    : previous_(std::exchange(currentLink(), std::move(link))) {}

RadioLinkOverride::~RadioLinkOverride() {
    currentLink() = std::move(previous_);
}

// A FileError only warns that there is no backup. A raw backup is named with the reason it is no
// data file; any other path is printed in the platform's separators.
void reportBackup(const std::variant<QString, FileError>& backup, const char* transfer) {
    if (const auto* error = std::get_if<FileError>(&backup))
        std::cerr << "orvel-cli: no backup of this " << transfer << ": "
                  << error->reason.toStdString() << '\n';
    else if (isRawBackup(std::get<QString>(backup)))
        std::cerr << "Backup: " << QDir::toNativeSeparators(std::get<QString>(backup)).toStdString()
                  << " (the raw 4096 bytes: the band edges at 0xD08-0xD0B are not decimal "
                     "digits, so it is no data file; 'orvel-cli pack' makes one once they "
                     "are mended)\n";
    else
        std::cerr << "Backup: " << QDir::toNativeSeparators(std::get<QString>(backup)).toStdString()
                  << '\n';
}

RetryAnswer retryAnswer(const CloneDriver& driver, int retries) {
    // A line that carries only noise stays so: starting again would only wait as long.
    const bool stalled = driver.lastProblem() == CloneDriver::LinkProblem::NoProgress;
    // attempts() > retries cancels: with retries 2, the third ending is not retried. A NoProgress
    // stall cancels regardless of how many retries are left.
    return stalled || driver.attempts() > retries ? RetryAnswer::Cancel : RetryAnswer::Retry;
}

// Example: the first failed attempt with the default retries reads "…; starting again (retry 1 of
// 2)".
QString retryNotice(const CloneDriver& driver, int retries) {
    return QStringLiteral("%1; starting again (retry %2 of %3)")
        .arg(driver.lastProblemText())
        .arg(driver.attempts())
        .arg(retries);
}

// Completed has no failure: it falls through to a Success-status CommandFailure with an empty
// text, so callers throw only for endings that did not complete.
CommandFailure exchangeFailure(const ExchangeEnding& ending) {
    using Kind = ExchangeEnding::Kind;
    switch (ending.kind) {
    case Kind::Completed:
        break;
    case Kind::CannotOpen:
        return CommandFailure(
            ExitStatus::Failure,
            QStringLiteral("%1 %2").arg(stringTableText(Text::CannotOpenPort), ending.linkError));
    case Kind::WrongModel:
        return CommandFailure(ExitStatus::Refused, stringTableText(Text::ModelTypeIsWrong));
    case Kind::NotAccepted: // a wrong reply ends the tuning exchange without retrying
        return CommandFailure(
            ExitStatus::Failure,
            QStringLiteral("%1; the radio's answer was not accepted").arg(ending.problem));
    case Kind::Stalled:
        return CommandFailure(ExitStatus::Failure, ending.problem);
    case Kind::PortLost:
        return CommandFailure(ExitStatus::Failure,
                              QStringLiteral("%1, and the port cannot be opened again: %2")
                                  .arg(ending.problem, ending.linkError));
    case Kind::GaveUp:
        return CommandFailure(ExitStatus::Failure,
                              QStringLiteral("%1; gave up after %2 attempt%3")
                                  .arg(ending.problem)
                                  .arg(ending.attempts)
                                  .arg(ending.attempts == 1 ? QString() : QStringLiteral("s")));
    }
    return CommandFailure(ExitStatus::Success, QString());
}

void runExchange(CloneDriver& driver, const QString& device, int retries, const QString& verb) {
    ProgressLine progress(QStringLiteral("%1 %2").arg(verb, device));
    // When scope is destroyed, the connection dies with it, so a later progress signal cannot
    // reach the destroyed ProgressLine.
    QObject scope; // the connections to this function's locals end with it
    QObject::connect(&driver, &CloneDriver::progress, &scope,
                     [&](int value, int maximum) { progress.show(value, maximum); });

    QString problem; // what ended the last attempt, in words
    bool stalled = false;
    // Each ending of an attempt records its problem and whether it stalled, because exchangeEnding
    // needs them once the driver has finished.
    driver.setRetryPolicy([&] {
        problem = driver.lastProblemText();
        stalled = driver.lastProblem() == CloneDriver::LinkProblem::NoProgress;
        progress.breakLine();
        const RetryAnswer answer = retryAnswer(driver, retries);
        if (answer == RetryAnswer::Retry)
            std::cerr << "orvel-cli: " << retryNotice(driver, retries).toStdString() << '\n';
        return answer;
    });

    // When start() returns false, the exchange has already ended and no loop is run.
    if (driver.start()) {
        QEventLoop loop;
        QObject::connect(&driver, &CloneDriver::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    progress.breakLine();
    // The policy captures this function's locals, so it is cleared before they go out of scope.
    driver.setRetryPolicy({});
    const ExchangeEnding ending = exchangeEnding(driver, problem, stalled);
    if (!ending.completed())
        throw exchangeFailure(ending);
}

CommandFailure notAnOrvelMemory(const QString& consequence) {
    return CommandFailure(ExitStatus::Failure,
                          QStringLiteral("the radio's memory does not look like an Orvel's (model "
                                         "name, variant or band edges at 0xD00-0xD0B); %1")
                              .arg(consequence));
}

// Without --link-log, file_ stays empty and nothing is checked. With a port, the file is the
// per-port name derived from the given path. A file that cannot be written is a Failure, and one
// that is also a file of the command is BadInput.
LinkLogOption::LinkLogOption(const Arguments& args, const QStringList& files, const QString& port) {
    if (!args.has(QStringLiteral("link-log")))
        return;
    const QString given = args.value(QStringLiteral("link-log"));
    const QString path = port.isEmpty() ? given : linkLogPathForPort(given, port);
    // files: those the command reads or writes. One that is not there yet is told by its name.
    refuseOutputThatIsAnInput(path, files);
    for (const QString& file : files)
        if (!file.isEmpty() &&
            QFileInfo(file).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            throw CommandFailure(ExitStatus::BadInput,
                                 QStringLiteral("%1 is the link log and a file of the command; "
                                                "nothing was done")
                                     .arg(path));
    std::optional<QString> problem = outputProblem(path);
    if (!problem) {
        // FromTheStart is the write mode used, so each run begins its link log afresh.
        auto opened = LinkLogFile::open(path, WriteMode::FromTheStart);
        if (const auto* error = std::get_if<FileError>(&opened))
            problem = error->reason;
        else
            file_ = std::get<std::shared_ptr<LinkLogFile>>(std::move(opened));
    }
    if (problem)
        throw CommandFailure(
            ExitStatus::Failure,
            QStringLiteral("cannot write the link log %1: %2").arg(path, *problem));
}

// A link log that missed lines is only reported here, at destruction, after the command's work.
LinkLogOption::~LinkLogOption() {
    if (file_ && file_->failure())
        std::cerr << "orvel-cli: the link log " << file_->path().toStdString()
                  << " lacks lines: " << file_->failure()->toStdString() << '\n';
}

// The transport records into linkLog, which may be empty when no link log was asked for.
// runExchange throws on any ending that did not complete, so a backup is saved only for a
// completed read.
MemoryImage readRadioMemory(const QString& device, int retries, bool keepBackup,
                            const QString& verb, const std::shared_ptr<LinkLogFile>& linkLog) {
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
    transport->recordTo(linkLog);
    CloneDriver driver(CloneDirection::Read, MemoryImage(), *transport, *radioLink().clock);
    runExchange(driver, device, retries, verb);

    const MemoryImage& image = driver.result();
    if (keepBackup) // before anything else can fail
        reportBackup(saveBackup(image), "read");
    return image;
}

} // namespace orvel::cli
