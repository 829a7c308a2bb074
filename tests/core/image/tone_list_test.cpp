// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/tone_list.h"
#include "text/string_table.h"

#include <gtest/gtest.h>
#include <set>

namespace orvel {
namespace {

// One row of the tone list. Position 0 is None with code FF FF. Positions 1–50 use family byte
// 0x00 with index position − 1. Positions 51–157 use family 0x01 with index position − 51 (texts
// ending N). Positions 158–264 use family 0x02 with index position − 158 (texts ending I). For
// example, 157 − 51 = 106 = 0x6A.
struct ToneCase {
    int position;
    const char* text;
    ToneCode code;
};

class ToneListEntries : public testing::TestWithParam<ToneCase> {};

// Each row is checked three ways: its text, position to code, and code back to position.
TEST_P(ToneListEntries, TextAndCodeBothWays) {
    const ToneCase& c = GetParam();
    EXPECT_EQ(toneListText(c.position), c.text);
    EXPECT_EQ(toneCodeFromPosition(c.position), c.code);
    EXPECT_EQ(positionFromToneCode(c.code), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToneListEntries,
    testing::Values(ToneCase{0, "None", {0xFF, 0xFF}}, ToneCase{1, "67.0", {0x00, 0x00}},
                    ToneCase{13, "100.0", {0x00, 0x0C}}, ToneCase{50, "254.1", {0x00, 0x31}},
                    ToneCase{51, "D017N", {0x01, 0x00}}, ToneCase{157, "D754N", {0x01, 0x6A}},
                    ToneCase{158, "D017I", {0x02, 0x00}}, ToneCase{264, "D754I", {0x02, 0x6A}}));

// If the set ends up smaller than toneListCount, two positions share a text. Each position must
// also survive the round trip through its code.
TEST(ToneList, EveryTextIsDistinctAndMapsBackToItsPosition) {
    std::set<std::string> texts;
    for (int position = 0; position < toneListCount; ++position) {
        texts.insert(toneListText(position));
        EXPECT_EQ(positionFromToneCode(toneCodeFromPosition(position)), position);
    }
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(toneListCount));
}

// 265 is one past the last position, 264. Every position outside the list encodes as None.
TEST(ToneList, PositionsOutsideTheListWriteNone) {
    for (const int position : {-1, 265, 1000})
        EXPECT_EQ(toneCodeFromPosition(position), (ToneCode{0xFF, 0xFF})) << position;
}

// An unknown family byte reads as position 0. A CTCSS index past 49 is not refused: index 60 gives
// 1 + 60 = 61, which falls among the first DCS texts.
TEST(ToneList, ReadingDoesNotCheckTheIndexAgainstItsFamily) {
    EXPECT_EQ(positionFromToneCode({0x07, 0x00}), 0); // unknown family: None
    EXPECT_EQ(positionFromToneCode({0xFF, 0x05}), 0);
    EXPECT_EQ(positionFromToneCode({0x00, 0x3C}), 61); // CTCSS index 60
    EXPECT_EQ(toneCodeText({0x00, 0x3C}), "D051N");
}

// A CTCSS index byte reaches at most 1 + 255 = 256, which is still inside the list. Codes whose
// position would pass 264 are shown as their two bytes in hex.
TEST(ToneList, CodesPastTheEndShowTheirBytes) {
    EXPECT_EQ(toneCodeText({0x00, 0xFF}), "D664I"); // a CTCSS index byte always lands in the list
    EXPECT_EQ(toneCodeText({0x02, 0x6B}), "[02 6B]");
    EXPECT_EQ(toneCodeText({0x01, 0xD6}), "[01 D6]"); // 51 + 214 = 265
    EXPECT_EQ(toneCodeText({0x01, 0xD5}), "D754I");   // 51 + 213 = 264
}

// The language is global state. It is set back to English at the end so later tests see "None".
// Numeric tone texts do not change with the language.
TEST(ToneList, NoneFollowsTheLanguage) {
    setLanguage(Language::Chinese);
    EXPECT_EQ(toneListText(0), "无");
    EXPECT_EQ(toneCodeText({0xFF, 0xFF}), "无");
    EXPECT_EQ(toneListText(1), "67.0");
    setLanguage(Language::English);
    EXPECT_EQ(toneListText(0), "None");
}

} // namespace
} // namespace orvel
