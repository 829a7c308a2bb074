// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli write: a data file into the radio, with the window's Write dialogue; with --verify
// the radio is read back and compared, with --repeat one radio after another on the same port,
// and --log keeps a line for each radio.

#include "backups.h"
#include "cli_support.h"
#include "clone_driver.h"
#include "commands.h"
#include "compare/write_verification.h"
#include "file_io.h"
#include "radio_session.h"
#include "radiolink/vfo_write_check.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace orvel::cli {

namespace {

// What became of one radio.
struct RadioWrite {
    std::vector<Byte> identity; // as the radio sent it in the handshake; empty when it did not
    std::optional<CommandFailure> failure; // the write did not complete
    bool verified = false;                 // read back and found to hold what was sent
    std::optional<CommandFailure> readBackFailure;
    std::vector<ImageDifference> differences; // what the radio holds otherwise

    // The exit status this radio alone would give.
    ExitStatus status() const {
        if (failure)
            return failure->status();
        if (readBackFailure)
            return readBackFailure->status();
        return differences.empty() ? ExitStatus::Success : ExitStatus::Differs;
    }
};

struct WriteOptions {
    QString device;
    int retries = 0;
    bool backup = true;
    bool verify = false;
    std::shared_ptr<LinkLogFile> linkLog; // nothing: no link log
};

RadioWrite writeOneRadio(const MemoryImage& image, const WriteOptions& options) {
    RadioWrite result;
    {
        const std::shared_ptr<RadioTransport> transport = radioLink().open(options.device);
        transport->recordTo(options.linkLog);
        CloneDriver driver(CloneDirection::Write, image, *transport, *radioLink().clock);
        try {
            runExchange(driver, options.device, options.retries, QStringLiteral("Writing to"));
        } catch (const CommandFailure& failure) {
            result.failure = failure;
        }
        result.identity = driver.exchange().radioIdentity();
    }
    if (result.failure)
        return result;
    if (options.backup)
        reportBackup(saveWriteBackup(image, options.device), "write");
    if (!options.verify)
        return result;
    try {
        // The write's backup is the record; the read-back keeps none of its own.
        const MemoryImage readBack =
            readRadioMemory(options.device, options.retries, false,
                            QStringLiteral("Reading back from"), options.linkLog);
        result.differences = verifyWrite(image, readBack);
        result.verified = result.differences.empty();
    } catch (const CommandFailure& failure) {
        result.readBackFailure = failure;
    }
    return result;
}

QString placesText(std::size_t count) {
    return count == 1 ? QStringLiteral("1 place") : QStringLiteral("%1 places").arg(count);
}

// The identity's model name and variant (its 8th byte is not used), as text.
QString identityText(const std::vector<Byte>& identity) {
    const std::size_t shown = std::min<std::size_t>(identity.size(), 7);
    return QString::fromStdString(
        asciiForDisplay(std::string_view(reinterpret_cast<const char*>(identity.data()), shown)));
}

QString resultText(const RadioWrite& radio) {
    if (!radio.failure)
        return QStringLiteral("written");
    const QString reason = QString::fromStdString(radio.failure->what());
    return radio.failure->status() == ExitStatus::Refused
               ? QStringLiteral("refused: %1").arg(reason)
               : QStringLiteral("failed: %1").arg(reason);
}

QString verificationText(const RadioWrite& radio, bool asked) {
    if (!asked || radio.failure)
        return QString();
    if (radio.readBackFailure)
        return QStringLiteral("not read back: %1")
            .arg(QString::fromStdString(radio.readBackFailure->what()));
    if (!radio.differences.empty())
        return QStringLiteral("differs in %1").arg(placesText(radio.differences.size()));
    return QStringLiteral("verified");
}

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The --log file: a line per radio, appended and on its way to the disk at once, so that a
// run that is stopped keeps the lines of the radios done. It is opened under its exact name
// before the radio is contacted, without waiting (a pipe without a reader would hold the
// command up) and only as a regular file; a line that cannot be added fails the command.
class RadioLog {
  public:
    explicit RadioLog(const QString& path) : path_(path) {
        std::optional<QString> problem = outputProblem(path);
        if (!problem) {
            auto opened = openFileForWriting(path, WriteMode::Append);
            if (const auto* error = std::get_if<FileError>(&opened))
                problem = error->reason;
            else
                fd_ = std::get<int>(opened);
        }
        if (problem)
            throw CommandFailure(ExitStatus::Failure,
                                 QStringLiteral("cannot write the log %1: %2").arg(path, *problem));
    }
    ~RadioLog() { closeFile(); }
    RadioLog(const RadioLog&) = delete;
    RadioLog& operator=(const RadioLog&) = delete;

