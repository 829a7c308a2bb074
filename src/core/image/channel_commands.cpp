// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_commands.h"

#include "channel_record.h"
#include "frequency.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace orvel {

namespace {

// A channel with everything that moves with it when channels are moved or sorted.
struct WholeChannel {
    Block record{};
    bool empty = true;
    bool scanned = false;
    // The raw name bytes, moved with the channel by takeWholeChannel and putWholeChannel.
    std::array<Byte, kChannelNameLength> name{};
};

Address nameAddress(int channel) {
    // Channels are numbered from 1. For example, channel 3 starts at the table plus 2 *
    // kChannelNameLength.
    return kChannelNameTable + (channel - 1) * kChannelNameLength;
}

WholeChannel takeWholeChannel(const MemoryImage& image, int channel) {
    WholeChannel whole;
    whole.record = image.readBlock(channel);
    whole.empty = isChannelEmpty(image, channel);
    whole.scanned = isChannelScanned(image, channel);
    for (int i = 0; i < kChannelNameLength; ++i)
        whole.name[i] = image.read(nameAddress(channel) + i);
    return whole;
}

void putWholeChannel(MemoryImage& image, int channel, const WholeChannel& whole) {
    image.writeBlock(channel, whole.record);
    setChannelEmpty(image, channel, whole.empty);
    setChannelScanned(image, channel, whole.scanned);
    for (int i = 0; i < kChannelNameLength; ++i)
        image.write(nameAddress(channel) + i, whole.name[i]);
}

void swapWholeChannels(MemoryImage& image, int a, int b) {
    // The first channel is saved before it is overwritten, so neither channel is lost in the swap.
    const WholeChannel first = takeWholeChannel(image, a);
    putWholeChannel(image, a, takeWholeChannel(image, b));
    putWholeChannel(image, b, first);
}

// Channel `to` takes the record and both map bits of channel `from`.
void moveChannel(MemoryImage& image, int from, int to) {
    // Unlike putWholeChannel, this leaves the name table alone, so Delete and Insert keep each
    // name on its channel number.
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
    // The clipboard stores the inverse of "scanned"; pasteChannel inverts it again.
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
    // Every byte, the modes byte included, becomes kErased; eraseChannel instead sets the modes
    // byte to 0x0F.
    erased.fill(kErased);
    image.writeBlock(channel, erased);
    setChannelEmpty(image, channel, true);
    setChannelScanned(image, channel, false);
}

void deleteChannel(MemoryImage& image, int channel) {
    // Ascending order reads each channel n+1 before it is overwritten. For channel 128 the loop is
    // empty, and only the clear below runs.
    for (int n = channel; n < kChannelCount; ++n)
        moveChannel(image, n + 1, n);
    clearChannel(image, kChannelCount);
}

void insertChannel(MemoryImage& image, int channel) {
    // Descending order copies each channel down before its own slot is overwritten. For example,
    // Insert at 5 copies 127 to 128, then 126 to 127, down to 5 to 6, and then clears 5.
    for (int n = kChannelCount - 1; n >= channel; --n)
        moveChannel(image, n, n + 1);
    clearChannel(image, channel);
}

bool insertWouldDropChannel(const MemoryImage& image) {
    return !isChannelEmpty(image, kChannelCount);
}

ChannelClipboard copyAnyChannel(const MemoryImage& image, int channel) {
    ChannelClipboard clipboard;
    clipboard.record = image.readBlock(channel);
    clipboard.emptyBit = isChannelEmpty(image, channel);
    clipboard.skipBit = !isChannelScanned(image, channel);
    clipboard.filled = true;
    return clipboard;
}

PasteReach pasteReach(const MemoryImage& image, int channel, int count) {
    PasteReach reach;
    // For example, channel 120 with count 12 gives last = 131, so 3 are left out and channels
    // 120-128 are checked for overwriting.
    const int last = channel + count - 1;
    reach.leftOut = std::max(0, last - kChannelCount);
    for (int n = channel; n <= std::min(last, kChannelCount); ++n)
        reach.overwritten += isChannelEmpty(image, n) ? 0 : 1;
    return reach;
}

void pasteChannels(MemoryImage& image, int channel, const std::vector<ChannelClipboard>& copied) {
    // Stops at channel 128; unfilled entries are skipped by pasteChannel.
    for (std::size_t i = 0; i < copied.size() && channel + int(i) <= kChannelCount; ++i)
        pasteChannel(image, channel + int(i), copied[i]);
}

void deleteChannels(MemoryImage& image, std::vector<int> channels) {
    // Deleting from the highest channel down means each Delete shifts only channels not yet
    // processed; duplicates become adjacent after the sort and are removed so that no channel is
    // deleted twice.
    std::sort(channels.begin(), channels.end(), std::greater<>());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    for (const int channel : channels)
        deleteChannel(image, channel);
}

void insertChannels(MemoryImage& image, int channel, int count) {
    // Each Insert at the same place pushes the channels opened before it further down.
    for (int i = 0; i < count; ++i)
        insertChannel(image, channel);
}

int channelsDroppedByInsert(const MemoryImage& image, int count) {
    int dropped = 0;
    // Counts the last count channels; the max(1, ...) keeps a count above 128 inside the range.
    for (int n = std::max(1, kChannelCount - count + 1); n <= kChannelCount; ++n)
        dropped += isChannelEmpty(image, n) ? 0 : 1;
    return dropped;
}

} // namespace orvel

