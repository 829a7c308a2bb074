// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/default_image.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvel {
namespace {

// Tests buildDefaultImage and bandReset on a MemoryImage. The defaultImage helper first soils
// every byte, so anything the builder does not rewrite shows up. It plants the model variant and
// band index, which the builder must keep, and then builds. The checks compare fixed regions byte
// for byte and require every other address to read erased 0xFF. Tuning tables are checked by row
// lengths. bandReset is checked for which channels it erases, which it leaves byte-identical, and
// which shared settings it rewrites or keeps.
MemoryImage defaultImage(BandLimits limits, Byte variant, Byte bandIndex) {
    MemoryImage image;
    image.fill(0x5A); // whatever was there before must not survive
    image.write(0xD06, variant);
    image.write(0xD07, bandIndex);
    buildDefaultImage(image, limits);
    return image;
}

// Compares consecutive bytes from start and reports a failing address in hex, so a mismatch inside
// a long run names its byte.
void expectBytes(const MemoryImage& image, Address start, std::vector<Byte> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(image.read(start + static_cast<Address>(i)), bytes[i])
            << "at 0x" << std::hex << start + static_cast<Address>(i);
}

// How far each tuning row is written: one past its last byte that is not 0xFF.
std::vector<int> tuningRowLengths(const MemoryImage& image) {
    std::vector<int> lengths;
    // Nine rows, 0x820 through 0x8A0 inclusive, one per 16-byte block.
    for (Address row = 0x820; row <= 0x8A0; row += 16) {
        int length = 16;
        // Trims trailing 0xFF bytes: a fully written row gives 16 and a row left erased gives 0,
        // as the last row of the 350-390 band does.
        while (length > 0 && image.read(row + length - 1) == 0xFF)
            --length;
        lengths.push_back(length);
    }
    return lengths;
}

TEST(DefaultImage, VhfBandByteForByte) {
    const MemoryImage image = defaultImage({134, 176}, 0x31, 0x00);

    expectBytes(image, 0x000,
                {0x00, 0x00, 0x40, 0x13, 0x00, 0x00, 0x50, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00,
                 0xFF, 0xFF});
    // 0xD06 and 0xD07 still hold the variant and index the helper planted, so the builder keeps
    // them; the four bytes after are the band edges, the same four as at 0x990 and 0xFDC.
    expectBytes(image, 0xD00, {'O', 'R', ' ', 'V', 'E', 'L', 0x31, 0x00, 0x13, 0x40, 0x17, 0x60});
    expectBytes(image, 0x990, {0x13, 0x40, 0x17, 0x60});
    expectBytes(image, 0xFDC, {0x13, 0x40, 0x17, 0x60});
    expectBytes(image, 0xA04, {0x00, 0x00, 0x75, 0x08});
    expectBytes(image, 0xC90,
                {0x05, 0x17, 0x24, 0x03, 0x00, 0x03, 0x02, 0x00, 0x00, 0x00, 0xFA, 0xFF});
    expectBytes(image, 0x810, {0xA0, 0xFF});
    expectBytes(image, 0x820,
                {0x69, 0x52, 0x4E, 0x49, 0x46, 0x43, 0x40, 0x3E, 0x3C, 0x36, 0x34, 0x3A, 0xFF});
    expectBytes(image, 0x8A0, {0x4E, 0x44, 0x32, 0x29, 0x29, 0x2B, 0x2D, 0x30, 0x32, 0x38, 0xFF});
    EXPECT_EQ(tuningRowLengths(image), (std::vector<int>{12, 12, 11, 11, 12, 13, 15, 13, 10}));

    // Every channel empty, unscanned and unnamed, with only byte 13 written.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        ASSERT_TRUE(isChannelEmpty(image, channel));
        ASSERT_FALSE(isChannelScanned(image, channel));
        ASSERT_EQ(readChannelName(image, channel), "");
        for (int i = 0; i < kBlockSize; ++i)
            ASSERT_EQ(image.read(channelRecord(channel) + i), i == 13 ? 0x00 : 0xFF);
    }
}

TEST(DefaultImage, EverythingElseIsErased) {
    const MemoryImage image = defaultImage({134, 176}, 0x31, 0x00);
    auto listed = [](Address a) {
        // These are the regions the VHF checks name; the loop below demands 0xFF everywhere else,
        // so any stray write by the builder fails there.
        return a <= 0x00D || (a >= 0x010 && a <= 0x80F && a % 16 == 13) ||
               (a >= 0x810 && a <= 0x8AF) || (a >= 0x990 && a <= 0x993) ||
               (a >= 0xA04 && a <= 0xA07) || (a >= 0xC90 && a <= 0xC9A) ||
               (a >= 0xD00 && a <= 0xD0B) || (a >= 0xFDC && a <= 0xFDF);
    };
    for (Address a = 0; a < static_cast<Address>(kImageSize); ++a) {
        if (!listed(a)) {
            ASSERT_EQ(image.read(a), 0xFF) << "at 0x" << std::hex << a;
        }
    }
}

struct TuningCase {
    BandLimits limits;
    Byte dqt;
    std::vector<Byte> firstRow; // the start of row 0x820
    std::vector<int> rowLengths;
};

class TuningDefaults : public testing::TestWithParam<TuningCase> {};

TEST_P(TuningDefaults, ChosenByTheBand) {
    const TuningCase& c = GetParam();
    // Variant and index are the same for every case, so only the limits choose the tuning
    // defaults.
    const MemoryImage image = defaultImage(c.limits, 0x32, 0x02);
    EXPECT_EQ(image.read(0x810), c.dqt);
    expectBytes(image, 0x820, c.firstRow);
    EXPECT_EQ(tuningRowLengths(image), c.rowLengths);
}

