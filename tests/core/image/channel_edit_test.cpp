// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/channel_edit.h"
#include "image/default_image.h"

#include <gtest/gtest.h>
#include <tuple>

namespace orvel {
namespace {

// The upper edge 176 itself clamps to 175.995, and 134 is kept.
constexpr BandLimits k134to176{134, 176};

MemoryImage defaultImage() {
    MemoryImage image;
    buildDefaultImage(image, k134to176);
    return image;
}

// Channel 5 in use: RX 145.12500, offset 0.6 MHz, decode 88.5 (CTCSS 0x08), encode D023N.
MemoryImage imageWithChannel5(Byte flags, Byte modes) {
    MemoryImage image = defaultImage();
    // Byte 12 holds the flags and byte 13 the modes. Bytes 14-15 are set to 0xAA and 0x55 so it is
    // visible when they are overwritten.
    const Block record{0x00, 0x25, 0x51, 0x14, 0x00,  0x00,  0x06, 0x00,
                       0x00, 0x08, 0x01, 0x01, flags, modes, 0xAA, 0x55};
    image.writeBlock(5, record);
    // Makes the channel count as in use. Without it, loadChannelEdit would return the empty edit.
    setChannelEmpty(image, 5, false);
    return image;
}

Block recordOf(const MemoryImage& image, int channel) {
    return image.readBlock(channel);
}

TEST(LoadChannelEdit, AnEmptyChannelGivesNothingButItsState) {
    const MemoryImage image = defaultImage();
    // An empty channel gives a default ChannelEdit. Its fields are not read from the record.
    EXPECT_EQ(loadChannelEdit(image, 1), ChannelEdit{});
    EXPECT_FALSE(loadChannelEdit(image, 128).inUse);
}

TEST(LoadChannelEdit, ReadsEveryFieldOfAChannelInUse) {
    // Flags 0x89 split into shift bits 10 (minus), beat shift 00, option 10 (2) and power 01
    // (Mid). Modes 0xF1 set the four upper bits with nibble 1.
    MemoryImage image = imageWithChannel5(0x89, 0xF1); // minus, Scramble, Mid; all four switches
    setChannelScanned(image, 5, true);
    writeChannelName(image, 5, "ab");

    ChannelEdit expected;
    expected.inUse = true;
    expected.receive = 14'512'500;
    // 145.125 - 0.6 = 144.525.
    expected.transmit = 14'452'500;
    expected.decode = {0x00, 0x08};
    expected.encode = {0x01, 0x01};
    expected.power = 1;
    expected.option = 2;
    expected.beatShift = false;
    expected.narrow = true;
    expected.vox = true;
    expected.bcl = true;
    expected.txStop = true;
    expected.scanned = true;
    expected.raster = Raster::Khz5; // from the frequency, although the nibble says 6.25 kHz
    // The name is read back in upper case and padded with spaces to five characters.
    expected.name = "AB   ";
    EXPECT_EQ(loadChannelEdit(image, 5), expected);
}

struct FlagsCase {
    Byte flags;
    int power;
    int option;
    bool beatShift;
};

// Prints just the flags byte so a failing case is easy to spot.
void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << "flags " << int(c.flags);
}

class LoadChannelFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(LoadChannelFlags, ValuesWithoutAListEntryFallBack) {
    const FlagsCase& c = GetParam();
    const ChannelEdit edit = loadChannelEdit(imageWithChannel5(c.flags, 0x00), 5);
    EXPECT_EQ(edit.power, c.power);
    EXPECT_EQ(edit.option, c.option);
    EXPECT_EQ(edit.beatShift, c.beatShift);
}

// Flags bits are laid out as power 1-0, option 3-2, beat shift 5-4 and shift 7-6. Values without a
// list entry fall back: power 3 becomes 2 (High), option 3 becomes 0 (Off), and beat shift 2 or 3
// becomes off.
INSTANTIATE_TEST_SUITE_P(Cases, LoadChannelFlags,
                         testing::Values(FlagsCase{0x00, 0, 0, false},
                                         FlagsCase{0x03, 2, 0, false}, // power 3 reads High
                                         FlagsCase{0x04, 0, 1, false}, // Compand
                                         FlagsCase{0x0C, 0, 0, false}, // option 3 reads Off
                                         FlagsCase{0x10, 0, 0, true},  // beat shift 1: On
                                         FlagsCase{0x20, 0, 0, false}, // beat shift 2: Off
                                         FlagsCase{0x30, 0, 0, false}, // beat shift 3: Off
                                         FlagsCase{0xFF, 2, 0, false}));

TEST(LoadChannelEdit, TransmitFollowsTheShiftDirection) {
    // 0x40 gives plus, 0x00 gives none, and 0xC0 has both bits set, which reads as minus.
    EXPECT_EQ(loadChannelEdit(imageWithChannel5(0x40, 0), 5).transmit, 14'572'500);
    EXPECT_EQ(loadChannelEdit(imageWithChannel5(0x00, 0), 5).transmit, 14'512'500);
    EXPECT_EQ(loadChannelEdit(imageWithChannel5(0xC0, 0), 5).transmit, 14'452'500);
}

TEST(LoadChannelEdit, RasterAndNameFromWhatIsShown) {
    MemoryImage image = imageWithChannel5(0x00, 0x00);
    // 0x050 is byte 0 of channel 5's record. Only the receive frequency is replaced.
    encodeFrequency(image, 0x050, 14'500'625);
    writeChannelName(image, 5, "HELLO");
    const ChannelEdit edit = loadChannelEdit(image, 5);
    EXPECT_EQ(edit.raster, Raster::Khz6_25) << "the nibble says 5 kHz, the 100 Hz digit is 6";
    EXPECT_EQ(edit.name, "HELLO") << "a full name gets no padding";
}

// Store writes all 16 record bytes, both map bits and the name, and leaves the neighbours' names
// alone.
TEST(StoreChannelEdit, WritesTheWholeRecordAndTheTablesBesideIt) {
    MemoryImage image = imageWithChannel5(0xFF, 0xFF);
    writeChannelName(image, 4, "FOUR");
    writeChannelName(image, 6, "SIX");

    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = 14'500'625;
    edit.transmit = 14'460'625;
    edit.decode = {0x02, 0x10};
    // An empty tone is stored as 0xFF 0xFF in bytes 10-11.
    edit.encode = {};
    edit.power = 1;
    edit.option = 2;
    edit.beatShift = true;
    edit.narrow = true;
    edit.vox = false;
    edit.bcl = true;
    edit.txStop = true;
    edit.scanned = true;
    edit.raster = Raster::Khz6_25;
    edit.name = "ab1  ";
    storeChannelEdit(image, 5, edit);

    // 145.00625 transmitting at 144.60625 is minus 0.4 MHz. In byte 12, 0x99 = 0x80 | 0x10 | 0x08
    // | 0x01. Bytes 14-15 are written as zero.
    const Block expected{0x25, 0x06, 0x50, 0x14, 0x00, 0x00, 0x04, 0x00, // offset 0.4 MHz
                         0x02, 0x10, 0xFF, 0xFF,
                         0x99, // minus | beat shift | Scramble | Mid
                         0xB1, // BCL | Narrow | TX stop | 6.25 kHz
                         0x00, 0x00};
    EXPECT_EQ(recordOf(image, 5), expected);
    EXPECT_FALSE(isChannelEmpty(image, 5));
    EXPECT_TRUE(isChannelScanned(image, 5));
    EXPECT_EQ(image.read(0xA10 + 5 * 4 + 3), ' ') << "the padding is stored as spaces";
    EXPECT_EQ(readChannelName(image, 5), "AB1  ");
    EXPECT_EQ(readChannelName(image, 4), "FOUR");
    EXPECT_EQ(readChannelName(image, 6), "SIX");
    // A reload gives back the stored edit, except that the name comes back in upper case.
    ChannelEdit reloaded = edit;
    reloaded.name = "AB1  ";
    EXPECT_EQ(loadChannelEdit(image, 5), reloaded);
}

TEST(StoreChannelEdit, ShiftFollowsTransmitAgainstReceive) {
    MemoryImage image = defaultImage();
    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = 14'550'000;
    // The shift is derived, not stored. Transmit at 146.0, 145.5 and 140.0 gives plus 0.5, none
    // and minus 5.5 MHz. The low 0x02 bits come from the default edit's power.
    for (const auto& [transmit, flags, offset] :
         {std::tuple{14'600'000LL, 0x42, 50'000LL}, std::tuple{14'550'000LL, 0x02, 0LL},
          std::tuple{14'000'000LL, 0x82, 550'000LL}}) {
        edit.transmit = transmit;
        storeChannelEdit(image, 1, edit);
        EXPECT_EQ(image.read(0x01C), flags) << transmit;
        EXPECT_EQ(decodeFrequency(image, 0x014), offset) << transmit;
    }
}

TEST(StoreChannelEdit, AnEmptyChannelIsErasedWithItsName) {
    MemoryImage image = imageWithChannel5(0x02, 0x00);
    setChannelScanned(image, 5, true);
    writeChannelName(image, 5, "GONE");
    writeChannelName(image, 4, "FOUR");
    writeChannelName(image, 6, "SIX");
    const MemoryImage before = image;

    ChannelEdit edit;
    // inUse stays false, so the store erases the channel whatever the other fields hold.
    edit.name = "STAYS"; // an empty channel keeps no name, whatever the value holds
    storeChannelEdit(image, 5, edit);

    Block erased;
    erased.fill(0xFF);
    EXPECT_EQ(recordOf(image, 5), erased);
    EXPECT_TRUE(isChannelEmpty(image, 5));
    EXPECT_FALSE(isChannelScanned(image, 5));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.read(0xA10 + 5 * 4 + i), 0xFF) << i;

    // Nothing else changed: the map bytes differ in channel 5's bits only.
    MemoryImage expected = before;
    expected.writeBlock(5, erased);
    setChannelEmpty(expected, 5, true);
    setChannelScanned(expected, 5, false);
    // Writing an empty name reproduces the 0xFF-filled name bytes of an erased channel.
    writeChannelName(expected, 5, {});
    EXPECT_EQ(image, expected);
}

TEST(StoreChannelEdit, LoadThenStoreNormalisesOnlyWhatHasNoListEntry) {
    // Power 3, option 3 and beat shift 2 become High, Off, Off; bytes 14-15 become 0x00;
    // the raster nibble follows the frequency.
    MemoryImage image = imageWithChannel5(0xAF, 0x51);
    storeChannelEdit(image, 5, loadChannelEdit(image, 5));
    // Byte 12 becomes 0x82 (minus, High). Byte 13 keeps 0x50 and takes nibble 0. Bytes 14-15 are
    // cleared.
    const Block expected{0x00, 0x25, 0x51, 0x14, 0x00, 0x00, 0x06, 0x00,
                         0x00, 0x08, 0x01, 0x01, 0x82, 0x50, 0x00, 0x00};
    EXPECT_EQ(recordOf(image, 5), expected);
}

struct SnapCase {
    const char* entered;
    Frequency dialog;
    // Where the grid snap and the dialog snap agree, grid repeats dialog.
    Frequency grid; // frequencySnap, for the cases where the two differ
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.entered;
}

class DialogSnap : public testing::TestWithParam<SnapCase> {};

// The dialog's tie goes to 6.25 kHz and the grid's to 5 kHz. Nearer points agree in both.
TEST_P(DialogSnap, NearerRasterPointWithTheTieToSixPointTwoFive) {
    const SnapCase& c = GetParam();
    const EnteredFrequency entered = readEnteredNumber(c.entered);
    EXPECT_EQ(checkEditedReceive(entered, k134to176), (ChannelFrequencyCheck{c.dialog, false}))
        << c.entered;
    EXPECT_EQ(frequencySnap(entered, k134to176).frequency, c.grid) << c.entered;
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogSnap,
                         testing::Values(SnapCase{"145.0056", 14'500'500,
                                                  14'500'500}, // 60 against 65
                                         SnapCase{"145.00625", 14'500'625, 14'500'625},
                                         SnapCase{"145.0125", 14'501'250, 14'501'250},
                                         SnapCase{"145.006", 14'500'625, 14'500'625},
                                         // 62.5 from 145.00500 and from 145.00625
                                         SnapCase{"145.005625", 14'500'625, 14'500'500},
                                         // 250 from 145.00500 and from 145.00000
                                         SnapCase{"145.0025", 14'500'000, 14'500'500},
                                         SnapCase{"134", 13'400'000, 13'400'000},
                                         SnapCase{"175.995", 17'599'500, 17'599'500}));

struct RangeCase {
    const char* entered;
    Frequency value;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.entered;
}

class DialogRange : public testing::TestWithParam<RangeCase> {};

// Out-of-band entries are clamped to 134.000 or 175.995 and flagged, with no raster snap. Transmit
// behaves the same whatever raster it is given.
TEST_P(DialogRange, BothBoxesClampWithoutSnapping) {
    const RangeCase& c = GetParam();
    const EnteredFrequency entered = readEnteredNumber(c.entered);
    const ChannelFrequencyCheck expected{c.value, true};
    EXPECT_EQ(checkEditedReceive(entered, k134to176), expected) << c.entered;
    EXPECT_EQ(checkEditedTransmit(entered, k134to176, Raster::Khz6_25), expected) << c.entered;
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogRange,
                         testing::Values(RangeCase{"176", 17'599'500}, RangeCase{"900", 17'599'500},
                                         RangeCase{"133.5", 13'400'000},
                                         RangeCase{"133.99999", 13'400'000},
                                         RangeCase{"0", 13'400'000}, RangeCase{".", 13'400'000}));

// Transmit has no choice of raster: it rounds onto the raster passed in.
TEST(CheckEditedTransmit, RoundsOntoTheRasterHalvesUp) {
    // On 6.25 kHz, 145.02 lies 1.25 kHz above 145.01875 and 5 kHz below 145.025.
    EXPECT_EQ(checkEditedTransmit(readEnteredNumber("145.02"), k134to176, Raster::Khz6_25),
              (ChannelFrequencyCheck{14'501'875, false}));
    EXPECT_EQ(checkEditedTransmit(readEnteredNumber("145.02"), k134to176, Raster::Khz5),
              (ChannelFrequencyCheck{14'502'000, false}));
    // Half a 5 kHz step rounds up to 145.005. Half a 6.25 kHz step, below, rounds up to 145.00625.
    EXPECT_EQ(checkEditedTransmit(readEnteredNumber("145.0025"), k134to176, Raster::Khz5),
              (ChannelFrequencyCheck{14'500'500, false}));
    EXPECT_EQ(checkEditedTransmit(readEnteredNumber("145.003125"), k134to176, Raster::Khz6_25),
              (ChannelFrequencyCheck{14'500'625, false}));
}

// A hundred-hertz digit of 6, 2 or 8 gives 6.25 kHz. A digit of 5 or 0 gives 5 kHz, and lower
// digits are ignored.
TEST(RasterOfShownFrequency, TheHundredHertzDigitDecides) {
    EXPECT_EQ(rasterOfShownFrequency(14'500'625), Raster::Khz6_25);
    EXPECT_EQ(rasterOfShownFrequency(14'501'250), Raster::Khz6_25);
    EXPECT_EQ(rasterOfShownFrequency(14'501'875), Raster::Khz6_25);
    EXPECT_EQ(rasterOfShownFrequency(14'502'500), Raster::Khz5); // on both rasters
    EXPECT_EQ(rasterOfShownFrequency(14'500'500), Raster::Khz5);
    EXPECT_EQ(rasterOfShownFrequency(14'500'001), Raster::Khz5); // 10 Hz digit only
}

TEST(ChannelNameCharacter, AcceptsWhatTheRadioCanShow) {
    // Every accepted character maps to itself.
    const std::u32string accepted = U" *+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`";
    for (const char32_t c : accepted)
        EXPECT_EQ(channelNameCharacter(c), static_cast<char>(c)) << static_cast<int>(c);
    // Lower-case letters are turned into upper case.
    EXPECT_EQ(channelNameCharacter(U'a'), 'A');
    EXPECT_EQ(channelNameCharacter(U'z'), 'Z');

    // Punctuation outside the accepted set, control characters and non-ASCII letters all give
    // nullopt.
    const std::u32string refused = U".,/!\"#$%&'()"
                                   U":;<=>?@{|}~\x7F\t\n\r\b\x1B\x16"
                                   U"\u00E9\u00C4\u4E2D";
    for (const char32_t c : refused)
        EXPECT_EQ(channelNameCharacter(c), std::nullopt) << static_cast<int>(c);
}

} // namespace
} // namespace orvel
