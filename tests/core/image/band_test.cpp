// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/band.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The MHz value is packed as decimal digits: hundreds and tens in the first byte, units in the
// high nibble of the second, low nibble 0. For example, 66 becomes 0x06 0x60.
TEST(BandEdgeBytes, HundredsTensThenUnits) {
    EXPECT_EQ(bandEdgeBytes(136), (std::array<Byte, 2>{0x13, 0x60}));
    EXPECT_EQ(bandEdgeBytes(520), (std::array<Byte, 2>{0x52, 0x00}));
    EXPECT_EQ(bandEdgeBytes(66), (std::array<Byte, 2>{0x06, 0x60}));
}

TEST(BandEdges, AllThreeCopiesAreWrittenAndTheFirstIsRead) {
    MemoryImage image;
    writeBandEdges(image, {134, 176});
    // The lower then the upper edge take four bytes at each of 0xD08, 0x990 and 0xFDC: 134 gives
    // 13 40 and 176 gives 17 60.
    for (const Address copy : {0xD08, 0x990, 0xFDC}) {
        EXPECT_EQ(image.read(copy), 0x13) << std::hex << copy;
        EXPECT_EQ(image.read(copy + 1), 0x40);
        EXPECT_EQ(image.read(copy + 2), 0x17);
        EXPECT_EQ(image.read(copy + 3), 0x60);
    }
    EXPECT_EQ(deriveBandLimits(image), (BandLimits{134, 176}));

    // The copies are never read.
    image.write(0x990, 0xAA);
    image.write(0xFDC, 0xAA);
    EXPECT_EQ(deriveBandLimits(image), (BandLimits{134, 176}));
}

TEST(BandEdges, DerivationIgnoresTheLowNibbleOfTheSecondByte) {
    MemoryImage image;
    // 0x04 0x3F reads as 043, with the F dropped, so 43; 0x40 0x00 reads as 400.
    const std::array<Byte, 4> edges{0x04, 0x3F, 0x40, 0x00};
    for (int i = 0; i < 4; ++i)
        image.write(0xD08 + i, edges[i]);
    EXPECT_EQ(deriveBandLimits(image), (BandLimits{43, 400}));
}

TEST(BandEdges, ANonDecimalDigitFailsTheDerivation) {
    for (const Address bad : {0xD08, 0xD09, 0xD0A, 0xD0B}) {
        MemoryImage image;
        writeBandEdges(image, {400, 470});
        // Put a nibble above 9 into a digit position of this byte.
        image.write(bad, bad == 0xD09 || bad == 0xD0B ? 0xA0 : 0x4A);
        EXPECT_FALSE(deriveBandLimits(image).has_value()) << std::hex << bad;
    }
    // An image nothing was written to holds no valid digits, so no limits come out.
    MemoryImage erased;
    EXPECT_FALSE(deriveBandLimits(erased).has_value());
}

TEST(BandLimitsFromIndex, TheFiveBandsAndTheFallback) {
    // Indexes 0-4 pick the five bands. Every other index, including -1 and 255, falls back to
    // 400-470, the same as index 2.
    EXPECT_EQ(bandLimitsFromIndex(0), (BandLimits{134, 176}));
    EXPECT_EQ(bandLimitsFromIndex(1), (BandLimits{350, 390}));
    EXPECT_EQ(bandLimitsFromIndex(2), (BandLimits{400, 470}));
    EXPECT_EQ(bandLimitsFromIndex(3), (BandLimits{400, 480}));
    EXPECT_EQ(bandLimitsFromIndex(4), (BandLimits{430, 520}));
    EXPECT_EQ(bandLimitsFromIndex(5), (BandLimits{400, 470}));
    EXPECT_EQ(bandLimitsFromIndex(255), (BandLimits{400, 470}));
    EXPECT_EQ(bandLimitsFromIndex(-1), (BandLimits{400, 470}));
}

TEST(MaxOffset, TheBandWidthLessFiveKilohertz) {
    // The width is given in 10 Hz units: 42 MHz is 4,200,000 units, less 500 for 5 kHz, giving
    // 4,199,500.
    EXPECT_EQ(maxOffset({134, 176}), 4'199'500);
    EXPECT_EQ(maxOffset({400, 470}), 6'999'500);
}

TEST(NormaliseModelIdent, RepairsAMissingIdentity) {
    MemoryImage image; // 0xD06 = 0xFF
    // Besides repairing the identity, the call returns maxOffset of the given band. It then writes
    // the model name, variant '2' and a 0x00 at 0xD00-0xD07.
    EXPECT_EQ(normaliseModelIdent(image, {400, 470}), 6'999'500);
    const std::array<Byte, 8> expected{'O', 'R', ' ', 'V', 'E', 'L', '2', 0x00};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.read(0xD00 + i), expected[i]) << i;
}

TEST(NormaliseModelIdent, LeavesAKnownVariantAlone) {
    // Variants '1' and '2' count as known. Even a foreign byte 'X' at 0xD00 is left in place, and
    // only the band decides the result.
    for (const Byte variant : {Byte{'1'}, Byte{'2'}}) {
        MemoryImage image;
        image.write(0xD00, 'X');
        image.write(0xD06, variant);
        image.write(0xD07, 0x03);
        const MemoryImage before = image;
        EXPECT_EQ(normaliseModelIdent(image, {134, 176}), 4'199'500);
        EXPECT_EQ(image, before);
    }
}

// What a read from the radio must hold before the program takes it: its identity and a band.
TEST(RadioMemoryBand, OnlyAnOrvelsIdentityWithAValidBand) {
    MemoryImage radio;
    for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
        radio.write(ident::kModelName + static_cast<Address>(i), ident::kModelNameBytes[i]);
    radio.write(ident::kModelVariant, ident::kVariantUhf);
    writeBandEdges(radio, {400, 470});
    EXPECT_EQ(radioMemoryBand(radio), (BandLimits{400, 470}));

    struct Case {
        const char* what;
        Address address;
        Byte value;
    };
    // Writing 0x39 at 0xD0A makes the upper edge 390, and 0x40 makes it 400, so the lower edge
    // must be strictly below the upper.
    const Case cases[] = {
        {"another model name", 0xD02, 'X'},
        {"no variant", ident::kModelVariant, 0xFF},
        {"variant 3", ident::kModelVariant, '3'},
        {"a non-decimal edge", 0xD08, 0x4A},
        {"lower edge above the upper", 0xD0A, 0x39}, // 400-390
        {"equal edges", 0xD0A, 0x40},                // 400-400
    };
    for (const Case& c : cases) {
        MemoryImage changed = radio;
        changed.write(c.address, c.value);
        EXPECT_FALSE(radioMemoryBand(changed)) << c.what;
    }
    MemoryImage echoes; // a line that only acknowledges: every byte 0x06
    // An image of all 0x06 has neither the name nor decimal edges.
    echoes.fill(0x06);
    EXPECT_FALSE(radioMemoryBand(echoes));
}

} // namespace
} // namespace orvel
