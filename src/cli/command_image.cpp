// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli unpack and pack: between a data file and the bare memory image.

#include "cli_support.h"
#include "commands.h"
#include "datafile/container.h"

#include <algorithm>

namespace orvel::cli {

namespace {

// Converts between a data file and a bare memory image of exactly kImageSize bytes, in both
// directions. unpack loads the file with readStoredDataFileAt and writes the image's exported
// bytes unchanged; pack reads at most kImageSize bytes, rejects any other length, imports them
// into a fresh MemoryImage and writes that as a data file. Both refuse an output path that is also
// the input before anything is read, and both write through writeOutputFile.
void runUnpack(const Arguments& args, std::ostream& out) {
    const QString output = outputPath(args);
    refuseOutputThatIsAnInput(output, {args.positional.at(0)});
    const DataFile file = readStoredDataFileAt(args.positional.at(0));
    writeOutputFile(output, file.image.exportBytes(), out);
}

void runPack(const Arguments& args, std::ostream& out) {
    const QString output = outputPath(args);
    const QString input = args.positional.at(0);
    refuseOutputThatIsAnInput(output, {input});
    // The limit and its message cover a file longer than kImageSize bytes; a shorter file gets
    // past this call and is refused by the size check that follows.
    const FileBytes bytes = readInputFile(
        input, kImageSize,
        QStringLiteral("Not a memory image: it holds more than %1 bytes; an image is exactly "
                       "%1 bytes.")
            .arg(kImageSize));
    // A file one byte short, for example, is refused with BadInput, naming the path, its actual
    // size and the required size.
    if (bytes.size() != kImageSize)
        throw CommandFailure(
            ExitStatus::BadInput,
            QStringLiteral("%1: Not a memory image: it holds %2 bytes; an image is exactly %3 "
                           "bytes.")
                .arg(input, QString::number(bytes.size()), QString::number(kImageSize)));

    ImageBytes imageBytes;
    // Copies the checked kImageSize bytes, in address order, into the fixed-size buffer that
    // importBytes takes.
    std::copy(bytes.begin(), bytes.end(), imageBytes.begin());
    MemoryImage image;
    image.importBytes(imageBytes);
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace

// The description's %1 is filled from kImageSize, so the help text follows the constant.
Command unpackCommand() {
    return {.name = QStringLiteral("unpack"),
            .synopsis = QStringLiteral("FILE.dat -o IMAGE.bin"),
            .summary = QStringLiteral("write a data file's memory image"),
            .description =
                QStringLiteral(
                    R"(Writes the radio memory held by a data file exactly as it is stored: %1
bytes in address order. Unlike the window and the other commands, it fills in
no missing model identity: unpack gives back every image pack was given.

Options:
  -o, --output IMAGE.bin   the file to write
)")
                    .arg(kImageSize),
            .options = {kOutputOption},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runUnpack};
}

Command packCommand() {
    return {.name = QStringLiteral("pack"),
            .synopsis = QStringLiteral("IMAGE.bin -o OUT.dat"),
            .summary = QStringLiteral("write a data file from a memory image"),
            .description =
                QStringLiteral(
                    R"(Writes the data file of a radio memory image of exactly %1 bytes, byte for
byte as the window saves it.

Options:
  -o, --output OUT.dat   the file to write
)")
                    .arg(kImageSize),
            .options = {kOutputOption},
            .positionalNames = {QStringLiteral("IMAGE.bin")},
            .run = &runPack};
}

} // namespace orvel::cli
