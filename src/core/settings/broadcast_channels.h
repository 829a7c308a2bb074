// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 25 presets of the radio's broadcast (FM) receiver at 0x9A0-0xA03, one packed BCD
// frequency each (0 or 0xFF x 4: no channel), and the selected preset at 0xC98.
// The frequency after the table (0xA04-0xA07) is not part of it.

#include "image/frequency.h"
#include "image/memory_map.h"

#include <array>

namespace orvel {

inline constexpr Frequency kBroadcastLowest = 7'000'000;   // 70.00000 MHz
inline constexpr Frequency kBroadcastHighest = 10'797'500; // 107.97500 MHz
inline constexpr Frequency kBroadcastStep = 500;           // 5 kHz

constexpr Address broadcastChannelAddress(int channel) {
    return kBroadcastChannelTable + kBroadcastChannelLength * (channel - 1);
}

struct BroadcastChannels {
    // Channel c is frequencies[c - 1]; 0 is an empty channel.
    std::array<Frequency, kBroadcastChannelCount> frequencies{};
    int selected = 0; // list position 0-24 (channel 1-25)

    bool operator==(const BroadcastChannels&) const = default;
};

// A selected-channel byte above 24 reads as channel 1.
BroadcastChannels loadBroadcastChannels(const MemoryImage& image);

// Writes the selected channel, erases the table and writes every channel that is not empty.
void storeBroadcastChannels(MemoryImage& image, const BroadcastChannels& channels);

struct BroadcastEntry {
    Frequency value;
    bool outOfRange; // the entry was clamped to 70.00000 or 107.97500 MHz
};

// A typed broadcast frequency: clamped to 70.00000-107.97500 MHz, then put on the 5 kHz
// raster (an exact half rounds up).
BroadcastEntry checkBroadcastFrequency(EnteredFrequency entered);

} // namespace orvel
