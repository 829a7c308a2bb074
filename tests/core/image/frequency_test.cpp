// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/frequency.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Tests the frequency codec. Four bytes hold eight BCD digits, least significant byte first,
// counting 10 Hz units, so 14'512'500 is 145.125 MHz. Decoding reads digits from the most
// significant nibble and stops at the first 0xF nibble, so an erased field reads 0. Text comes in
// through readEnteredNumber, which yields nanoMHz, and roundToMultiple, which snaps that to a step
// in 10 Hz units. formatFrequency turns 10 Hz units back into MHz text.
struct BcdCase {
    std::array<Byte, 4> bytes; // address a .. a+3
    Frequency value;
};

class BcdDecode : public testing::TestWithParam<BcdCase> {};

TEST_P(BcdDecode, ReadsTheLeadingDecimalDigits) {
    MemoryImage image;
    for (int i = 0; i < 4; ++i)
        image.write(0x40 + i, GetParam().bytes[i]);
    EXPECT_EQ(decodeFrequency(image, 0x40), GetParam().value);
}

// For 12 34 5F 14 the digits run 1, 4 from the last byte, then 5 before the F nibble ends the
// read, giving 145.
INSTANTIATE_TEST_SUITE_P(
    Cases, BcdDecode,
    testing::Values(BcdCase{{0x00, 0x25, 0x51, 0x14}, 14'512'500},   // 145.125 MHz
                    BcdCase{{0xFF, 0xFF, 0xFF, 0xFF}, 0},            // erased
                    BcdCase{{0x00, 0x00, 0x50, 0x00}, 500'000},      // 5 MHz offset
                    BcdCase{{0x12, 0x34, 0x5F, 0x14}, 145},          // stops at the 0xF nibble
                    BcdCase{{0x99, 0x99, 0x99, 0x99}, 99'999'999})); // the largest value

struct EncodeCase {
    Frequency value;
    std::array<Byte, 4> bytes;
};

class BcdEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(BcdEncode, WritesEightDigitsLeastSignificantByteFirst) {
    MemoryImage image;
    encodeFrequency(image, 0x10, GetParam().value);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.read(0x10 + i), GetParam().bytes[i]) << "byte " << i;
    EXPECT_EQ(image.read(0x14), 0xFF) << "the field is four bytes long";
}

// Values over eight digits clamp to all nines and negatives clamp to zero, rather than wrapping;
// 43'000'625 puts its top digits 4 and 3 in the last byte.
INSTANTIATE_TEST_SUITE_P(Cases, BcdEncode,
                         testing::Values(EncodeCase{500'000, {0x00, 0x00, 0x50, 0x00}},
                                         EncodeCase{43'000'625, {0x25, 0x06, 0x00, 0x43}},
                                         EncodeCase{14'512'500, {0x00, 0x25, 0x51, 0x14}},
                                         EncodeCase{0, {0x00, 0x00, 0x00, 0x00}},
                                         // a field cannot hold more than 999.99999 MHz
                                         EncodeCase{123'456'789, {0x99, 0x99, 0x99, 0x99}},
                                         EncodeCase{-5, {0x00, 0x00, 0x00, 0x00}}));

TEST(FormatFrequency, ShownAndCommittedPatterns) {
    // Both patterns always show five decimals. Shown drops leading zeros of the whole MHz;
    // Committed pads it to three digits.
    EXPECT_EQ(formatFrequency(13'400'000, FrequencyPattern::Shown), "134.00000");
    EXPECT_EQ(formatFrequency(500'000, FrequencyPattern::Shown), "5.00000");
    EXPECT_EQ(formatFrequency(500'000, FrequencyPattern::Committed), "005.00000");
    EXPECT_EQ(formatFrequency(14'500'625, FrequencyPattern::Committed), "145.00625");
    EXPECT_EQ(formatFrequency(0, FrequencyPattern::Shown), "0.00000");
    EXPECT_EQ(formatFrequency(-100'000, FrequencyPattern::Shown), "-1.00000");
}

struct EnteredCase {
    const char* text;
    std::int64_t nanoMHz;
};

class EnteredNumber : public testing::TestWithParam<EnteredCase> {};

TEST_P(EnteredNumber, ReadsTheNumberTheTextBeginsWith) {
    EXPECT_EQ(readEnteredNumber(GetParam().text).nanoMHz, GetParam().nanoMHz) << GetParam().text;
}

// nanoMHz is MHz times 10^9. A comma counts as the decimal point, leading spaces are skipped,
// reading stops at the first character that cannot continue the number, and a huge entry saturates
// at 10^18.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnteredNumber,
    testing::Values(EnteredCase{"145.0031", 145'003'100'000}, EnteredCase{"145,5", 145'500'000'000},
                    EnteredCase{"", 0}, EnteredCase{"abc", 0}, EnteredCase{".5", 500'000'000},
                    EnteredCase{"12.3.4", 12'300'000'000}, EnteredCase{"  7x", 7'000'000'000},
                    EnteredCase{"0.0000000019", 1}, // digits after the ninth decimal are dropped
                    EnteredCase{"-1.5", -1'500'000'000},
                    EnteredCase{"99999999999999999999", 1'000'000'000'000'000}));

TEST(RoundToMultiple, NearestMultipleWithHalvesUp) {
    const auto mhz = [](const char* text) { return readEnteredNumber(text); };
    // 145.0031 MHz is 14'500'310 units of 10 Hz; 14'500'310 / 500 = 29'000.62, so the nearest
    // multiple is 29'001 * 500 = 14'500'500.
    EXPECT_EQ(roundToMultiple(mhz("145.0031"), 500), 14'500'500);
    EXPECT_EQ(roundToMultiple(mhz("145.0025"), 500), 14'500'500); // exactly half: up
    EXPECT_EQ(roundToMultiple(mhz("145.00249"), 500), 14'500'000);
    EXPECT_EQ(roundToMultiple(mhz("145.003125"), 625), 14'500'625);
    EXPECT_EQ(roundToMultiple(mhz("-0.0025"), 500), 0); // -250 rounds up to 0
    EXPECT_EQ(roundToMultiple(mhz("-0.0026"), 500), -500);
}

} // namespace
} // namespace orvel
