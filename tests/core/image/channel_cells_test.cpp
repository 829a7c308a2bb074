// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/default_image.h"
#include "image/tone_list.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Band limits in MHz. The Snap cases show the lower edge is a stored value, but the upper edge is
// not: an entry of 174 is clamped to 173.995.
constexpr BandLimits k136to174{136, 174};

// A default image with channel 1 on 145.125 MHz and an offset of 0.6 MHz.
MemoryImage imageWithChannel1(Byte flags) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    // Record bytes 0-3 hold the receive frequency and bytes 4-7 the offset. They are written from
    // 0x010, which is where channel 1's record starts: each channel's record begins at 0x10 times
    // its number.
    const std::array<Byte, 8> bytes{0x00, 0x25, 0x51, 0x14, 0x00, 0x00, 0x06, 0x00};
    for (int i = 0; i < 8; ++i)
        image.write(0x010 + i, bytes[i]);
    // Byte 12 of the record holds the flags. The two top bits give the shift direction and the two
    // low bits give the power.
    image.write(0x01C, flags);
    // The grid trusts the empty-map bit, not the record. Without this call, channel 1 would show
    // as an empty row.
    setChannelEmpty(image, 1, false);
    return image;
}

// One row of the flags table: the byte 12 value under test, and the Tx and Power texts the grid
// should show for it.
struct RowCase {
    Byte flags;
    const char* tx;
    const char* power;
};

class GridRowOfChannel : public testing::TestWithParam<RowCase> {};

TEST_P(GridRowOfChannel, TransmitFollowsTheShiftAndPowerTheLowBits) {
    // Each case changes only byte 12. Receive stays at 145.125 and the offset at 0.6 MHz, so only
    // Tx and Power vary.
    const MemoryImage image = imageWithChannel1(GetParam().flags);
    const ChannelGridRow row = channelGridRow(image, 1);
    EXPECT_EQ(row[GridColumn::Rx], "145.12500");
    EXPECT_EQ(row[GridColumn::Tx], GetParam().tx);
    EXPECT_EQ(row[GridColumn::Power], GetParam().power);
    EXPECT_EQ(row[GridColumn::Decode], "None");
    EXPECT_EQ(row[GridColumn::Scan], "no");
}

// Worked through with 145.125 and 0.6: 0x82 has top bits 10, so it is minus (144.525, High). 0x42
// has 01, so it is plus (145.725). 0x02 has no shift. 0xC0 has top bits 11, which read as minus,
// and low bits 00 give Low. 0x01 is Mid. Power value 3 (0x03) is shown as High.
INSTANTIATE_TEST_SUITE_P(Cases, GridRowOfChannel,
                         testing::Values(RowCase{0x82, "144.52500", "High"},
                                         RowCase{0x42, "145.72500", "High"},
                                         RowCase{0x02, "145.12500", "High"},
                                         RowCase{0xC0, "144.52500", "Low"}, // 11 reads as minus
                                         RowCase{0x01, "145.12500", "Mid"},
                                         RowCase{0x03, "145.12500", "High"}));

TEST(GridRow, EmptyChannelShowsNothingAndTonesShowTheirText) {
    MemoryImage image = imageWithChannel1(0x02);
    // Channel 2 was never marked in use, so the whole row comes back as default, empty cells.
    EXPECT_EQ(channelGridRow(image, 2), ChannelGridRow{});

    // Bytes 8-9 hold the decode tone and bytes 10-11 the encode tone. The grid shows each as text
    // from the tone list.
    image.write(0x018, 0x01); // decode D023N
    image.write(0x019, 0x01);
    image.write(0x01A, 0x00); // encode 88.5
    image.write(0x01B, 0x08);
    // Turning on scanning changes the Scan cell from "no" to "yes".
    setChannelScanned(image, 1, true);
    const ChannelGridRow row = channelGridRow(image, 1);
    EXPECT_EQ(row[GridColumn::Decode], "D023N");
    EXPECT_EQ(row[GridColumn::Encode], "88.5");
    EXPECT_EQ(row[GridColumn::Scan], "yes");
}

TEST(GridRow, ANegativeTransmitFrequencyShowsItsSign) {
    MemoryImage image = imageWithChannel1(0x82);
    // The offset is 146.125 MHz and the flags say minus, so transmit is 145.125 - 146.125 = -1.0.
    // The grid keeps the sign instead of wrapping or clamping.
    encodeFrequency(image, 0x014, 14'612'500); // offset larger than the receive frequency
    EXPECT_EQ(channelGridRow(image, 1)[GridColumn::Tx], "-1.00000");
}

