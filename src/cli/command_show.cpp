// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli info and channels: what a data file holds, as text.

#include "cli_support.h"
#include "commands.h"
#include "image/band.h"
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "settings/embedded_message.h"

#include <sstream>

namespace orvel::cli {

namespace {

// Prints either a data file's summary (info) or its channel table (channels) as plain text, after
// readDataFileAt has loaded the file. Both walk channels 1 to kChannelCount and skip those
// isChannelEmpty reports: info counts the rest through channelsInUse, while channels prints one
// tab-separated row for each, from channelGridRow's cells plus the stored name. Values taken from
// the image pass through asciiForDisplay or utf8ForDisplay before output, and each command builds
// its whole text before writing it.
int channelsInUse(const MemoryImage& image) {
    int count = 0;
    for (int channel = 1; channel <= kChannelCount; ++channel)
        if (!isChannelEmpty(image, channel))
            ++count;
    return count;
}

void runInfo(const Arguments& args, std::ostream& out) {
    const DataFile file = readDataFileAt(args.positional.at(0));
    const MemoryImage& image = file.image;

    std::ostringstream text;
    // The variant is a single stored byte shown as one character, and it goes through
    // asciiForDisplay just as the model name does.
    text << "Model: " << asciiForDisplay(storedModelName(image)) << " (variant "
         << asciiForDisplay(std::string(1, static_cast<char>(storedModelVariant(image)))) << ")\n"
         << "Band index: " << static_cast<int>(storedBandIndex(image)) << '\n'
         << "Band: " << file.bandLimits.lower << '-' << file.bandLimits.upper << " MHz\n"
         << "Channels in use: " << channelsInUse(image) << '\n'
         << "Embedded message: " << utf8ForDisplay(readEmbeddedMessage(image)) << '\n';
    out << text.str();
}

void runChannels(const Arguments& args, std::ostream& out) {
    const DataFile file = readDataFileAt(args.positional.at(0));
    const MemoryImage& image = file.image;

    std::ostringstream text;
    text << "CH\tRX\tTX\tDecode\tEncode\tPower\tScan\tName\n";
    // The CH column carries the real channel number, so gaps left by empty channels stay visible:
    // with only channels 1 and 3 set, the rows are numbered 1 and 3.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (isChannelEmpty(image, channel))
            continue;
        const ChannelGridRow row = channelGridRow(image, channel);
        text << channel;
        // The header names these cells RX through Scan, so channelGridRow's cell order must match
        // it for the columns to line up.
        for (const std::string& cell : row.cells)
            text << '\t' << utf8ForDisplay(cell);
        // The name comes last and is read separately from the grid cells, shown through
        // asciiForDisplay rather than utf8ForDisplay.
        text << '\t' << asciiForDisplay(readChannelName(image, channel)) << '\n';
    }
    out << text.str();
}

} // namespace

Command infoCommand() {
    return {.name = QStringLiteral("info"),
            .synopsis = QStringLiteral("FILE.dat"),
            .summary = QStringLiteral("show a data file's model, band, channel count and message"),
            .description = QStringLiteral(
                R"(Shows the model name and variant, the band index and band edges, how many
channels are in use, and the embedded message.
)"),
            .options = {},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runInfo};
}

Command channelsCommand() {
    return {.name = QStringLiteral("channels"),
            .synopsis = QStringLiteral("FILE.dat"),
            .summary = QStringLiteral("list a data file's channels in use"),
            .description = QStringLiteral(
                R"(Lists the channels in use, one line each, after a header line. The columns are
separated by tabs: channel number, receive and transmit frequency (MHz),
decode and encode tone, power, scan, and the channel name.
)"),
            .options = {},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runChannels};
}

} // namespace orvel::cli
