// orvel-cli diff: what differs between two data files, or a data file and the radio.

#include "cli_support.h"
#include "commands.h"
#include "compare/image_compare.h"
#include "image/band.h"
#include "radio_session.h"

#include <sstream>

namespace orvel::cli {

namespace {

const QString kPort = QStringLiteral("port");

MemoryImage radioSide(const Arguments& args) {
    const QString device = portOption(args);
    const MemoryImage image =
        readRadioMemory(device, retriesOption(args), !args.has(QStringLiteral("no-backup")));
    if (!radioMemoryBand(image))
        throw notAnOrvelMemory(QStringLiteral("the radio on %1 was not compared").arg(device));
    return image;
}

} // namespace

void runDiff(const Arguments& args, std::ostream& out) {
    // The files are read first, so that a wrong name fails before the radio is kept busy.
    std::vector<MemoryImage> files;
    for (const QString& path : args.positional)
        files.push_back(readDataFileAt(path).image);
    if (args.has(kPort)) {
        const auto place = files.begin() + std::min<qsizetype>(args.places.value(kPort), 1);
        files.insert(place, radioSide(args));
    }

    const CompareDepth depth =
        args.has(QStringLiteral("bytes")) ? CompareDepth::Service : CompareDepth::User;
    const std::vector<ImageDifference> differences = compareImages(files[0], files[1], depth);
    std::ostringstream text;
    for (const ImageDifference& difference : differences)
        text << utf8ForDisplay(difference.text) << '\n';
    out << text.str();
    flushOutput(out);
    if (!differences.empty())
        throw CommandFailure(ExitStatus::Differs, QString());
}

int diffExitCode(ExitStatus status) {
    switch (status) {
    case ExitStatus::Success:
        return 0;
    case ExitStatus::Differs:
        return 1;
    case ExitStatus::Usage:
        return 2;
    default:
        return 3;
    }
}

} // namespace orvel::cli
