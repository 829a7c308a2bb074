#pragma once
// Whole-channel commands of the channel grid: Copy and Paste through a one-channel clipboard,
// Clear, and Delete and Insert, which shift the channels below a row up or down inside the
// fixed 128-channel memory. A channel moves as its 16-byte record together with its bits in
// the empty-channel map and the scan-skip map. Names are not moved: a name stays with its
// channel number.

#include <optional>

#include "memory_image.h"

namespace orvel {

struct ChannelClipboard {
    Block record{};       // the copied channel's 16 record bytes
    bool emptyBit = true; // its bit in the empty-channel map (set = empty)
    bool skipBit = true;  // its bit in the scan-skip map (set = not scanned)
    bool filled = false;  // true once something was copied
    bool operator==(const ChannelClipboard&) const = default;
};

// The channel with its two map bits, filled; nothing for an empty channel (its empty-map
// bit set), so a clipboard never holds an empty channel.
std::optional<ChannelClipboard> copyChannel(const MemoryImage& image, int channel);

// Writes the clipboard's record and map bits into the channel, replacing what was there.
// An unfilled clipboard changes nothing.
void pasteChannel(MemoryImage& image, int channel, const ChannelClipboard& clipboard);

// Record 16 x 0xFF, marked empty and not scanned.
void clearChannel(MemoryImage& image, int channel);

// Channels channel+1 .. 128 move up by one; channel 128 is cleared.
void deleteChannel(MemoryImage& image, int channel);

// Channels channel .. 127 move down by one (channel 128 falls off the end); the channel
// itself is cleared.
void insertChannel(MemoryImage& image, int channel);

// Whether Insert would drop a channel in use: channel 128's empty-map bit is clear.
bool insertWouldDropChannel(const MemoryImage& image);

} // namespace orvel
