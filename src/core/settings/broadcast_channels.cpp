// SPDX-License-Identifier: GPL-3.0-or-later
#include "broadcast_channels.h"

namespace orvel {

BroadcastChannels loadBroadcastChannels(const MemoryImage& image) {
    BroadcastChannels channels;
    const int selected = image.read(settings::kSelectedBroadcastChannel);
    // A stored selection at or above kBroadcastChannelCount falls back to position 0. For example,
    // with 25 channels a stored 25 reads as channel 1.
    channels.selected = selected < kBroadcastChannelCount ? selected : 0;
    // Channels are numbered from 1, so channel c fills frequencies[c - 1] from the bytes at
    // broadcastChannelAddress(c).
    for (int c = 1; c <= kBroadcastChannelCount; ++c)
        channels.frequencies[static_cast<std::size_t>(c - 1)] =
            decodeFrequency(image, broadcastChannelAddress(c));
    return channels;
}

void storeBroadcastChannels(MemoryImage& image, const BroadcastChannels& channels) {
    image.write(settings::kSelectedBroadcastChannel, static_cast<Byte>(channels.selected));
    // The bound is where a channel one past the last would start, so exactly the table is erased
    // and the byte after it is not.
    for (Address a = kBroadcastChannelTable;
         a < broadcastChannelAddress(kBroadcastChannelCount + 1); ++a)
        image.write(a, kErased);
    for (int c = 1; c <= kBroadcastChannelCount; ++c) {
        const Frequency value = channels.frequencies[static_cast<std::size_t>(c - 1)];
        // A zero frequency is an empty channel. It is not encoded, so its slot keeps the erased
        // bytes written by the loop above.
        if (value > 0)
            encodeFrequency(image, broadcastChannelAddress(c), value);
    }
}

BroadcastEntry checkBroadcastFrequency(EnteredFrequency entered) {
    // An entry outside the band is replaced by the nearer edge and flagged. Only entries inside
    // the band go through roundToMultiple.
    if (entered > EnteredFrequency::fromFrequency(kBroadcastHighest))
        return {kBroadcastHighest, true};
    if (entered < EnteredFrequency::fromFrequency(kBroadcastLowest))
        return {kBroadcastLowest, true};
    return {roundToMultiple(entered, kBroadcastStep), false};
}

} // namespace orvel
