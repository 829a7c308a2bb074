#pragma once
// The 16-byte records of the 128 memory channels (channel n is block n) and of the VFO
// (block 0), and the three tables kept beside them: which channels are empty, which are
// left out of scanning, and the channel names.

#include <string>
#include <string_view>

#include "memory_image.h"

namespace orvel {

inline constexpr int kChannelCount = 128;
inline constexpr Address kVfoRecord = 0x000;

constexpr Address channelRecord(int channel) { return blockAddress(channel); }

// Byte offsets and bit fields inside a record.
namespace record {
inline constexpr int kRxFrequency = 0; // BcdFrequency
inline constexpr int kOffset = 4;      // BcdFrequency: |transmit - receive|, or the VFO offset
inline constexpr int kDecode = 8;      // ToneCode, 2 bytes
inline constexpr int kEncode = 10;     // ToneCode, 2 bytes
inline constexpr int kFlags = 12;      // power, option signalling, beat shift, shift direction
inline constexpr int kModes = 13;      // raster (VFO: step), TX stop, bandwidth, VOX, BCL

inline constexpr Byte kPowerMask = 0x03; // 0 Low, 1 Mid, 2 High
inline constexpr Byte kOptionMask = 0x0C; // 0 Off, 1 Compand, 2 Scramble
inline constexpr int kOptionBit = 2;
inline constexpr Byte kBeatShiftMask = 0x30; // writers set only bit 4
inline constexpr int kBeatShiftBit = 4;
inline constexpr Byte kBeatShiftOn = 0x10;
inline constexpr Byte kShiftMask = 0xC0; // 00 none, 01 plus, 10 minus (11 reads as minus)
inline constexpr int kShiftBit = 6;
inline constexpr Byte kRasterMask = 0x0F; // 0 on 5 kHz, 1 on 6.25 kHz; the VFO's step index
inline constexpr Byte kModeFlagsMask = 0xF0; // TX stop, bandwidth, VOX, BCL
inline constexpr Byte kTxStop = 0x10;        // transmit inhibited (channels only)
inline constexpr Byte kNarrow = 0x20;
inline constexpr Byte kVox = 0x40;
inline constexpr Byte kBcl = 0x80;

inline constexpr Byte kPowerHigh = 2;
} // namespace record

enum class ShiftDirection : Byte { None = 0, Plus = 1, Minus = 2 };

enum class Raster : Byte { Khz5 = 0, Khz6_25 = 1 };

// The raster's spacing in units of 10 Hz.
constexpr std::int64_t rasterStep(Raster raster) { return raster == Raster::Khz5 ? 500 : 625; }

// Empty channels: bit (n-1) mod 8 of byte 0xCB0 + (n-1) div 8 set. All ones in erased memory.
bool isChannelEmpty(const MemoryImage& image, int channel);
void setChannelEmpty(MemoryImage& image, int channel, bool empty);

// Scanning: the same indexing in the skip map at 0xCC0; a set bit leaves the channel out.
bool isChannelScanned(const MemoryImage& image, int channel);
void setChannelScanned(MemoryImage& image, int channel, bool scanned);

// Names: 5 bytes per channel from 0xA10, packed without gaps (so they cross block
// boundaries), upper-case ASCII, 0xFF filling the tail of a shorter name.
inline constexpr Address kChannelNameTable = 0xA10;
inline constexpr int kChannelNameLength = 5;
std::string readChannelName(const MemoryImage& image, int channel);
void writeChannelName(MemoryImage& image, int channel, std::string_view name);

} // namespace orvel