    // False when the line could not be added (failure() says why).
    bool add(const QString& device, const RadioWrite& radio, bool verify) {
        const QStringList fields{QDateTime::currentDateTimeUtc().toString(Qt::ISODate), device,
                                 identityText(radio.identity), resultText(radio),
                                 verificationText(radio, verify)};
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field);
        const QByteArray line = (quoted.join(u',') + u'\n').toUtf8();
        const std::optional<QString> error = appendAll(line);
        if (error)
            failure_ =
                CommandFailure(ExitStatus::Failure,
                               QStringLiteral("cannot add to the log %1: %2").arg(path_, *error));
        return !error;
    }

    // Why the last line that could not be added was not.
    const std::optional<CommandFailure>& failure() const { return failure_; }

  private:
    std::optional<QString> appendAll(const QByteArray& bytes) {
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + written,
                                      static_cast<std::size_t>(bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return QString::fromLocal8Bit(std::strerror(errno));
            written += n;
        }
        return std::nullopt;
    }
    void closeFile() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    QString path_;
    int fd_ = -1;
    std::optional<CommandFailure> failure_;
};

// The differences on the standard output, each line after prefix.
void printDifferences(const RadioWrite& radio, const QString& prefix, std::ostream& out) {
    std::ostringstream text;
    for (const ImageDifference& difference : radio.differences)
        text << prefix.toStdString() << utf8ForDisplay(difference.text) << '\n';
    out << text.str();
    flushOutput(out);
}

// Ends a single write as its radio's result says.
void finishSingleWrite(const RadioWrite& radio, std::ostream& out) {
    if (radio.failure)
        throw *radio.failure;
    if (radio.readBackFailure)
        throw CommandFailure(radio.readBackFailure->status(),
                             QStringLiteral("the write completed, but reading it back failed: %1")
                                 .arg(QString::fromStdString(radio.readBackFailure->what())));
    printDifferences(radio, QString(), out);
    if (!radio.differences.empty())
        throw CommandFailure(ExitStatus::Differs,
                             QStringLiteral("the radio does not hold what was written: it "
                                            "differs in %1")
                                 .arg(placesText(radio.differences.size())));
}

// After a radio of a --repeat run: false when the user ends the run ('q' or the end of the
// input), true when the next radio is on the port.
bool nextRadioWanted() {
    std::cerr << "Connect the next radio and press Enter, or q and Enter to stop: " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cerr << '\n';
        return false;
    }
    return QString::fromStdString(line).trimmed().compare(u"q", Qt::CaseInsensitive) != 0;
}

void runRepeatedWrites(const MemoryImage& image, const WriteOptions& options, RadioLog* log,
                       std::ostream& out) {
    int written = 0, failed = 0, verified = 0, radios = 0;
    std::optional<ExitStatus> firstProblem;
    do {
        ++radios;
        const RadioWrite radio = writeOneRadio(image, options);
        if (log && !log->add(options.device, radio, options.verify))
            std::cerr << "orvel-cli: " << log->failure()->what() << '\n';
        radio.failure ? ++failed : ++written;
        verified += radio.verified ? 1 : 0;
        if (radio.status() != ExitStatus::Success && !firstProblem)
            firstProblem = radio.status();
        printDifferences(radio, QStringLiteral("radio %1: ").arg(radios), out);
        const QString verification = verificationText(radio, options.verify);
        std::cerr << "Radio " << radios << ": " << resultText(radio).toStdString()
                  << (verification.isEmpty() ? std::string() : ", " + verification.toStdString())
                  << '\n';
    } while (nextRadioWanted());

    QString summary = QStringLiteral("%1 radio%2: %3 written, %4 failed")
                          .arg(radios)
                          .arg(radios == 1 ? QString() : QStringLiteral("s"))
                          .arg(written)
                          .arg(failed);
    if (options.verify)
        summary += QStringLiteral(", %1 verified").arg(verified);
    const bool logIncomplete = log && log->failure();
    if (logIncomplete)
        summary += QStringLiteral("; the log lacks lines");
    if (firstProblem || logIncomplete)
        throw CommandFailure(firstProblem.value_or(ExitStatus::Failure), summary);
    std::cerr << summary.toStdString() << '\n';
}

