// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-channel commands of the channel grid: Copy and Paste through a one-channel clipboard,
// Clear, and Delete and Insert, which shift the channels below a row up or down inside the
// fixed 128-channel memory. A channel moves as its 16-byte record together with its bits in
// the empty-channel map and the scan-skip map. Names are not moved: a name stays with its
// channel number.

#include "memory_image.h"

#include <optional>
#include <vector>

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

// ---- several channels at once (a selection of rows) ----

// The channel as it is, empty or not: a copy of several rows keeps their empty rows.
ChannelClipboard copyAnyChannel(const MemoryImage& image, int channel);

// What pasting count channels from channel down would do: how many would run past channel
// 128 (and are left out), and how many channels in use they would overwrite.
struct PasteReach {
    int leftOut = 0;
    int overwritten = 0;
};
PasteReach pasteReach(const MemoryImage& image, int channel, int count);

// Writes the copied channels from channel down; those past channel 128 are left out.
void pasteChannels(MemoryImage& image, int channel, const std::vector<ChannelClipboard>& copied);

// Deletes each of the channels (any order given) as single Deletes from the last one up
// would: the channels below close every gap.
void deleteChannels(MemoryImage& image, std::vector<int> channels);

// Opens count empty channels at channel; the last count channels fall off the end.
void insertChannels(MemoryImage& image, int channel, int count);

// How many channels in use Insert of count channels would drop off the end.
int channelsDroppedByInsert(const MemoryImage& image, int count);

// ---- moving channels: a moved channel takes its record, both map bits and its name along ----

// Each of the channels (ascending, distinct) changes place with the one above it (Up) or below
// it (Down); nothing moves when the first channel is 1 (Up) or the last is 128 (Down).
// Returns whether anything moved.
enum class MoveDirection { Up, Down };
bool moveChannels(MemoryImage& image, const std::vector<int>& channels, MoveDirection direction);

// Takes the channels (ascending, distinct) out of their places and puts them, in their order,
// in front of channel `before` (129: after the last channel); the channels between close up.
// Returns the channel where the first of them lands.
int moveChannelsTo(MemoryImage& image, const std::vector<int>& channels, int before);

// Reorders the channels among their own places: by receive frequency or by name, channels
// in use first and in their old order where the keys are equal, empty channels last.
enum class SortKey { Frequency, Name };
void sortChannels(MemoryImage& image, const std::vector<int>& channels, SortKey key);

} // namespace orvel
