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
                   std::ostream& out) {
    checkOutputCanBeWritten(path); // before the file is locked or the radio kept busy
    const FileLock lock = lockForUpdate(path);
    const DataFile file = readDataFileAt(path);
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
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

void runTuningWrite(const QString& device, int retries, const QString& path) {
    const DataFile file = readDataFileAt(path);
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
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

} // namespace

void runTuning(const Arguments& args, std::ostream& out) {
    const QString action = args.positional.at(0);
    if (action != u"read" && action != u"write")
        throw usageError(
            QStringLiteral("'tuning %1': say 'tuning read' or 'tuning write'").arg(action));
    const QString device = portOption(args);
    const int retries = retriesOption(args);
    const QString path = args.positional.at(1);
    if (action == u"read")
        runTuningRead(device, retries, !args.has(QStringLiteral("no-backup")), path, out);
    else
        runTuningWrite(device, retries, path);
}

} // namespace orvel::cli
