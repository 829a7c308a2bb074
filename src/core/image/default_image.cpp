// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_image.h"

#include "channel_cells.h"
#include "tone_list.h"

#include <initializer_list>
#include <vector>

namespace orvel {

namespace {

// 87.5 MHz in units of 10 Hz.
constexpr Frequency kBroadcastDefault = 8'750'000; // 87.5 MHz

// Written byte by byte from 0xC90, so these eleven bytes end on kFlags3 (0xC9A).
constexpr std::initializer_list<Byte> kDefaultSettings{0x05, 0x17, 0x24, 0x03, 0x00, 0x03,
                                                       0x02, 0x00, 0x00, 0x00, 0xFA};

using TuningRows = std::vector<std::vector<Byte>>;

// Rows differ in length; the write loop writes only the values a row has, so the rest of each
// 16-byte row keeps 0xFF from the fill.
const TuningRows kVhfRows{
    {0x69, 0x52, 0x4E, 0x49, 0x46, 0x43, 0x40, 0x3E, 0x3C, 0x36, 0x34, 0x3A},
    {0xA3, 0x80, 0x75, 0x67, 0x57, 0x4F, 0x4B, 0x46, 0x44, 0x3F, 0x3A, 0x3B},
    {0xBA, 0x87, 0x75, 0x67, 0x5E, 0x58, 0x52, 0x4D, 0x4A, 0x46, 0x3F},
    {0xBC, 0x99, 0x88, 0x77, 0x6A, 0x5C, 0x55, 0x52, 0x4B, 0x47, 0x3F},
    {0xB2, 0x90, 0x7E, 0x71, 0x64, 0x59, 0x51, 0x4E, 0x4B, 0x43, 0x3E, 0x3D},
    {0xA0, 0x88, 0x7B, 0x71, 0x67, 0x5E, 0x53, 0x4C, 0x46, 0x41, 0x39, 0x38, 0x39},
    {0x88, 0x7C, 0x73, 0x69, 0x61, 0x53, 0x4E, 0x45, 0x3C, 0x37, 0x33, 0x33, 0x35, 0x35, 0x38},
    {0x65, 0x5A, 0x54, 0x4A, 0x41, 0x32, 0x2D, 0x2C, 0x2C, 0x2D, 0x2E, 0x30, 0x32},
    {0x4E, 0x44, 0x32, 0x29, 0x29, 0x2B, 0x2D, 0x30, 0x32, 0x38},
};

const TuningRows kUhfRows{
    {0x5F, 0x53, 0x4C, 0x4B, 0x4B, 0x4B, 0x4A, 0x49, 0x49, 0x51, 0x5A, 0x5F, 0x6E, 0x7D},
    {0x5F, 0x53, 0x4C, 0x4B, 0x4B, 0x4B, 0x4A, 0x49, 0x49, 0x51, 0x5A, 0x5F, 0x6E, 0x7D},
    {0x5F, 0x53, 0x4C, 0x4B, 0x4B, 0x4B, 0x4A, 0x49, 0x49, 0x51, 0x5A, 0x5F, 0x6E, 0x7D},
    {0x87, 0x6A, 0x5F, 0x58, 0x54, 0x53, 0x51, 0x4F, 0x64, 0x56, 0x5C, 0x65, 0x6E, 0x78, 0x89},
    {0x87, 0x67, 0x60, 0x57, 0x55, 0x53, 0x50, 0x4F, 0x50, 0x53, 0x5C, 0x66, 0x6D, 0x76, 0x85,
     0x90},
    {0x7C, 0x6E, 0x61, 0x5B, 0x58, 0x53, 0x52, 0x4E, 0x4D, 0x57, 0x60, 0x6B, 0x78, 0x83, 0x92},
    {0x6B, 0x63, 0x5A, 0x55, 0x5E, 0x4E, 0x5C, 0x4D, 0x54, 0x61, 0x6A, 0x76, 0x7E, 0x8A, 0x9D},
    {0xB4, 0xA6, 0x98, 0x82, 0x7F, 0x78, 0x73, 0x75, 0x7F, 0x8A, 0x9A, 0xA8, 0xB7},
    {0xFF, 0xE7, 0xD0, 0xB9, 0xA2, 0x8B, 0xA2, 0xB9, 0xD0, 0xE7},
};

// Rows of 0xC8 of the given lengths, for the bands whose defaults are flat.
TuningRows flatRows(std::initializer_list<int> lengths) {
    TuningRows rows;
    for (const int length : lengths)
        rows.emplace_back(static_cast<std::size_t>(length), Byte{0xC8});
    return rows;
}

void writeTuningDefaults(MemoryImage& image, BandLimits limits) {
    // The UHF rows and this DQT value apply to any band edges not matched below.
    Byte dqt = 0x82;
    TuningRows rows = kUhfRows;
    // Both edges must match exactly for a table to be chosen.
    if (limits == BandLimits{134, 176}) {
        dqt = 0xA0;
        rows = kVhfRows;
    } else if (limits == BandLimits{430, 520}) {
        dqt = 0xA0;
        rows = flatRows({14, 15, 16, 16, 15, 13, 15, 16, 15});
    } else if (limits == BandLimits{350, 390}) {
        dqt = 0xC8;
        rows = flatRows({14, 14, 14, 15, 16, 15, 15, 13});
    }
    image.write(tuning::kDqtAddress, dqt);
    for (std::size_t g = 0; g < rows.size(); ++g)
        for (std::size_t i = 0; i < rows[g].size(); ++i)
            image.write(tuning::kQtBase + static_cast<Address>(tuning::kToneColumns * g + i),
                        rows[g][i]);
}

// The VFO on the lower band edge with a 5 MHz offset, High power, step 5K, Wide.
void writeDefaultVfo(MemoryImage& image, BandLimits limits) {
    encodeFrequency(image, kVfoRecord + record::kRxFrequency, frequencyFromMHz(limits.lower));
    encodeFrequency(image, kVfoRecord + record::kOffset, frequencyFromMHz(5));
    // The whole flags byte is written, so option, beat shift and shift direction are all 0.
    image.write(kVfoRecord + record::kFlags, record::kPowerHigh);
    // Step index 0 and every mode flag off.
    image.write(kVfoRecord + record::kModes, 0x00);
}

// The VFO panel is reset to step 5K, duplex off, no tones and the main switch On; its
// selectors write what they show.
void writeDefaultPanel(MemoryImage& image) {
    // Bytes 8-11, both tone codes, become tone::kNone.
    for (int i = record::kDecode; i < record::kFlags; ++i)
        image.write(kVfoRecord + i, tone::kNone);
    image.setBit(settings::kFlags3, settings::kManualSwitchBit, true);
}

} // namespace

void buildDefaultImage(MemoryImage& image, BandLimits limits) {
    // Read before the fill below, which would erase them.
    const Byte variant = image.read(ident::kModelVariant);
    const Byte bandIndex = image.read(ident::kBandIndex);

    // After the fill every bit of the empty map is set, so all 128 channels read as empty.
    image.fill(kErased);
    for (int channel = 1; channel <= kChannelCount; ++channel)
        image.write(channelRecord(channel) + record::kModes, 0x00);
    writeBandEdges(image, limits);
    // The VFO's other bytes, written after the fill, sit on top of erased memory.
    writeDefaultVfo(image, limits);

    // address advances through 0xC9A; the loop writes the bytes in list order.
    Address address = settings::kSquelch; // the settings from 0xC90 on
    for (const Byte b : kDefaultSettings)
        image.write(address++, b);
    for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
        image.write(ident::kModelName + static_cast<Address>(i), ident::kModelNameBytes[i]);
    image.write(ident::kModelVariant, variant);
    image.write(ident::kBandIndex, bandIndex);

    // Must follow the settings bytes: kFlags3 was just written from kDefaultSettings, and setting
    // the switch bit earlier would be overwritten.
    writeDefaultPanel(image);
    encodeFrequency(image, kDefaultBroadcastFrequency, kBroadcastDefault);
    writeTuningDefaults(image, limits);
}

// Settings, tuning values and names of kept channels are left alone.
void bandReset(MemoryImage& image, BandLimits limits) {
    writeDefaultVfo(image, limits);
    writeDefaultPanel(image);

    const Frequency lower = frequencyFromMHz(limits.lower);
    const Frequency upper = frequencyFromMHz(limits.upper);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        // Empty channels are treated as outside and erased as well.
        bool outside = isChannelEmpty(image, channel); // empty rows read as 0, below any band
        if (!outside) {
            const Address rec = channelRecord(channel);
            const Frequency receive = decodeFrequency(image, rec + record::kRxFrequency);
            const Frequency transmit = transmitFrequency(image, rec);
            // The edges are inclusive: a frequency equal to the upper edge is kept.
            outside = receive < lower || receive > upper || transmit < lower || transmit > upper;
        }
        if (outside)
            eraseChannel(image, channel);
    }
}

} // namespace orvel
