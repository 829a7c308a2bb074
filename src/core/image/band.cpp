// SPDX-License-Identifier: GPL-3.0-or-later
#include "band.h"

namespace orvel {

namespace {
// Default edges in MHz for band indices 0 .. kBandCount-1, looked up by bandLimitsFromIndex.
constexpr BandLimits kBandTable[ident::kBandCount] = {
    {134, 176}, {350, 390}, {400, 470}, {400, 480}, {430, 520}};
// Returned by bandLimitsFromIndex for any index outside the table.
constexpr BandLimits kOtherBand{400, 470};

// Reads three BCD digits from two bytes: both nibbles of the first byte, then the high nibble of
// the second. For example, 0x13 0x60 gives 1*100 + 3*10 + 6 = 136.
std::optional<int> readEdge(const MemoryImage& image, Address address) {
    const Byte first = image.read(address);
    const Byte second = image.read(address + 1);
    const int hundreds = first >> 4, tens = first & 0x0F, units = second >> 4;
    // Any digit above 9 makes the whole edge unreadable rather than giving a wrong number.
    if (hundreds > 9 || tens > 9 || units > 9)
        return std::nullopt;
    return hundreds * 100 + tens * 10 + units; // the low nibble of the second byte is ignored
}
} // namespace

// The inverse of readEdge. For example, 136 gives (1*16 + 3) = 0x13 and 6*16 = 0x60, with the low
// nibble of the second byte always 0.
std::array<Byte, 2> bandEdgeBytes(int mhz) {
    return {static_cast<Byte>((mhz / 100) * 16 + (mhz / 10) % 10),
            static_cast<Byte>((mhz % 10) * 16)};
}

// Only the first copy of the edges is read; writeBandEdges keeps all three copies equal.
std::optional<BandLimits> deriveBandLimits(const MemoryImage& image) {
    const auto lower = readEdge(image, ident::kBandEdges);
    const auto upper = readEdge(image, ident::kBandEdges + 2);
    if (!lower || !upper)
        return std::nullopt;
    return BandLimits{*lower, *upper};
}

std::optional<BandLimits> radioMemoryBand(const MemoryImage& image) {
    for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
        if (image.read(ident::kModelName + static_cast<Address>(i)) != ident::kModelNameBytes[i])
            return std::nullopt;
    const Byte variant = image.read(ident::kModelVariant);
    if (variant != ident::kVariantVhf && variant != ident::kVariantUhf)
        return std::nullopt;
    const auto limits = deriveBandLimits(image);
    // Equal edges are rejected too, since a band of zero width cannot hold a channel.
    if (!limits || limits->lower >= limits->upper)
        return std::nullopt;
    return limits;
}

// A negative index or one at or above kBandCount falls back to kOtherBand instead of indexing past
// the table.
BandLimits bandLimitsFromIndex(int bandIndex) {
    if (bandIndex < 0 || bandIndex >= ident::kBandCount)
        return kOtherBand;
    return kBandTable[bandIndex];
}

void writeBandEdges(MemoryImage& image, BandLimits limits) {
    const auto lower = bandEdgeBytes(limits.lower);
    const auto upper = bandEdgeBytes(limits.upper);
    // The same four bytes go to each copy, in the layout that deriveBandLimits reads back.
    for (const Address copy : {ident::kBandEdges, ident::kBandEdgesCopy2, ident::kBandEdgesCopy3}) {
        image.write(copy, lower[0]);
        image.write(copy + 1, lower[1]);
        image.write(copy + 2, upper[0]);
        image.write(copy + 3, upper[1]);
    }
}

std::string storedModelName(const MemoryImage& image) {
    std::string name;
    for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
        name.push_back(static_cast<char>(image.read(ident::kModelName + static_cast<Address>(i))));
    return name;
}

Byte storedModelVariant(const MemoryImage& image) {
    return image.read(ident::kModelVariant);
}

Byte storedBandIndex(const MemoryImage& image) {
    return image.read(ident::kBandIndex);
}

void writeModelChoice(MemoryImage& image, Byte variant, Byte bandIndex) {
    image.write(ident::kModelVariant, variant);
    image.write(ident::kBandIndex, bandIndex);
}

Frequency maxOffset(BandLimits limits) {
    // Frequency is in units of 10 Hz, so 500 is 5 kHz. For example, 400-470 MHz gives
    // frequencyFromMHz(70) - 500, which is 69.995 MHz.
    return frequencyFromMHz(limits.upper - limits.lower) - 500;
}

Frequency normaliseModelIdent(MemoryImage& image, BandLimits limits) {
    // Only the variant byte decides whether the identity is repaired; a valid variant leaves the
    // name and band index untouched even if they differ.
    const Byte variant = image.read(ident::kModelVariant);
    if (variant != ident::kVariantVhf && variant != ident::kVariantUhf) {
        for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
            image.write(ident::kModelName + static_cast<Address>(i), ident::kModelNameBytes[i]);
        image.write(ident::kModelVariant, ident::kVariantUhf);
        image.write(ident::kBandIndex, 0x00);
    }
    // The band edges are not written here; the offset is computed from the limits passed in,
    // whether or not a repair happened.
    return maxOffset(limits);
}

} // namespace orvel