const std::vector<int> kUhfLengths{14, 14, 14, 15, 16, 15, 15, 13, 10};

// The 430-520 and 350-390 bands each get their own table. Any other limits fall back to the table
// shared by 400-470 and 400-480.
INSTANTIATE_TEST_SUITE_P(
    Bands, TuningDefaults,
    testing::Values(
        TuningCase{{430, 520}, 0xA0, {0xC8, 0xC8}, {14, 15, 16, 16, 15, 13, 15, 16, 15}},
        TuningCase{{350, 390}, 0xC8, {0xC8, 0xC8}, {14, 14, 14, 15, 16, 15, 15, 13, 0}},
        TuningCase{{400, 470}, 0x82, {0x5F, 0x53, 0x4C}, kUhfLengths},
        TuningCase{{400, 480}, 0x82, {0x5F, 0x53, 0x4C}, kUhfLengths},
        TuningCase{{136, 174}, 0x82, {0x5F, 0x53, 0x4C}, kUhfLengths})); // custom bands too

TEST(DefaultImage, UhfTableRows) {
    const MemoryImage image = defaultImage({400, 470}, 0x32, 0x02);
    expectBytes(image, 0x860,
                {0x87, 0x67, 0x60, 0x57, 0x55, 0x53, 0x50, 0x4F, 0x50, 0x53, 0x5C, 0x66, 0x6D, 0x76,
                 0x85, 0x90});
    expectBytes(image, 0x8A0, {0xFF, 0xE7, 0xD0, 0xB9, 0xA2, 0x8B, 0xA2, 0xB9, 0xD0, 0xE7, 0xFF});
    // The start of the VFO area depends on the band too; for VHF the same four bytes read 0x00
    // 0x00 0x40 0x13.
    expectBytes(image, 0x000, {0x00, 0x00, 0x00, 0x40});
}

TEST(DefaultImage, CarriesTheModelVariantAndBandIndexOver) {
    const MemoryImage image = defaultImage({400, 480}, 0x32, 0x03);
    EXPECT_EQ(image.read(0xD06), 0x32);
    EXPECT_EQ(image.read(0xD07), 0x03);
    // deriveBandLimits reads the edges back from the image, so the limits given to the builder can
    // be recovered from it.
    EXPECT_EQ(deriveBandLimits(image), (BandLimits{400, 480}));
}

TEST(BandReset, ErasesTheChannelsOutsideTheNewBand) {
    MemoryImage image = defaultImage({400, 470}, 0x32, 0x02);
    commitChannelRx(image, {400, 470}, 1, "415");
    commitChannelRx(image, {400, 470}, 2, "446");
    commitChannelTx(image, {400, 470}, 2, "451"); // plus 5 MHz
    commitChannelRx(image, {400, 470}, 3, "430");
    writeChannelName(image, 3, "KEPT");
    commitChannelScan(image, 3, true);
    image.write(0x008, 0x00); // a VFO tone
    image.write(0xC9A, 0x00);
    image.write(0x810, 0x11); // a tuned value
    // Snapshot of channel 3's whole block, to show that the reset leaves a kept channel unchanged
    // byte for byte.
    const Block kept = image.readBlock(3);

    // 420-450 excludes channel 1 at 415, and channel 2, whose receive frequency fits but whose
    // transmit frequency of 451 does not.
    bandReset(image, {420, 450});

    EXPECT_TRUE(isChannelEmpty(image, 1));
    EXPECT_TRUE(isChannelEmpty(image, 2));
    EXPECT_FALSE(isChannelScanned(image, 2));
    // An erased channel's byte 13 becomes 0x0F, not the 0x00 the default image writes; block 2 at
    // offset 13 is address 0x02D.
    EXPECT_EQ(image.read(0x02D), 0x0F);
    EXPECT_FALSE(isChannelEmpty(image, 3));
    EXPECT_EQ(image.readBlock(3), kept);
    EXPECT_EQ(readChannelName(image, 3), "KEPT");
    EXPECT_TRUE(isChannelScanned(image, 3));
    EXPECT_EQ(image.read(0x04D), 0x0F) << "channels already empty end in the erased form";

    // The VFO area is rewritten for the new band, so the planted tone at 0x008 is gone; only byte
    // 3 differs from the 400-470 default.
    expectBytes(
        image, 0x000,
        {0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x50, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00});
    EXPECT_EQ(image.read(0xC9A), 0x02) << "only the main switch bit is set";
    EXPECT_EQ(image.read(0xC90), 0x05);
    EXPECT_EQ(image.read(0x810), 0x11);
}

TEST(BandReset, KeepsChannelsOnTheEdgesAndDropsTransmitOutside) {
    MemoryImage image = defaultImage({400, 470}, 0x32, 0x02);
    commitChannelRx(image, {400, 470}, 1, "420");
    commitChannelRx(image, {400, 470}, 2, "449.995");
    commitChannelRx(image, {400, 470}, 3, "425");
    commitChannelTx(image, {400, 470}, 3, "419.995");

    // The limits are inclusive, so 420 and 449.995 stay. A transmit frequency just below the lower
    // edge is enough to erase channel 3, even though it receives on 425.
    bandReset(image, {420, 450});
    EXPECT_FALSE(isChannelEmpty(image, 1));
    EXPECT_FALSE(isChannelEmpty(image, 2));
    EXPECT_TRUE(isChannelEmpty(image, 3));
}

} // namespace
} // namespace orvel