namespace orvel {

bool moveChannels(MemoryImage& image, const std::vector<int>& channels, MoveDirection direction) {
    if (channels.empty())
        return false;
    // The order of the swaps keeps adjacent chosen channels together. For example, {3,4} Up swaps
    // 3 with 2, then 4 with 3, giving 2=old 3, 3=old 4, 4=old 2.
    if (direction == MoveDirection::Up) {
        if (channels.front() <= 1)
            return false;
        for (const int channel : channels)
            swapWholeChannels(image, channel, channel - 1);
    } else {
        if (channels.back() >= kChannelCount)
            return false;
        for (auto it = channels.rbegin(); it != channels.rend(); ++it)
            swapWholeChannels(image, *it, *it + 1);
    }
    return true;
}

int moveChannelsTo(MemoryImage& image, const std::vector<int>& channels, int before) {
    std::vector<WholeChannel> moved, others;
    int landing = before;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        // binary_search relies on the channels being in ascending order.
        const bool chosen = std::binary_search(channels.begin(), channels.end(), channel);
        (chosen ? moved : others).push_back(takeWholeChannel(image, channel));
        if (chosen && channel < before)
            --landing; // every chosen channel above the drop point closes up under it
    }
    // For example, channels {2,3} dropped before 6 give landing 4: the others are 1,4,5,6,..., and
    // inserting at index 3 puts the two into channels 4 and 5, in front of the old 6.
    others.insert(others.begin() + (landing - 1), moved.begin(), moved.end());
    for (int channel = 1; channel <= kChannelCount; ++channel)
        putWholeChannel(image, channel, others[channel - 1]);
    return landing;
}

void sortChannels(MemoryImage& image, const std::vector<int>& channels, SortKey key) {
    struct Entry {
        WholeChannel whole;
        Frequency rx = 0;
        std::string name;
    };
    std::vector<Entry> entries;
    for (const int channel : channels)
        entries.push_back({takeWholeChannel(image, channel),
                           decodeFrequency(image, channelRecord(channel) + record::kRxFrequency),
                           readChannelName(image, channel)});
    // stable_sort keeps channels with equal keys, and all empty channels, in their old order.
    std::stable_sort(entries.begin(), entries.end(), [key](const Entry& a, const Entry& b) {
        if (a.whole.empty != b.whole.empty)
            return b.whole.empty;
        if (a.whole.empty)
            return false;
        return key == SortKey::Frequency ? a.rx < b.rx : a.name < b.name;
    });
    // The sorted channels are written back into the same channel numbers, in the order given;
    // their names travel with them.
    for (std::size_t i = 0; i < channels.size(); ++i)
        putWholeChannel(image, channels[i], entries[i].whole);
}

} // namespace orvel