void runWrite(const Arguments& args, std::ostream& out) {
    WriteOptions options;
    options.device = portOption(args);
    options.retries = retriesOption(args);
    options.backup = !args.has(QStringLiteral("no-backup"));
    options.verify = args.has(QStringLiteral("verify"));
    const QString input = args.positional.at(0);
    const DataFile file = readDataFileAt(input);
    if (const auto item = vfoWriteProblem(file.image))
        throw CommandFailure(
            ExitStatus::Refused,
            QStringLiteral("%1 \"%2\"")
                .arg(stringTableText(Text::SettingIsIncorrect), QString::fromStdString(*item)));
    std::unique_ptr<RadioLog> log;
    if (args.has(QStringLiteral("log"))) {
        const QString logPath = args.value(QStringLiteral("log"));
        refuseOutputThatIsAnInput(logPath, {input});
        log = std::make_unique<RadioLog>(logPath);
    }
    const LinkLogOption linkLog(args, {input, args.value(QStringLiteral("log"))});
    options.linkLog = linkLog.file();

    EventLoopApplication application;
    if (args.has(QStringLiteral("repeat"))) {
        runRepeatedWrites(file.image, options, log.get(), out);
        return;
    }
    const RadioWrite radio = writeOneRadio(file.image, options);
    const bool logged = !log || log->add(options.device, radio, options.verify);
    if (!logged && radio.status() != ExitStatus::Success) // the radio's failure comes first
        std::cerr << "orvel-cli: " << log->failure()->what() << '\n';
    finishSingleWrite(radio, out);
    if (options.verify)
        std::cerr << "Verified: the radio holds what was written.\n";
    if (!logged)
        throw *log->failure();
}

} // namespace

Command writeCommand() {
    return {.name = QStringLiteral("write"),
            .synopsis = QStringLiteral("--port DEVICE FILE.dat [--verify] [--repeat] [--log FILE] "
                                       "[--retries N] [--no-backup] [--link-log FILE]"),
            .summary = QStringLiteral("write a data file into the radio, or into several"),
            .description = QStringLiteral(
                R"(Writes the memory held by FILE.dat into the radio on the serial port DEVICE:
every row except the tuning values (0x810-0x90F) and the last two rows
(0xFE0-0xFFF), which the radio keeps. The VFO record is checked first; a
record the radio must not receive is refused before anything is sent.
Progress goes to standard error. Every completed write also saves the image
sent as a backup, named by the moment, the port and the model
(write-20261216-081700-123-ttyUSB0-ORVEL2.dat), in the backups folder that
'read' uses, which keeps the 50 most recent writes.

With --verify the radio is read back after the write, and the rows the write
sent are compared with the file, byte for byte. What differs is printed on
standard output, one line each as 'diff' prints them, and the exit status
is 5.

With --repeat, after each radio the command waits for the next one on the
same port: connect it and press Enter; q and Enter, or the end of the input,
ends the run. A radio that fails or is of another model is counted and the
run goes on. The exit status is 0 when every radio was written (and, with
--verify, holds what was written), else that of the first that was not.

Options:
  --port DEVICE   the serial port: /dev/ttyUSB0, COM3, ...
  --verify        read the radio back after the write and compare
  --repeat        write one radio after another on the same port
  --log FILE      add a CSV line per radio to FILE: time (UTC), port, the
                  identity the radio sent, result, verification
  --retries N     how often to start again from the handshake when the radio
                  does not answer or answers wrongly (default 2)
  --no-backup     no backup of this write
  --link-log FILE write the dialogue with the radio to FILE, as 'read' does:
                  the write and, with --verify, the read-back (with --repeat,
                  every radio's)
)"),
            .options = {kPortOption,
                        kRetriesOption,
                        {QStringLiteral("no-backup"), QString(), QString()},
                        {QStringLiteral("verify"), QString(), QString()},
                        {QStringLiteral("repeat"), QString(), QString()},
                        {QStringLiteral("log"), QString(), QStringLiteral("FILE")},
                        kLinkLogOption},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runWrite};
}

} // namespace orvel::cli
