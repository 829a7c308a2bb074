// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's band and identity, kept at 0xD00-0xD0B: model name and variant, band index,
// and the band edges as BCD bytes (with two more copies of the edges elsewhere).

#include "frequency.h"
#include "memory_map.h"

#include <array>
#include <optional>
#include <string>

namespace orvel {

// Lower and upper band edge in whole MHz.
struct BandLimits {
    int lower = 0;
    int upper = 0;
    bool operator==(const BandLimits&) const = default;
};

// One band edge as two bytes: hundreds|tens, then units in the high nibble (136 -> 13 60).
std::array<Byte, 2> bandEdgeBytes(int mhz);

// The edges from 0xD08-0xD0B; nothing when a digit nibble there is above 9.
std::optional<BandLimits> deriveBandLimits(const MemoryImage& image);

// The band of a memory read from a radio, or nothing when it does not look like an Orvel's:
// the model name "OR VEL" and a variant '1' or '2' at 0xD00-0xD06, and band edges of decimal
// digits with the lower edge below the upper one. A line that only echoes or acknowledges
// gives a memory of one repeated byte, which fails these checks.
std::optional<BandLimits> radioMemoryBand(const MemoryImage& image);

// The default edges of band index 0-4; any other index gives 400-470 MHz.
BandLimits bandLimitsFromIndex(int bandIndex);

// The identity bytes as they are stored: the model name (6 bytes), the variant and the band
// index, whatever they hold.
std::string storedModelName(const MemoryImage& image);
Byte storedModelVariant(const MemoryImage& image);
Byte storedBandIndex(const MemoryImage& image);
// Writes the variant and band index bytes (the model a new image is built for).
void writeModelChoice(MemoryImage& image, Byte variant, Byte bandIndex);

// Writes all three copies of the band edges.
void writeBandEdges(MemoryImage& image, BandLimits limits);

// The largest VFO offset the band allows, in units of 10 Hz: the band's width less 5 kHz.
Frequency maxOffset(BandLimits limits);

// Repairs a missing model identity (model name, variant '2', band index 0) when the variant
// byte is neither '1' nor '2', and returns the MaxOffset of the given band.
Frequency normaliseModelIdent(MemoryImage& image, BandLimits limits);

} // namespace orvel