// One case for frequencySnap: the text typed in, and the frequency (in 10 Hz units) and raster it
// should snap to.
struct SnapCase {
    const char* entered;
    Frequency frequency;
    Raster raster;
};

class Snap : public testing::TestWithParam<SnapCase> {};

TEST_P(Snap, IntoTheBandAndOntoTheNearerRaster) {
    const SnapCase& c = GetParam();
    // frequencySnap first clamps the entry into the band. It then picks whichever raster, 5 kHz or
    // 6.25 kHz, has the nearer point.
    EXPECT_EQ(frequencySnap(readEnteredNumber(c.entered), k136to174),
              (SnappedFrequency{c.frequency, c.raster}))
        << c.entered;
}

// 145.0031 is 1.9 kHz from 145.005 but 3.1 kHz from the 6.25 kHz point 145.000, so the 5 kHz
// raster wins. 145.0025 is 2.5 kHz from both; the grid breaks the tie toward 5 kHz and rounds the
// half up. 173.999 is first kept below the edge, then rounds up onto 174.000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Snap,
    testing::Values(SnapCase{"145.0031", 14'500'500, Raster::Khz5},
                    SnapCase{"145.0025", 14'500'500, Raster::Khz5}, // equally near both: 5 kHz
                    SnapCase{"145.00625", 14'500'625, Raster::Khz6_25},
                    SnapCase{"145.006", 14'500'625, Raster::Khz6_25},
                    SnapCase{"145.025", 14'502'500, Raster::Khz5}, // on both rasters
                    SnapCase{"145.0125", 14'501'250, Raster::Khz6_25},
                    SnapCase{"174", 17'399'500, Raster::Khz5}, // the edge is never stored
                    // just below the edge, the nearest raster point is the edge itself
                    SnapCase{"173.999", 17'400'000, Raster::Khz5},
                    SnapCase{"500", 17'399'500, Raster::Khz5},
                    SnapCase{"120", 13'600'000, Raster::Khz5},
                    SnapCase{"135.999", 13'600'000, Raster::Khz5}));

