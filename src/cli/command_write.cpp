// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli write: a data file into the radio, with the window's Write dialogue; with --verify
// the radio is read back and compared, with --repeat one radio after another on the same port,
// and --log keeps a line for each radio. Several --port options write a radio on each at once,
// and --each gives each radio its own texts (write_several.cpp).

#include "backups.h"
#include "cli_support.h"
#include "commands.h"
#include "csv/radio_texts_list.h"
#include "file_io.h"
#include "radio_session.h"
#include "radio_write_job.h"
#include "radiolink/vfo_write_check.h"
#include "serial_ports.h"
#include "write_report.h"
#include "write_several.h"

#include <QEventLoop>
#include <QFileInfo>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace orvel::cli {

namespace {

// Writes the radio on device with the progress, the retries and the backup on stderr.
RadioWriteResult writeOneRadio(const MemoryImage& image, const QString& device,
                               const WriteOptions& options) {
    using Stage = RadioWriteJob::Stage;
    // The job is handed a factory rather than an open transport, so opening the port happens
    // inside the job. Only the first link log is used: runWrite reaches this single-port path only
    // with one device, so options.linkLogs holds that port's file or nothing.
    RadioWriteJob job(
        [&] {
            std::shared_ptr<RadioTransport> transport = radioLink().open(device);
            if (!options.linkLogs.empty())
                transport->recordTo(options.linkLogs.front());
            return transport;
        },
        *radioLink().clock);
    // With verify set, the job also reads the radio back, and its result then carries a readBack
    // ending and the differences that finishSingleWrite and runRepeatedWrites examine.
    job.setVerify(options.verify);
    // A progress line exists only during the Writing and ReadingBack stages; in any other stage it
    // stays empty, and the progress and retry handlers below then print nothing of it.
    std::optional<ProgressLine> progress;
    // Each stage change first ends the line left open by the previous stage, so "Reading back"
    // never continues on the same terminal line as "Writing".
    QObject::connect(&job, &RadioWriteJob::stageChanged, &job, [&](Stage stage) {
        if (progress)
            progress->breakLine();
        progress.reset();
        if (stage == Stage::Writing)
            progress.emplace(QStringLiteral("Writing to %1").arg(device));
        else if (stage == Stage::ReadingBack)
            progress.emplace(QStringLiteral("Reading back from %1").arg(device));
    });
    QObject::connect(&job, &RadioWriteJob::progress, &job, [&](int value, int maximum) {
        if (progress)
            progress->show(value, maximum);
    });
    // Before any retry notice, the progress line is broken so the notice starts on a line of its
    // own. retryAnswer decides: with retries 2, attempts() of 1 or 2 gives Retry and 3 gives
    // Cancel, and a NoProgress stall cancels at once.
    job.setRetryPolicy([&](const CloneDriver& driver) {
        if (progress)
            progress->breakLine();
        const RetryAnswer answer = retryAnswer(driver, options.retries);
        if (answer == RetryAnswer::Retry)
            std::cerr << "orvel-cli: " << retryNotice(driver, options.retries).toStdString()
                      << '\n';
        return answer;
    });
    // The backup's outcome, a path or a FileError, only goes to stderr through reportBackup; a
    // backup that cannot be saved does not change the write's result.
    QObject::connect(&job, &RadioWriteJob::written, &job, [&] {
        if (progress)
            progress->breakLine();
        if (options.backup) // the write's backup is the record; the read-back keeps none
            reportBackup(saveWriteBackup(image, device), "write");
    });
    // The job runs on Qt signals, so this local loop turns until finished. start() may already
    // have ended, for instance when the port cannot be opened; the isRunning check keeps exec()
    // from waiting on a finished signal that has already fired.
    QEventLoop loop;
    QObject::connect(&job, &RadioWriteJob::finished, &loop, &QEventLoop::quit);
    job.start(image);
    if (job.isRunning())
        loop.exec();
    return job.result();
}

// Ends a single write as its radio's result says.
void finishSingleWrite(const RadioWriteResult& radio, std::ostream& out) {
    // Endings are checked in order: a failed write throws its own status, then a failed read-back
    // throws with the read-back's status but a message saying the write itself completed, then
    // differences. readBack is only set when verifying.
    if (!radio.written())
        throw exchangeFailure(radio.write);
    if (radio.readBack && !radio.readBack->completed())
        throw CommandFailure(
            exchangeFailure(*radio.readBack).status(),
            QStringLiteral("the write completed, but reading it back failed: %1")
                .arg(QString::fromStdString(exchangeFailure(*radio.readBack).what())));
    // The differences are printed before the throw, so standard output lists every differing place
    // even though the command then ends with ExitStatus::Differs.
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
    // The prompt goes to stderr so that standard output carries only the differences.
    std::cerr << "Connect the next radio and press Enter, or q and Enter to stop: " << std::flush;
    std::string line;
    // getline fails at the end of input; the newline closes the prompt line before the run stops.
    if (!std::getline(std::cin, line)) {
        std::cerr << '\n';
        return false;
    }
    // Only a lone q in either case stops, after trimming: " Q " stops, while an empty line or any
    // other text goes on to the next radio.
    return QString::fromStdString(line).trimmed().compare(u"q", Qt::CaseInsensitive) != 0;
}

// A failing radio never stops the loop. Each radio is counted, logged and reported, and
// firstProblem keeps the status of the first radio whose radioStatus was not Success; later
// problems do not replace it.
void runRepeatedWrites(const MemoryImage& image, const QString& device, const WriteOptions& options,
                       RadioLog* log, std::ostream& out) {
    int written = 0, failed = 0, verified = 0, radios = 0;
    std::optional<ExitStatus> firstProblem;
    do {
        ++radios;
        const RadioWriteResult radio = writeOneRadio(image, device, options);
        // A log line that cannot be added is reported, but the run goes on; logIncomplete below
        // turns it into the command's failure at the end.
        if (log && !log->add(device, radio, options.verify))
            std::cerr << "orvel-cli: " << log->failure()->what() << '\n';
        // written and failed always add up to radios, while verified is counted on its own and is
        // only meaningful with --verify.
        radio.written() ? ++written : ++failed;
        verified += radio.verified() ? 1 : 0;
        if (radioStatus(radio) != ExitStatus::Success && !firstProblem)
            firstProblem = radioStatus(radio);
        // Differences get a "radio N: " prefix so that lines from different radios can be told
        // apart on standard output.
        printDifferences(radio, QStringLiteral("radio %1: ").arg(radios), out);
        const QString verification = verificationText(radio, options.verify);
        std::cerr << "Radio " << radios << ": " << resultText(radio).toStdString()
                  << (verification.isEmpty() ? std::string() : ", " + verification.toStdString())
                  << '\n';
    } while (nextRadioWanted());

    // Example: three radios, two written, one failed, with --verify and two verified gives "3
    // radios: 2 written, 1 failed, 2 verified"; the plural s is dropped only for exactly one
    // radio.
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
    // On any problem the summary becomes the failure message that runCommand prints. The exit
    // status is the first radio's; a run whose only problem is the log ends with Failure.
    // Otherwise the summary is printed here.
    if (firstProblem || logIncomplete)
        throw CommandFailure(firstProblem.value_or(ExitStatus::Failure), summary);
    std::cerr << summary.toStdString() << '\n';
}

// The event-loop application is created once here and lives through every radio of a repeated run,
// since writeOneRadio's QEventLoop needs it.
void runSingleWrite(const MemoryImage& image, const QString& device, const WriteOptions& options,
                    RadioLog* log, std::ostream& out) {
    EventLoopApplication application;
    if (options.repeat)
        return runRepeatedWrites(image, device, options, log, out);
    const RadioWriteResult radio = writeOneRadio(image, device, options);
    // The radio is logged before finishSingleWrite can throw, so a failed radio still gets its
    // line; logged is true when there is no log.
    const bool logged = !log || log->add(device, radio, options.verify);
    // When the radio failed, finishSingleWrite throws the radio's failure, so the log's failure
    // can only be printed here. When the radio succeeded, the log's failure becomes the command's
    // failure further down instead.
    if (!logged && radioStatus(radio) != ExitStatus::Success) // the radio's failure comes first
        std::cerr << "orvel-cli: " << log->failure()->what() << '\n';
    finishSingleWrite(radio, out);
    // This is reached only when finishSingleWrite found no failure and no differences.
    if (options.verify)
        std::cerr << "Verified: the radio holds what was written.\n"
                  << stringTableText(Text::WriteLeavesRadioSettings).toStdString() << '\n';
    if (!logged)
        throw *log->failure();
}

// The --port options, each once.
QStringList portsOption(const Arguments& args) {
    // Devices are compared after serialPortFromUser, so two spellings that it maps to the same
    // device count as given twice. An empty --port value is a usage error rather than being
    // skipped.
    QStringList devices;
    for (const QString& port : args.allValues(QStringLiteral("port"))) {
        if (port.isEmpty())
            throw usageError(QStringLiteral("no port given (--port DEVICE)"));
        const QString device = serialPortFromUser(port);
        if (devices.contains(device))
            throw usageError(QStringLiteral("the port %1 is given twice").arg(device));
        devices << device;
    }
    // Reached when no --port option was given at all.
    if (devices.isEmpty())
        throw usageError(QStringLiteral("no port given (--port DEVICE)"));
    return devices;
}

// The --each list's rows, each numbered by its port's place among devices; every port needs
// a row.
RadioTextsRows readRadioTexts(const QString& path, const QStringList& devices) {
    // The list is capped at 4 << 20 = 4194304 bytes before it is parsed.
    constexpr std::size_t kMaxListSize = std::size_t{4} << 20;
    const FileBytes bytes =
        readInputFile(path, kMaxListSize, QStringLiteral("the list is too large"));
    // readRadioTextsList numbers each row by this lookup. Example: with devices ttyUSB0 and
    // ttyUSB1, a cell " ttyUSB1 " gives 1; a blank cell or a port not given with --port gives
    // nullopt.
    const auto portNumber = [&](std::string_view port) -> std::optional<std::size_t> {
        const QString name = QString::fromUtf8(port.data(), qsizetype(port.size())).trimmed();
        if (name.isEmpty())
            return std::nullopt;
        const qsizetype index = devices.indexOf(serialPortFromUser(name));
        return index < 0 ? std::nullopt : std::optional<std::size_t>(std::size_t(index));
    };
    auto result = csv::readRadioTextsList(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), portNumber);
    // A parse problem ends the command with BadInput, its text prefixed by the list's path, before
    // any radio is written.
    if (const auto* problem = std::get_if<csv::RadioTextsError>(&result))
        throw CommandFailure(ExitStatus::BadInput,
                             QStringLiteral("%1: %2").arg(
                                 path, QString::fromStdString(csv::radioTextsErrorText(*problem))));
    RadioTextsRows list{QFileInfo(path).fileName(),
                        std::get<std::vector<csv::RadioTexts>>(std::move(result))};
    // Every port needs at least one row; the port with none is named by its device. Example: with
    // two ports and rows only for port 0, the check fails at port 1.
    for (qsizetype port = 0; port < devices.size(); ++port)
        if (std::ranges::none_of(list.rows, [&](const csv::RadioTexts& row) {
                return row.port == std::size_t(port);
            }))
            throw CommandFailure(
                ExitStatus::BadInput,
                QStringLiteral("%1: %2").arg(
                    path, stringTableText(Text::RadioTextsNoRowForPort).arg(devices[port])));
    return list;
}

