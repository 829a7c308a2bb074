// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole memory channel as the channel edit dialog shows it, read from the image with the
// dialog's fallbacks and written back as one record, and the rules the dialog applies to the
// frequencies and the name the user types.

#include "band.h"
#include "channel_record.h"
#include "frequency.h"
#include "tone_list.h"

#include <optional>
#include <string>

namespace orvel {

// Every field of one channel. A default-constructed value holds what a new channel starts
// with: no tones, High power, Wide, option and beat shift Off, every switch off.
struct ChannelEdit {
    bool inUse = false;
    Frequency receive = 0;
    Frequency transmit = 0;
    ToneCode decode;
    ToneCode encode;
    int power = record::kPowerHigh; // 0 Low, 1 Mid, 2 High
    int option = 0;                 // 0 Off, 1 Compand, 2 Scramble
    bool beatShift = false;
    bool narrow = false; // bandwidth: Wide or Narrow
    bool vox = false;
    bool bcl = false;
    bool txStop = false;
    bool scanned = false;
    Raster raster = Raster::Khz5;
    std::string name; // as the name box shows it: empty, or padded with spaces to five
    bool operator==(const ChannelEdit&) const = default;
};

// Channel 1-128 as the dialog opens it. An empty channel gives a value with inUse false and
// nothing else set. For a channel in use: a stored power of 3 reads as High, option 3 as Off,
// a beat shift other than 1 (bits 5-4) as Off; the raster follows the receive frequency's
// 100 Hz digit, not the stored raster nibble; a name of one to four characters is padded
// with spaces to five.
ChannelEdit loadChannelEdit(const MemoryImage& image, int channel);

// Writes the channel as the dialog's OK does. In use: bytes 0-15 become 0x00, then every
// field is written (the transmit frequency as shift direction and offset), then the scan
// bit, the in-use bit and the name. Empty: bytes 0-15 become 0xFF, the channel is marked
// empty and not scanned, and its name is erased.
void storeChannelEdit(MemoryImage& image, int channel, const ChannelEdit& edit);

// 5 kHz when the 100 Hz digit (the fourth decimal in MHz) is 0, else 6.25 kHz.
Raster rasterOfShownFrequency(Frequency frequency);

// The nearer of the nearest 5 kHz and 6.25 kHz points; at equal distance the 6.25 kHz point
// (the grid's frequencySnap takes the 5 kHz point there).
Frequency snapToNearerRaster(EnteredFrequency frequency);

struct ChannelFrequencyCheck {
    Frequency value = 0;
    bool outOfRange = false; // clamped to a band edge; the dialog says so
    bool operator==(const ChannelFrequencyCheck&) const = default;
};

// A receive frequency the user committed: at or above the upper edge it becomes the upper
// edge less 5 kHz, below the lower edge the lower edge (both out of range, not snapped);
// inside the band it is snapped with snapToNearerRaster.
ChannelFrequencyCheck checkEditedReceive(EnteredFrequency entered, BandLimits limits);

// A transmit frequency: clamped as the receive frequency, else rounded onto the raster.
ChannelFrequencyCheck checkEditedTransmit(EnteredFrequency entered, BandLimits limits,
                                          Raster raster);

inline constexpr int kChannelNameShownLength = 5;

// What a typed or pasted character becomes in a channel name: space, * + - 0-9 A-Z [ \ ] ^ _ `
// as they are, a-z in upper case; nothing for any other character.
std::optional<char> channelNameCharacter(char32_t typed);

} // namespace orvel
