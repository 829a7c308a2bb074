// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli tuning read and tuning write: the deviation tuning rows between a data file and
// the radio, with the same dialogue as the deviation window's READ and WRITE.

#include "backups.h"
#include "cli_support.h"
#include "commands.h"
#include "datafile/container.h"
#include "image/band.h"
#include "radio_session.h"
#include "radiolink/tuning_exchange.h"

#include <algorithm>
#include <iostream>

namespace orvel::cli {

namespace {

// Reads the radio's tuning rows and model row into the file, as the window's READ takes them:
// rows 129-138, the model variant, and the model row with the file's own band edges kept.
void runTuningRead(const QString& device, int retries, bool keepBackup, const QString& path,
                   const std::shared_ptr<LinkLogFile>& linkLog, std::ostream& out) {
    checkOutputCanBeWritten(path); // before the file is locked or the radio kept busy
    const FileLock lock = lockForUpdate(path);
    const DataFile file = readDataFileAt(path);
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
    transport->recordTo(linkLog);
    CloneDriver driver(tuningProtocol(TuningDirection::Read, file.bandLimits), file.image,
                       *transport, *radioLink().clock);
    runExchange(driver, device, retries, QStringLiteral("Reading tuning from"));

    // What came back is checked as a whole read's memory is; what is refused is kept as a
    // backup, the file as it was.
    if (!tuningReadRadioBand(driver.result(), driver.exchange().radioBand())) {
        if (keepBackup)
            reportBackup(saveBackup(driver.result()), "read");
        throw notAnOrvelMemory(QStringLiteral("%1 was not changed").arg(path));
    }
    MemoryImage image = file.image;
    adoptTuningRead(image, driver.result());
    writeOutputFile(path, writeDataFile(image), out);
}

void runTuningWrite(const QString& device, int retries, const QString& path,
                    const std::shared_ptr<LinkLogFile>& linkLog) {
    const DataFile file = readDataFileAt(path);
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
    transport->recordTo(linkLog);
    CloneDriver driver(tuningProtocol(TuningDirection::Write, file.bandLimits), file.image,
                       *transport, *radioLink().clock);
    int rowsTaken = 0; // the most rows any attempt had acknowledged
    QObject::connect(&driver, &CloneDriver::progress,
                     [&rowsTaken](int value, int) { rowsTaken = std::max(rowsTaken, value); });
    try {
        runExchange(driver, device, retries, QStringLiteral("Writing tuning to"));
    } catch (const CommandFailure& failure) {
        if (failure.status() == ExitStatus::Refused) // the identity: nothing was sent
            throw;
        // Cut off part-way: say what the radio holds now.
        const bool identityAnswered = !driver.exchange().radioIdentity().empty();
        throw CommandFailure(
            failure.status(),
            QStringLiteral("%1. %2").arg(
                QString::fromStdString(failure.what()),
                QString::fromStdString(unfinishedTuningWriteText(identityAnswered, rowsTaken))));
    }
}

void runTuning(const Arguments& args, std::ostream& out) {
    const QString action = args.positional.at(0);
    if (action != u"read" && action != u"write")
        throw usageError(
            QStringLiteral("'tuning %1': say 'tuning read' or 'tuning write'").arg(action));
    const QString device = portOption(args);
    const int retries = retriesOption(args);
    const QString path = args.positional.at(1);
    const LinkLogOption linkLog(args, {path});
    if (action == u"read")
        runTuningRead(device, retries, !args.has(QStringLiteral("no-backup")), path, linkLog.file(),
                      out);
    else
        runTuningWrite(device, retries, path, linkLog.file());
}

} // namespace

Command tuningCommand() {
    return {.name = QStringLiteral("tuning"),
            .synopsis =
                QStringLiteral("read|write --port DEVICE FILE.dat [--retries N] [--no-backup] "
                               "[--link-log FILE]"),
            .summary = QStringLiteral("read or write the radio's deviation tuning values"),
            .description = QStringLiteral(
                R"(tuning read takes the deviation tuning values (0x810-0x8AF) and the model row
(0xD00-0xD0F) from the radio on the serial port DEVICE into FILE.dat, which
is rewritten in place, whole, only after a complete read. The model variant
comes from the radio; the band edges at 0xD08-0xD0B stay those of FILE.dat.
Nothing else in the file changes. What came back is checked first, as 'read'
checks a memory: when its model row does not look like an Orvel's (a line that
only acknowledges, an erased radio, another model), FILE.dat stays as it was,
the exit status is 3, and what came back is kept as a backup as 'read' keeps
one. FILE.dat must be a regular file in a folder that can be written; this is
checked before the radio is contacted.

tuning write sends the ten rows of deviation tuning values (0x810-0x8AF) of
FILE.dat to the radio, and nothing else. A write cut off part-way says how
many of the ten rows the radio took, or that it took none.

A wrong answer from the radio ends either at once; silence is retried.
Progress goes to standard error.

Options:
  --port DEVICE   the serial port: /dev/ttyUSB0, COM3, ...
  --retries N     how often to start again from the handshake when the radio
                  does not answer (default 2)
  --no-backup     tuning read: no backup of what a refused read brought
  --link-log FILE write the dialogue with the radio to FILE, as 'read' does
)"),
            .options = {kPortOption,
                        kRetriesOption,
                        {QStringLiteral("no-backup"), QString(), QString()},
                        kLinkLogOption},
            .positionalNames = {QStringLiteral("read or write"), QStringLiteral("FILE.dat")},
            .run = &runTuning};
}

} // namespace orvel::cli
