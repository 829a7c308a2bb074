// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 16-byte records of the 128 memory channels (channel n is block n) and of the VFO
// (block 0), and the three tables kept beside them: which channels are empty, which are
// left out of scanning, and the channel names.

#include "memory_map.h"

#include <string>
#include <string_view>

namespace orvel {

enum class ShiftDirection : Byte { None = 0, Plus = 1, Minus = 2 };

enum class Raster : Byte { Khz5 = 0, Khz6_25 = 1 };

// The raster's spacing in units of 10 Hz.
constexpr std::int64_t rasterStep(Raster raster) {
    return raster == Raster::Khz5 ? 500 : 625;
}

// Empty channels: a set bit in the empty-channel map. All ones in erased memory.
bool isChannelEmpty(const MemoryImage& image, int channel);
void setChannelEmpty(MemoryImage& image, int channel, bool empty);

// Scanning: a set bit in the scan-skip map leaves the channel out.
bool isChannelScanned(const MemoryImage& image, int channel);
void setChannelScanned(MemoryImage& image, int channel, bool scanned);

// Names: kChannelNameLength upper-case ASCII bytes per channel in the name table.
std::string readChannelName(const MemoryImage& image, int channel);
void writeChannelName(MemoryImage& image, int channel, std::string_view name);

// A name's text with the letters a-z in upper case, as the name table stores them; every other
// byte as it is, whatever the locale.
std::string upperCaseName(std::string_view name);

} // namespace orvel
