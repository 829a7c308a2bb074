// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli diff: what differs between two data files, or a data file and the radio.

#include "cli_support.h"
#include "commands.h"
#include "compare/image_compare.h"
#include "image/band.h"
#include "radio_session.h"

#include <sstream>

namespace orvel::cli {

namespace {

// Compares two memory images and prints one line per difference. Each positional data file is read
// in argument order, and with --port the radio's memory is read and inserted at the slot the port
// option took among the arguments, so either side can be the radio. compareImages then compares
// the first image with the second, at user depth or, with --bytes, service depth. The whole
// listing is built in memory, written and flushed, and any difference then ends the command with
// the Differs status, which diffExitCode turns into exit code 1 as diff does. kPort is the option
// name that both the usage check and the insertion look up.
const QString kPort = QStringLiteral("port");

MemoryImage radioSide(const Arguments& args) {
    const QString device = portOption(args);
    // The link log is given both positional paths, the data files this run reads, alongside the
    // parsed arguments.
    const LinkLogOption linkLog(args, {args.positional.value(0), args.positional.value(1)});
    const MemoryImage image =
        readRadioMemory(device, retriesOption(args), !args.has(QStringLiteral("no-backup")),
                        QStringLiteral("Reading from"), linkLog.file());
    // A read that completes but yields no band from radioMemoryBand is refused with
    // notAnOrvelMemory instead of being compared, naming the device in the message.
    if (!radioMemoryBand(image))
        throw notAnOrvelMemory(QStringLiteral("the radio on %1 was not compared").arg(device));
    return image;
}

void runDiff(const Arguments& args, std::ostream& out) {
    // --link-log records only a radio dialogue, so without --port it is a usage error rather than
    // an option that is quietly ignored.
    if (args.has(QStringLiteral("link-log")) && !args.has(kPort))
        throw usageError(QStringLiteral("--link-log logs the dialogue of --port DEVICE"));
    // The files are read first, so that a wrong name fails before the radio is kept busy.
    std::vector<MemoryImage> files;
    for (const QString& path : args.positional)
        files.push_back(readDataFileAt(path).image);
    if (args.has(kPort)) {
        // args.places gives where --port stood among the positionals, clamped to 1 so the iterator
        // stays within the vector. For 'diff --port X B.dat' the place is 0 and files becomes
        // [radio, B]; for 'diff A.dat --port X' it is 1 and files becomes [A, radio].
        const auto place = files.begin() + std::min<qsizetype>(args.places.value(kPort), 1);
        files.insert(place, radioSide(args));
    }

    const CompareDepth depth =
        args.has(QStringLiteral("bytes")) ? CompareDepth::Service : CompareDepth::User;
    // files[0] is A and files[1] is B, so every difference reads from A to B, matching the arrows
    // in the help text.
    const std::vector<ImageDifference> differences = compareImages(files[0], files[1], depth);
    std::ostringstream text;
    for (const ImageDifference& difference : differences)
        text << utf8ForDisplay(difference.text) << '\n';
    out << text.str();
    flushOutput(out);
    // Throwing only after the listing is flushed lets the user see it while the exit status still
    // reports that the two sides differ; the message is empty.
    if (!differences.empty())
        throw CommandFailure(ExitStatus::Differs, QString());
}

// Follows diff's convention: every status other than Success, Differs and Usage, such as BadInput
// or Failure, becomes 3.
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

} // namespace

// portTakesAPlace marks --port as standing in for A.dat or B.dat; runDiff reads its position from
// args.places.
Command diffCommand() {
    return {.name = QStringLiteral("diff"),
            .synopsis = QStringLiteral("(A.dat | --port DEVICE) (B.dat | --port DEVICE) [--bytes] "
                                       "[--retries N] [--no-backup] [--link-log FILE]"),
            .summary = QStringLiteral("list what differs between two data files or the radio"),
            .description = QStringLiteral(
                R"(Lists what differs from A.dat to B.dat, one line per field that reads
differently, in the order band, VFO, channels, optional features, broadcast
channels, message:

  channel 12: RX 145.50000 → 145.52500
  message: "" → "HELLO"

Either file may be replaced by --port DEVICE, in its place: the memory of the
radio on that serial port is read first (and kept as a backup, as 'read'
does) and compared. 'diff --port /dev/ttyUSB0 B.dat' lists what writing
B.dat would change in the radio.

Exit status, as diff's: 0 no differences, 1 differences, 2 wrong usage,
3 trouble (a file that is not a data file or cannot be read, the radio's
link).

Options:
  --bytes          then list, by address, every byte whose difference no line
                   above accounts for (tuning values, model identity, bytes no
                   field reads, stored values that read the same)
  --port DEVICE    read the radio on this serial port as one side
  --retries N      how often to start the read again from the handshake
                   (default 2)
  --no-backup      no backup of the read
  --link-log FILE  write the dialogue with the radio to FILE, as 'read' does
)"),
            .options = {kPortOption,
                        kRetriesOption,
                        {QStringLiteral("bytes"), QString(), QString()},
                        {QStringLiteral("no-backup"), QString(), QString()},
                        kLinkLogOption},
            .positionalNames = {QStringLiteral("A.dat"), QStringLiteral("B.dat")},
            .run = &runDiff,
            .portTakesAPlace = true,
            .exitCode = &diffExitCode};
}

} // namespace orvel::cli