void runWrite(const Arguments& args, std::ostream& out) {
    // Everything that can be refused is checked before any radio is touched: ports, options, the
    // data file, the VFO record, the --each list, the log and the link logs. A VFO record that
    // vfoWriteProblem names ends the command with Refused.
    const QStringList devices = portsOption(args);
    WriteOptions options;
    options.retries = retriesOption(args);
    options.backup = !args.has(QStringLiteral("no-backup"));
    options.verify = args.has(QStringLiteral("verify"));
    options.repeat = args.has(QStringLiteral("repeat"));
    const QString input = args.positional.at(0);
    const DataFile file = readDataFileAt(input);
    if (const auto item = vfoWriteProblem(file.image))
        throw CommandFailure(
            ExitStatus::Refused,
            QStringLiteral("%1 \"%2\"")
                .arg(stringTableText(Text::SettingIsIncorrect), QString::fromStdString(*item)));
    std::optional<RadioTextsRows> texts;
    if (args.has(QStringLiteral("each")))
        texts = readRadioTexts(args.value(QStringLiteral("each")), devices);
    std::unique_ptr<RadioLog> log;
    if (args.has(QStringLiteral("log"))) {
        const QString logPath = args.value(QStringLiteral("log"));
        // The radio log must not overwrite the data file or the --each list.
        refuseOutputThatIsAnInput(logPath, {input, args.value(QStringLiteral("each"))});
        log = std::make_unique<RadioLog>(logPath);
    }
    // A link log holds the dialogue of one port, so that it can be replayed: with several
    // ports, each has a file of its own.
    const QStringList files{input, args.value(QStringLiteral("log")),
                            args.value(QStringLiteral("each"))};
    // The LinkLogOption objects live until runWrite returns, after every write, so their
    // destructors report a link log that lacks lines. Because a LinkLogOption throws when its file
    // cannot be opened, options.linkLogs holds either one file per device, in device order, or
    // none.
    std::vector<std::unique_ptr<LinkLogOption>> linkLogs;
    for (const QString& device : devices) {
        linkLogs.push_back(
            std::make_unique<LinkLogOption>(args, files, devices.size() > 1 ? device : QString()));
        if (linkLogs.back()->file())
            options.linkLogs.push_back(linkLogs.back()->file());
    }

    // Only one port without --each takes the single-write path; --each with a single port still
    // goes through writeOnSeveralPorts.
    if (devices.size() == 1 && !texts)
        return runSingleWrite(file.image, devices.front(), options, log.get(), out);
    writeOnSeveralPorts(file.image, devices, texts ? &*texts : nullptr, options, log.get(), out);
}

} // namespace