TEST(ShiftFromFrequencies, DirectionAndDistance) {
    // Arguments are receive, then transmit. The result is a direction plus an unsigned distance:
    // 146.0 - 145.5 gives plus 0.5 MHz, and 140.0 below 145.5 gives minus 5.5 MHz.
    EXPECT_EQ(shiftFromFrequencies(14'550'000, 14'600'000), (Shift{ShiftDirection::Plus, 50'000}));
    EXPECT_EQ(shiftFromFrequencies(14'550'000, 14'550'000), (Shift{ShiftDirection::None, 0}));
    EXPECT_EQ(shiftFromFrequencies(14'550'000, 14'000'000),
              (Shift{ShiftDirection::Minus, 550'000}));
}

TEST(CommitChannelRx, CreatesAnEmptyChannel) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    // This commit also returns the texts the grid should show, so the view can refresh without
    // reading the row back.
    const ChannelRowUpdate update = commitChannelRx(image, k136to174, 1, "145.00625");

    // The entry 145.00625 lands in bytes 0-3 and the offset bytes are zero.
    const std::array<Byte, 8> frequencies{0x25, 0x06, 0x50, 0x14, 0x00, 0x00, 0x00, 0x00};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.read(0x010 + i), frequencies[i]) << i;
    // Byte 12 is 0x02: no shift, High power.
    EXPECT_EQ(image.read(0x01C), 0x02);
    // Byte 13's low nibble is 1, which is the 6.25 kHz raster that 145.00625 needs.
    EXPECT_EQ(image.read(0x01D), 0x01);
    EXPECT_FALSE(isChannelEmpty(image, 1));
    EXPECT_FALSE(isChannelScanned(image, 1));

    ChannelGridRow shown;
    // A fresh channel fills every data cell, so none of the optionals may be empty.
    for (int c = 0; c < kGridDataColumns; ++c) {
        ASSERT_TRUE(update.cells[c].has_value()) << c;
        shown.cells[c] = *update.cells[c];
    }
    ChannelGridRow expected;
    // Cell order is Rx, Tx, Decode, Encode, Power, Scan.
    expected.cells = {"145.00625", "145.00625", "None", "None", "High", "no"};
    EXPECT_EQ(shown, expected);
    // The returned cells must match what channelGridRow reads back from the image.
    EXPECT_EQ(channelGridRow(image, 1), expected) << "the row shows what the image holds";
}

TEST(CommitChannelRx, ANewChannelDoesNotInheritWhatTheEmptyRecordHeld) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    Block leftovers;
    // An all-0xFF record, except a decode tone left in bytes 8-9. Bringing the channel into use
    // must not revive that tone.
    leftovers.fill(0xFF); // as the channel dialog leaves a cleared channel
    leftovers[8] = 0x00;  // and an old tone left behind
    leftovers[9] = 0x05;
    image.writeBlock(7, leftovers);

    commitChannelRx(image, k136to174, 7, "146.52");
    EXPECT_EQ(channelGridRow(image, 7)[GridColumn::Decode], "None");
    // Decode byte 8 at 0x078 is reset to 0xFF, which shows as "None".
    EXPECT_EQ(image.read(0x078), 0xFF);
    // 146.52 lies on the 5 kHz raster, so byte 13 is 0x00.
    EXPECT_EQ(image.read(0x07D), 0x00) << "no TX stop, Wide, VOX and BCL off, 5 kHz raster";
}

TEST(CommitChannelRx, ZeroOrTextErasesTheChannel) {
    // Zero, empty text, letters and a zero with decimals all count as "erase this channel".
    for (const char* text : {"0", "", "abc", "0.000"}) {
        MemoryImage image;
        buildDefaultImage(image, k136to174);
        commitChannelRx(image, k136to174, 9, "150");
        writeChannelName(image, 9, "KEEP");
        setChannelScanned(image, 9, true);

        // An erase returns an empty string for every cell. That is distinct from an absent
        // optional, which means "leave the cell alone".
        const ChannelRowUpdate update = commitChannelRx(image, k136to174, 9, text);
        for (const auto& cell : update.cells)
            EXPECT_EQ(cell, std::string()) << text;
        // Maps hold eight channels per byte, with channel 1 at bit 0. Channel 9 is therefore bit 0
        // of the second byte. The empty map at 0xCB0 and the scan map at 0xCC0 both read set here,
        // meaning empty and not scanned.
        EXPECT_TRUE(image.bit(0xCB1, 0));
        EXPECT_TRUE(image.bit(0xCC1, 0));
        for (int i = 0; i < kBlockSize; ++i)
            EXPECT_EQ(image.read(0x090 + i), i == 13 ? 0x0F : 0xFF) << text << " byte " << i;
        // Names are stored apart from the record, so erasing the frequency leaves the name
        // untouched.
        EXPECT_EQ(readChannelName(image, 9), "KEEP");
    }
}

TEST(CommitChannelRx, AChannelInUseKeepsItsTransmitFrequencyOnTheNewRaster) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    commitChannelRx(image, k136to174, 2, "145.5");
    commitChannelTx(image, k136to174, 2, "146.005");
    // Power value 0 is Low. The later receive commit must keep it.
    commitChannelPower(image, 2, 0);

    // A comma is accepted as the decimal separator.
    const ChannelRowUpdate update = commitChannelRx(image, k136to174, 2, "145,00625");
    EXPECT_EQ(update[GridColumn::Rx], "145.00625");
    // The transmit frequency is kept, not the offset. It is moved onto the new receive raster, and
    // 146.005 rounds to 146.00625.
    EXPECT_EQ(update[GridColumn::Tx], "146.00625"); // 146.005 moved onto 6.25 kHz
    // Power did not change, so its cell comes back empty (nullopt) rather than as a string.
    EXPECT_FALSE(update[GridColumn::Power].has_value());
    EXPECT_EQ(image.read(0x02D) & 0x0F, 1);
    // The offset is recomputed: 146.00625 - 145.00625 = 1.0 MHz, stored as 100'000 in 10 Hz units.
    EXPECT_EQ(decodeFrequency(image, 0x024), 100'000);
    // 0x40 means plus shift, with power bits 00 (Low).
    EXPECT_EQ(image.read(0x02C), 0x40) << "plus shift, Low power kept";
}

TEST(CommitChannelRx, SmallFrequenciesAreCommittedWithThreeIntegerDigits) {
    MemoryImage image;
    buildDefaultImage(image, {50, 60});
    // The commit text pads to three integer digits, but the grid row read from the image does not
    // pad.
    EXPECT_EQ(commitChannelRx(image, {50, 60}, 1, "52")[GridColumn::Rx], "052.00000");
    EXPECT_EQ(channelGridRow(image, 1)[GridColumn::Rx], "52.00000");
}

// One transmit-commit case: the text typed in, the expected shift bits in byte 12, the expected
// offset in 10 Hz units, and the Tx text shown.
struct TxCase {
    const char* entered;
    Byte shiftBits;
    Frequency offset;
    const char* shown;
};

class CommitChannelTx : public testing::TestWithParam<TxCase> {};

TEST_P(CommitChannelTx, StoresTheShiftAndOffset) {
    const TxCase& c = GetParam();
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    commitChannelRx(image, k136to174, 1, "145.5");
    // Receive is 145.5, on the 5 kHz raster. Each transmit entry is snapped against that raster
    // and then turned into a shift and an offset.
    const ChannelRowUpdate update = commitChannelTx(image, k136to174, 1, c.entered);
    EXPECT_EQ(update[GridColumn::Tx], c.shown);
    // Only bits 7-6 of byte 12 carry the shift. The mask on the next line shows the 0x02 power
    // bits survive.
    EXPECT_EQ(image.read(0x01C) & 0xC0, c.shiftBits);
    EXPECT_EQ(image.read(0x01C) & 0x3F, 0x02) << "the other bits of byte 12 stay";
    EXPECT_EQ(decodeFrequency(image, 0x014), c.offset);
    EXPECT_EQ(channelGridRow(image, 1)[GridColumn::Tx], std::string(c.shown));
}

// 146.0031 snaps to 146.005, giving plus 0.505 MHz. 174 clamps to 173.995, giving plus 28.495 MHz.
// 100 clamps to 136.0, giving minus 9.5 MHz.
INSTANTIATE_TEST_SUITE_P(Cases, CommitChannelTx,
                         testing::Values(TxCase{"146.0", 0x40, 50'000, "146.00000"},
                                         TxCase{"145.5", 0x00, 0, "145.50000"},
                                         TxCase{"140.0", 0x80, 550'000, "140.00000"},
                                         TxCase{"146.0031", 0x40, 50'500, "146.00500"},
                                         TxCase{"174", 0x40, 2'849'500, "173.99500"},
                                         TxCase{"100", 0x80, 950'000, "136.00000"}));

TEST(CommitChannelTx, ZeroAndEmptyChannelsChangeNothing) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    commitChannelRx(image, k136to174, 1, "145.5");
    // Keeps a copy so the test can show that no byte changed at all, not only that the update was
    // empty.
    const MemoryImage before = image;
    EXPECT_TRUE(commitChannelTx(image, k136to174, 1, "").changesNothing());
    EXPECT_TRUE(commitChannelTx(image, k136to174, 1, "0").changesNothing());
    // Channel 2 is empty, so a transmit entry for it is ignored instead of creating the channel.
    EXPECT_TRUE(commitChannelTx(image, k136to174, 2, "146").changesNothing());
    EXPECT_EQ(image, before);
}

TEST(CommitChannelTx, TheRasterFollowsTheReceiveFrequency) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    commitChannelRx(image, k136to174, 1, "145.00625");
    // Receive is on 6.25 kHz, so 145.606 goes to the 6.25 kHz point 145.60625 and not to the 5 kHz
    // point 145.605.
    EXPECT_EQ(commitChannelTx(image, k136to174, 1, "145.606")[GridColumn::Tx], "145.60625");
    EXPECT_EQ(image.read(0x01D) & 0x0F, 1);
}

TEST(CommitChannelFields, WriteOnlyTheirBits) {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    commitChannelRx(image, k136to174, 1, "145.5");
    commitChannelTx(image, k136to174, 1, "140");

    // Byte 12 held 0x82 (minus, High). Setting power to Low clears only the low bits, which leaves
    // 0x80.
    EXPECT_EQ(commitChannelPower(image, 1, 0)[GridColumn::Power], "Low");
    EXPECT_EQ(image.read(0x01C), 0x80);
    // Tone index 264 from the tone list is stored as two bytes in 10-11. The decode bytes stay
    // 0xFF.
    commitChannelTone(image, 1, ToneSlot::Encode, 264);
    EXPECT_EQ(image.read(0x01A), 0x02);
    EXPECT_EQ(image.read(0x01B), 0x6A);
    EXPECT_EQ(image.read(0x018), 0xFF);
    // Tone index 1 shows as "67.0" and writes 0x00 into byte 8.
    EXPECT_EQ(commitChannelTone(image, 1, ToneSlot::Decode, 1)[GridColumn::Decode], "67.0");
    EXPECT_EQ(image.read(0x018), 0x00);
    EXPECT_EQ(commitChannelScan(image, 1, true)[GridColumn::Scan], "yes");
    // The scan map is inverted: a scanned channel has its bit clear.
    EXPECT_FALSE(image.bit(0xCC0, 0));
    // The same encode tone reads back as its digital-code text.
    EXPECT_EQ(channelGridRow(image, 1)[GridColumn::Encode], "D754I");
}

} // namespace
} // namespace orvel
