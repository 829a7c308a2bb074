#include "channel_commands.h"

#include "channel_record.h"

namespace orvel {

namespace {

// Channel `to` takes the record and both map bits of channel `from`.
void moveChannel(MemoryImage& image, int from, int to) {
    image.writeBlock(to, image.readBlock(from));
    setChannelEmpty(image, to, isChannelEmpty(image, from));
    setChannelScanned(image, to, isChannelScanned(image, from));
}

} // namespace

std::optional<ChannelClipboard> copyChannel(const MemoryImage& image, int channel) {
    if (isChannelEmpty(image, channel))
        return std::nullopt;
    ChannelClipboard clipboard;
    clipboard.record = image.readBlock(channel);
    clipboard.emptyBit = false;
    clipboard.skipBit = !isChannelScanned(image, channel);
    clipboard.filled = true;
    return clipboard;
}

void pasteChannel(MemoryImage& image, int channel, const ChannelClipboard& clipboard) {
    if (!clipboard.filled)
        return;
    image.writeBlock(channel, clipboard.record);
    setChannelEmpty(image, channel, clipboard.emptyBit);
    setChannelScanned(image, channel, !clipboard.skipBit);
}

void clearChannel(MemoryImage& image, int channel) {
    Block erased;
    erased.fill(kErased);
    image.writeBlock(channel, erased);
    setChannelEmpty(image, channel, true);
    setChannelScanned(image, channel, false);
}

void deleteChannel(MemoryImage& image, int channel) {
    for (int n = channel; n < kChannelCount; ++n)
        moveChannel(image, n + 1, n);
    clearChannel(image, kChannelCount);
}

void insertChannel(MemoryImage& image, int channel) {
    for (int n = kChannelCount - 1; n >= channel; --n)
        moveChannel(image, n, n + 1);
    clearChannel(image, channel);
}

bool insertWouldDropChannel(const MemoryImage& image) {
    return !isChannelEmpty(image, kChannelCount);
}

} // namespace orvel