// parseArguments in main.cpp is given exactly this options list, so every option runWrite reads
// must appear here.
Command writeCommand() {
    return {.name = QStringLiteral("write"),
            .synopsis = QStringLiteral("--port DEVICE FILE.dat [--verify] [--repeat] [--log FILE] "
                                       "[--retries N] [--no-backup] [--link-log FILE] "
                                       "[--port DEVICE ...] [--each LIST.csv]"),
            .summary = QStringLiteral("write a data file into the radio, or into several"),
            .description = QStringLiteral(
                R"(Writes the memory held by FILE.dat into the radio on the serial port DEVICE:
every row except the QT/DQT deviation values (0x810-0x90F) and the last two
rows (0xFE0-0xFFF, with the scrambler group at 0xFF2), which the radio
keeps. The VFO record is checked first; a record the radio must not receive
is refused before anything is sent. Progress goes to standard error. Every
completed write also saves the image sent as a backup, named by the moment,
the port and the model (write-20261216-081700-123-ttyUSB0-ORVEL2.dat), in
the backups folder that 'read' uses, which keeps the 50 most recent writes.

With --verify the radio is read back after the write, and the rows the write
sent are compared with the file, byte for byte; the deviation values and
the scrambler group are the radio's own and are not. What differs is
printed on standard output, one line each as 'diff' prints them, and the
exit status is 5.

With --repeat, after each radio the command waits for the next one on the
same port: connect it and press Enter; q and Enter, or the end of the input,
ends the run. A radio that fails or is of another model is counted and the
run goes on. The exit status is 0 when every radio was written (and, with
--verify, holds what was written), else that of the first that was not.

Several --port options write a radio on each port at the same time, each at
its own pace: a radio that fails, is of another model or differs stops no
other. Standard error shows a line per port (Port 1, Port 2, ... in the
order given), rewritten in place on a terminal. With --repeat each port
waits for its next radio on its own: Enter starts every waiting port, N and
Enter starts port N, q and Enter (or the end of the input) stops. The exit
status is that of the first radio that was not written (and verified), in
port order; differences are printed after 'port N: '.

With --each LIST.csv each radio gets the file with texts of its own: the
list has the header Port,PowerOnMessage,EmbeddedMessage (either text column
may be left out, and then the file's text stays) and a row per radio, which
the radio on that port takes in file order: the next row for each next
radio with --repeat. A port whose rows have run out is done. The texts are
stored as the Optional Features and Embedded Message dialogs store them
(small letters of the power-on message become capitals); a list with an
unknown port or column, a text too long or a character the radio cannot
show is refused, naming the line, before any radio is written, and so is
a list without a row for one of the ports. --verify compares each radio
with its own image.

Options:
  --port DEVICE   the serial port: /dev/ttyUSB0, COM3, ...; given again
                  for each further port
  --each LIST.csv the texts of each radio, by port
  --verify        read the radio back after the write and compare
  --repeat        write one radio after another on the same port
  --log FILE      add a CSV line per radio to FILE: time (UTC), port, the
                  identity the radio sent, result, verification, and with
                  --each the list's line (radios.csv line 3)
  --retries N     how often to start again from the handshake when the radio
                  does not answer or answers wrongly (default 2)
  --no-backup     no backup of this write
  --link-log FILE write the dialogue with the radio to FILE, as 'read' does:
                  the write and, with --verify, the read-back (with --repeat,
                  every radio's); with several ports, each port's to a file
                  of its own beside FILE (link-ttyUSB0.log for link.log)
)"),
            .options = {{QStringLiteral("port"), QString(), QStringLiteral("DEVICE"), true},
                        kRetriesOption,
                        {QStringLiteral("each"), QString(), QStringLiteral("LIST.csv")},
                        {QStringLiteral("no-backup"), QString(), QString()},
                        {QStringLiteral("verify"), QString(), QString()},
                        {QStringLiteral("repeat"), QString(), QString()},
                        {QStringLiteral("log"), QString(), QStringLiteral("FILE")},
                        kLinkLogOption},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runWrite};
}

} // namespace orvel::cli
