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

int channelsInUse(const MemoryImage& image) {
    int count = 0;
    for (int channel = 1; channel <= kChannelCount; ++channel)
        if (!isChannelEmpty(image, channel))
            ++count;
    return count;
}

} // namespace

void runInfo(const Arguments& args, std::ostream& out) {
    const DataFile file = readDataFileAt(args.positional.at(0));
    const MemoryImage& image = file.image;

    std::ostringstream text;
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
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (isChannelEmpty(image, channel))
            continue;
        const ChannelGridRow row = channelGridRow(image, channel);
        text << channel;
        for (const std::string& cell : row.cells)
            text << '\t' << utf8ForDisplay(cell);
        text << '\t' << asciiForDisplay(readChannelName(image, channel)) << '\n';
    }
    out << text.str();
}

} // namespace orvel::cli
