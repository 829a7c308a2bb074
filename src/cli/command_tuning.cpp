// orvel-cli tuning read and tuning write: the deviation tuning rows between a data file and
// the radio, with the same dialogue as the deviation window's READ and WRITE.

#include "cli_support.h"
#include "commands.h"
#include "datafile/container.h"
#include "image/band.h"
#include "radio_session.h"
#include "radiolink/tuning_exchange.h"

namespace orvel::cli {

namespace {

// Reads the radio's tuning rows and model row into the file, as the window's READ takes them:
// rows 129-138, the model variant, and the model row with the file's own band edges kept.
void runTuningRead(const QString& device, int retries, const QString& path, std::ostream& out) {
    const FileLock lock = lockForUpdate(path);
    const DataFile file = readDataFileAt(path);
    EventLoopApplication application;
    const std::shared_ptr<RadioTransport> transport = radioLink().open(device);
    CloneDriver driver(tuningProtocol(TuningDirection::Read, file.bandLimits), file.image,
                       *transport, *radioLink().clock);
    runExchange(driver, device, retries, QStringLiteral("Reading tuning from"));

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
    runExchange(driver, device, retries, QStringLiteral("Writing tuning to"));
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
        runTuningRead(device, retries, path, out);
    else
        runTuningWrite(device, retries, path);
}

} // namespace orvel::cli
