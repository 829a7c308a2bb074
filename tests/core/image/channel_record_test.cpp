// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_record.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Checks per-channel storage in a MemoryImage. One map of flag bits marks a channel as in use when
// its bit is cleared, and a second map 0x10 bytes higher marks it as scanned when its bit is
// cleared. Names are packed five bytes each from 0xA10, upper-cased, cut to five characters and
// padded with 0xFF. Each check goes through the accessors and then reads the raw bytes, so the
// layout and the accessors are pinned together.
struct MapCase {
    int channel;
    Address byte;
    int bit;
};

class ChannelMaps : public testing::TestWithParam<MapCase> {};

TEST_P(ChannelMaps, EmptyAndScanBitsOfAChannel) {
    const MapCase& c = GetParam();
    MemoryImage image;
    EXPECT_TRUE(isChannelEmpty(image, c.channel)); // erased memory: every channel empty

    setChannelEmpty(image, c.channel, false);
    // Clearing the bit, not setting it, marks the channel in use; the other seven bits of the byte
    // keep their erased 1.
    EXPECT_EQ(image.read(c.byte), static_cast<Byte>(0xFF & ~(1 << c.bit)));
    EXPECT_FALSE(isChannelEmpty(image, c.channel));

    const Address skip = c.byte + 0x10;
    setChannelScanned(image, c.channel, true);
    EXPECT_EQ(image.read(skip), static_cast<Byte>(0xFF & ~(1 << c.bit)));
    EXPECT_TRUE(isChannelScanned(image, c.channel));
    setChannelScanned(image, c.channel, false);
    EXPECT_EQ(image.read(skip), 0xFF);
}

// Channel n maps to byte 0xCB0 + (n-1)/8, bit (n-1)%8: channel 9 gives 0xCB1 bit 0, and channel
// 128 gives 0xCBF bit 7, the last byte of the map.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelMaps,
                         testing::Values(MapCase{1, 0xCB0, 0}, MapCase{8, 0xCB0, 7},
                                         MapCase{9, 0xCB1, 0}, MapCase{128, 0xCBF, 7}));

TEST(ChannelNames, PackedFiveBytesPerChannelAcrossBlocks) {
    MemoryImage image;
    writeChannelName(image, 3, "ab1");
    // Channel 3 starts at 0xA10 + 5*2 = 0xA1A; the name is stored upper-cased and its two unused
    // bytes stay 0xFF.
    const std::array<Byte, 5> expected{0x41, 0x42, 0x31, 0xFF, 0xFF};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.read(0xA1A + i), expected[i]);
    EXPECT_EQ(readChannelName(image, 3), "AB1");

    writeChannelName(image, 4, "REPEATER"); // 0xA1F-0xA23 crosses into the next block
    EXPECT_EQ(readChannelName(image, 4), "REPEA");
    EXPECT_EQ(image.read(0xA23), 'A');
    EXPECT_EQ(image.read(0xA24), 0xFF); // channel 5 untouched
    EXPECT_EQ(readChannelName(image, 3), "AB1");

    // The name starts at 0xA10 + 5*127 = 0xC8B, so the last name ends at 0xC8F and 0xC90 just past
    // it stays erased.
    writeChannelName(image, 128, "LAST");
    EXPECT_EQ(image.read(0xC8B), 'L');
    EXPECT_EQ(image.read(0xC8F), 0xFF);
    EXPECT_EQ(image.read(0xC90), 0xFF);
}

TEST(ChannelNames, OnlyTheLettersAToZAreUpperCased) {
    // Their neighbours in ASCII and Latin-1 letters stay, whatever the locale would make of them.
    EXPECT_EQ(upperCaseName("`az{ 9-\xE9\xFF"), "`AZ{ 9-\xE9\xFF");
    MemoryImage image;
    writeChannelName(image, 1, "m\xE9z");
    EXPECT_EQ(readChannelName(image, 1), "M\xE9Z");
}

TEST(ChannelNames, ReadingStopsAtTheFirstErasedByte) {
    MemoryImage image;
    image.write(0xA10, 'A');
    image.write(0xA11, 0xFF);
    image.write(0xA12, 'B');
    // Channel 2 starts at 0xA15, which is still erased, so it reads empty; the B at 0xA12 lies
    // past the 0xFF that ends channel 1.
    EXPECT_EQ(readChannelName(image, 1), "A");
    EXPECT_EQ(readChannelName(image, 2), "");
}

} // namespace
} // namespace orvel
