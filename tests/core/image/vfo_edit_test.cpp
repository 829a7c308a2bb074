// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/band.h"
#include "image/default_image.h"
#include "image/vfo_edit.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// These are indices into the VFO step list, shared by the load and check cases below.
constexpr BandLimits k134to176{134, 176};
constexpr int kStep5K = 0, kStep6_25K = 1, kStep10K = 2, kStep12_5K = 3, kStep25K = 4;

// Starts from the default image for the 134–176 MHz band. It then overwrites byte 0x00C, which
// packs duplex (bits 6–7), beat shift (4–5), option (2–3) and power (0–1). It also overwrites byte
// 0x00D, whose low nibble is the step and whose bits 5–7 hold three on/off settings.
MemoryImage imageWithVfo(Byte flags, Byte modes) {
    MemoryImage image;
    buildDefaultImage(image, k134to176);
    image.write(0x00C, flags);
    image.write(0x00D, modes);
    return image;
}

// The default VFO sits at the band's lower edge, 134 MHz (13'400'000 in 10 Hz units), with a 5 MHz
// offset and power 2. All other fields keep VfoEdit's defaults.
TEST(LoadVfoEdit, TheDefaultVfo) {
    MemoryImage image;
    buildDefaultImage(image, k134to176);
    VfoEdit expected;
    expected.receive = 13'400'000;
    expected.offset = 500'000;
    expected.power = 2;
    EXPECT_EQ(loadVfoEdit(image), expected);
}

// 0x59 = 01 01 10 01 decodes as duplex 1, beat shift 1, option 2 and power 1. 0xE5 has low nibble
// 5 (37.5K) and bits 5, 6 and 7 set. Bytes 8–9 hold the decode tone and bytes 10–11 the encode
// tone.
TEST(LoadVfoEdit, ReadsEveryField) {
    MemoryImage image = imageWithVfo(0x59, 0xE5); // plus, beat shift, Scramble, Mid; 37.5K
    image.write(0x008, 0x01);
    image.write(0x009, 0x02);
    image.write(0x00A, 0x02);
    image.write(0x00B, 0x6A);
    encodeFrequency(image, 0x000, 14'500'625);
    encodeFrequency(image, 0x004, 60'000);

    VfoEdit expected;
    expected.receive = 14'500'625;
    expected.offset = 60'000;
    expected.decode = {0x01, 0x02};
    expected.encode = {0x02, 0x6A};
    expected.step = 5;
    expected.duplex = 1;
    expected.power = 1;
    expected.option = 2;
    expected.beatShift = true;
    expected.narrow = true;
    expected.vox = true;
    expected.bcl = true;
    EXPECT_EQ(loadVfoEdit(image), expected);
}

// Covers raw field values that have no entry in their list, together with the value loading shows
// for each.
struct FallbackCase {
    Byte flags;
    Byte modes;
    int step;
    int duplex;
    int power;
    int option;
    bool beatShift;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << "flags " << int(c.flags) << " modes " << int(c.modes);
}

class LoadVfoFallback : public testing::TestWithParam<FallbackCase> {};

// Byte 13's bits 5–7 are clear in every row, so the narrow setting must read false.
TEST_P(LoadVfoFallback, ValuesWithoutAListEntry) {
    const FallbackCase& c = GetParam();
    const VfoEdit edit = loadVfoEdit(imageWithVfo(c.flags, c.modes));
    EXPECT_EQ(edit.step, c.step);
    EXPECT_EQ(edit.duplex, c.duplex);
    EXPECT_EQ(edit.power, c.power);
    EXPECT_EQ(edit.option, c.option);
    EXPECT_EQ(edit.beatShift, c.beatShift);
    EXPECT_FALSE(edit.narrow);
}

// The expected step, duplex, power and option values are list positions. A raw duplex or option of
// 3 maps to the Off entry, and a raw power of 3 maps to High, position 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadVfoFallback,
    testing::Values(FallbackCase{0x00, 0x17, 7, 0, 0, 0, false},  // bit 4 of byte 13 is not used
                    FallbackCase{0x00, 0x08, 0, 0, 0, 0, false},  // step 8 shows 5K
                    FallbackCase{0xC3, 0x00, 0, 0, 2, 0, false},  // duplex 3 off, power 3 High
                    FallbackCase{0x8C, 0x00, 0, 2, 0, 0, false},  // option 3 Off
                    FallbackCase{0x20, 0x00, 0, 0, 0, 0, false},  // beat shift 2: bit 4 clear
                    FallbackCase{0x30, 0x00, 0, 0, 0, 0, true})); // beat shift 3: bit 4 set

// Frequencies are stored as BCD, least significant pair first. 14'500'625 becomes 25 06 50 14, and
// 4'199'375 becomes 75 93 19 04. The empty encode tone is written as FF FF. Flags become 0x89
// (duplex 2, option 2, power 1) and modes become 0xA3. Bytes 0x00E and 0x00F are cleared to 00.
TEST(StoreVfoEdit, WritesTheWholeRecord) {
    MemoryImage image = imageWithVfo(0xFF, 0xFF);
    image.write(0x00E, 0x12);
    image.write(0x00F, 0x34);
    const MemoryImage before = image;

    VfoEdit edit;
    edit.receive = 14'500'625;
    edit.offset = 4'199'375;
    edit.decode = {0x00, 0x07};
    edit.encode = {};
    edit.step = 3;
    edit.duplex = 2;
    edit.power = 1;
    edit.option = 2;
    edit.beatShift = false;
    edit.narrow = true;
    edit.vox = false;
    edit.bcl = true;
    storeVfoEdit(image, edit);

    const Block expected{0x25, 0x06, 0x50, 0x14, 0x75, 0x93, 0x19, 0x04,
                         0x00, 0x07, 0xFF, 0xFF, 0x89, 0xA3, 0x00, 0x00};
    EXPECT_EQ(image.readBlock(0), expected);
    // Putting block 0 back from the old image must give back the whole old image. That proves no
    // other block was touched.
    MemoryImage elsewhere = image;
    elsewhere.writeBlock(0, before.readBlock(0));
    EXPECT_EQ(elsewhere, before) << "only block 0 changes";
    EXPECT_EQ(loadVfoEdit(image), edit);
}

// 0x2F = 00 10 11 11 decodes as duplex 0, beat shift 2, option 3 and power 3. These load as Off,
// Off and High, and store back as 0x02. The unused bit 4 of 0x17 is dropped, which leaves 0x07.
TEST(StoreVfoEdit, LoadThenStoreDropsTheUnusedBits) {
    MemoryImage image = imageWithVfo(0x2F, 0x17);
    storeVfoEdit(image, loadVfoEdit(image));
    EXPECT_EQ(image.read(0x00C), 0x02) << "beat shift 2, option 3, power 3 become Off, Off, High";
    EXPECT_EQ(image.read(0x00D), 0x07);
}

struct CheckCase {
    const char* entered;
    int step;
    Frequency value;
    bool outOfRange;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.entered << " step " << c.step;
}

class VfoReceiveCheck : public testing::TestWithParam<CheckCase> {};

// Here the upper band edge itself counts as out of range. A clamped value is put on the raster
// just below the edge: 176.000 − 6.25 kHz = 175.99375. Rounding an in-band entry may still land on
// 176.000 without a flag.
TEST_P(VfoReceiveCheck, ClampedIntoTheBandOrRounded) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(checkEditedVfoReceive(readEnteredNumber(c.entered), k134to176, c.step),
              (VfoCheck{c.value, c.outOfRange}))
        << c.entered << " step " << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VfoReceiveCheck,
    testing::Values(CheckCase{"180", kStep12_5K, 17'599'375, true},
                    CheckCase{"180", kStep25K, 17'599'500, true},
                    CheckCase{"176", kStep5K, 17'599'500, true},      // the edge itself is too high
                    CheckCase{"175.999", kStep5K, 17'600'000, false}, // rounding may reach it
                    CheckCase{"133.9999", kStep5K, 13'400'000, true},
                    CheckCase{"134", kStep6_25K, 13'400'000, false},
                    CheckCase{"abc", kStep5K, 13'400'000, true},
                    CheckCase{"145.0062", kStep6_25K, 14'500'625, false},
                    CheckCase{"145.00625", kStep10K, 14'500'500, false},
                    CheckCase{"145.0025", kStep5K, 14'500'500, false})); // half goes up

class VfoOffsetCheck : public testing::TestWithParam<CheckCase> {};

// The maximum offset for 134–176 is 41.995 MHz. The 6.25 kHz raster rounds it down to 41.99375. A
// negative entry becomes 0 and is flagged, while an empty one becomes 0 without a flag.
TEST_P(VfoOffsetCheck, ClampedToMaxOffsetThenRounded) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(checkEditedVfoOffset(readEnteredNumber(c.entered), maxOffset(k134to176), c.step),
              (VfoCheck{c.value, c.outOfRange}))
        << c.entered << " step " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Cases, VfoOffsetCheck,
                         testing::Values(CheckCase{"50", kStep25K, 4'199'500, true},
                                         CheckCase{"50", kStep12_5K, 4'199'375, true},
                                         CheckCase{"41.995", kStep5K, 4'199'500, false},
                                         CheckCase{"41.99501", kStep5K, 4'199'500, true},
                                         CheckCase{"0.6", kStep6_25K, 60'000, false},
                                         CheckCase{"5.003", kStep6_25K, 500'000, false},
                                         CheckCase{"-0.6", kStep5K, 0, true},
                                         CheckCase{"", kStep5K, 0, false}));

} // namespace
} // namespace orvel
