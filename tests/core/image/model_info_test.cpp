// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "image/model_info.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Tests the model and band bookkeeping: the table of five model types, picking one by the stored
// band index, reading band edges back for display, bringing an edited edge into range, and
// applyModelInfo. The imageOfBand helper sets variant and index before building, since the builder
// keeps what is there. With the same type, applyModelInfo fits the image to the new edges and
// keeps in-band channels, names and tuned values. With a changed type it rebuilds, so the result
// must equal imageOfBand of the new band.
MemoryImage imageOfBand(int index) {
    MemoryImage image;
    image.write(ident::kModelVariant, index == 0 ? ident::kVariantVhf : ident::kVariantUhf);
    image.write(ident::kBandIndex, static_cast<Byte>(index));
    buildDefaultImage(image, bandLimitsFromIndex(index));
    return image;
}

TEST(ModelTypes, ListTextsAndRanges) {
    const auto& types = modelTypes();
    EXPECT_EQ(types[0].text, " VHF  134-176MHz");
    EXPECT_EQ(types[1].text, " UHF1 350-390MHz");
    EXPECT_EQ(types[2].text, " UHF2 400-470MHz");
    EXPECT_EQ(types[3].text, " UHF3 400-480MHz");
    EXPECT_EQ(types[4].text, " UHF4 430-520MHz");
    EXPECT_EQ(types[0].minimum, 134);
    EXPECT_EQ(types[0].maximum, 176);
    EXPECT_EQ(types[0].variant, '1');
    // All four UHF types share the 350-520 range and variant '2'; only their default edges differ.
    for (int i = 1; i < ident::kBandCount; ++i) {
        EXPECT_EQ(types[i].minimum, 350) << i;
        EXPECT_EQ(types[i].maximum, 520) << i;
        EXPECT_EQ(types[i].variant, '2') << i;
    }
    // The defaults are the edges a new image of each band gets.
    for (int i = 0; i < ident::kBandCount; ++i)
        EXPECT_EQ(types[i].defaults, bandLimitsFromIndex(i)) << i;
}

TEST(ModelTypes, IndexOutsideTheListSelectsTheFirst) {
    MemoryImage image;
    // Stored indexes of 5 and above, including erased 0xFF, fall back to type 0.
    for (const auto& [stored, expected] : {std::pair{0, 0}, {4, 4}, {5, 0}, {0xFF, 0}}) {
        image.write(ident::kBandIndex, static_cast<Byte>(stored));
        EXPECT_EQ(modelTypeIndex(image), expected) << stored;
    }
}

struct ShownEdgeCase {
    Byte first, second;
    int shown;
};

class ShownBandEdge : public testing::TestWithParam<ShownEdgeCase> {};

TEST_P(ShownBandEdge, FromTheTwoBytes) {
    EXPECT_EQ(shownBandEdge(GetParam().first, GetParam().second), GetParam().shown);
}

// The text is the first byte's hex digits, then the second's, each without a leading zero, and a
// zero second byte gives 00. The result is read as tenths of MHz and rounded half to even, so 0x13
// 0x05 gives 135, that is 13.5, shown as 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownBandEdge,
    testing::Values(ShownEdgeCase{0x13, 0x40, 134}, ShownEdgeCase{0x17, 0x60, 176},
                    ShownEdgeCase{0x52, 0x00, 520}, // a zero second byte reads as "00"
                    ShownEdgeCase{0x04, 0x30, 43},  // "430": no leading zero for the first byte
                    ShownEdgeCase{0x13, 0x05, 14},  // "135": nor for the second, 13.5 rounds up
                    ShownEdgeCase{0x13, 0x45, 134}, // 134.5 rounds to even
                    ShownEdgeCase{0x13, 0x55, 136}, // 135.5 rounds to even
                    ShownEdgeCase{0x1A, 0x40, 0},   // "1A40" reads as 1
                    ShownEdgeCase{0xFF, 0xFF, 0}));

TEST(ShownBandEdges, LowerThenUpperFromTheFirstCopy) {
    MemoryImage image = imageOfBand(0);
    EXPECT_EQ(shownBandEdges(image), (BandLimits{134, 176}));
    image.write(0x990, 0x44); // the other copies are not shown
    image.write(0xFDE, 0x44);
    EXPECT_EQ(shownBandEdges(image), (BandLimits{134, 176}));
}

struct LimitCase {
    const char* name;
    BandLimits edges;
    EdgeBox box;
    int minimum, maximum;
    BandLimits limited;
};

class LimitBandEdge : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitBandEdge, KeepsTheBoxInRange) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(limitBandEdge(c.edges, c.box, c.minimum, c.maximum), c.limited) << c.name;
}

// After the named edge is clamped to minimum..maximum, the cases keep the edges at least 1 apart.
// An upper edge not above the lower becomes lower + 1, and a lower edge at the maximum drops to
// maximum - 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitBandEdge,
    testing::Values(
        LimitCase{"uhf upper too high", {400, 600}, EdgeBox::Upper, 350, 520, {400, 520}},
        LimitCase{"uhf lower too low", {100, 470}, EdgeBox::Lower, 350, 520, {350, 470}},
        LimitCase{"upper below lower", {450, 400}, EdgeBox::Upper, 350, 520, {450, 451}},
        LimitCase{"upper equal to lower", {450, 450}, EdgeBox::Upper, 350, 520, {450, 451}},
        LimitCase{"lower raised past upper", {500, 470}, EdgeBox::Lower, 350, 520, {500, 501}},
        LimitCase{"lower at the top", {520, 520}, EdgeBox::Lower, 350, 520, {519, 520}},
        LimitCase{"vhf lowest lower", {133, 176}, EdgeBox::Lower, 134, 176, {134, 176}},
        LimitCase{"vhf highest lower", {176, 176}, EdgeBox::Lower, 134, 176, {175, 176}},
        LimitCase{"vhf lowest upper", {134, 134}, EdgeBox::Upper, 134, 176, {134, 135}},
        LimitCase{"vhf highest upper", {134, 177}, EdgeBox::Upper, 134, 176, {134, 176}},
        LimitCase{"in range stays", {140, 150}, EdgeBox::Upper, 134, 176, {140, 150}},
        // Only the named box is brought into range; the other is left as typed.
        LimitCase{"other box untouched", {100, 150}, EdgeBox::Upper, 134, 176, {100, 150}}));

TEST(EdgeBoxValue, LeadingDigits) {
    EXPECT_EQ(edgeBoxValue("134"), 134);
    EXPECT_EQ(edgeBoxValue(""), 0);
    EXPECT_EQ(edgeBoxValue("4a"), 4);
}

// The edges live in three copies, at 0xD08, 0x990 and 0xFDC, and each one must be rewritten.
void expectEdgesInAllCopies(const MemoryImage& image, std::array<Byte, 4> bytes) {
    for (const Address copy : {0xD08, 0x990, 0xFDC})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.read(copy + i), bytes[static_cast<std::size_t>(i)])
                << "at 0x" << std::hex << copy + i;
}

TEST(ApplyModelInfo, SameTypeFitsTheImageToTheNewEdges) {
    MemoryImage image = imageOfBand(0);
    commitChannelRx(image, {134, 176}, 1, "136");
    commitChannelRx(image, {134, 176}, 2, "150");
    writeChannelName(image, 2, "KEEP");
    image.write(0x810, 0x11); // a tuned value survives a fit
    // All bits set at 0xC91 let the check below see exactly which bits the fit clears.
    image.write(0xC91, 0xFF);

    // The type is 0 before and after, so the image is fitted, not rebuilt; channel 1 at 136 falls
    // outside 140-160 and is erased.
    const ModelInfoResult result = applyModelInfo(image, 0, 140, 160, 0);

    EXPECT_FALSE(result.rebuilt);
    EXPECT_EQ(result.bandLimits, (BandLimits{140, 160}));
    EXPECT_EQ(result.maxOffset, maxOffset({140, 160}));
    // 140 and 160 as BCD are 0x14 0x00 and 0x16 0x00.
    expectEdgesInAllCopies(image, {0x14, 0x00, 0x16, 0x00});
    EXPECT_EQ(image.read(0xD06), '1');
    EXPECT_EQ(image.read(0xD07), 0);
    EXPECT_EQ(image.read(0xC91), 0x9F) << "only bits 6 and 5 are cleared";
    EXPECT_TRUE(isChannelEmpty(image, 1));
    EXPECT_FALSE(isChannelEmpty(image, 2));
    EXPECT_EQ(readChannelName(image, 2), "KEEP");
    EXPECT_EQ(image.read(0x810), 0x11);
    EXPECT_EQ(deriveBandLimits(image), (BandLimits{140, 160}));
}

TEST(ApplyModelInfo, EdgesStoredAsBcdInAllThreeCopies) {
    MemoryImage image = imageOfBand(2);
    applyModelInfo(image, 0, 134, 176, 2);
    expectEdgesInAllCopies(image, {0x13, 0x40, 0x17, 0x60});
}

TEST(ApplyModelInfo, ChangedTypeGivesTheNewImageOfThatBand) {
    for (int from = 0; from < ident::kBandCount; ++from) {
        for (int to = 0; to < ident::kBandCount; ++to) {
            if (from == to)
                continue;
            MemoryImage image = imageOfBand(from);
            commitChannelRx(image, bandLimitsFromIndex(from), 5,
                            from == 0 ? "150" : "440"); // gone after the rebuild
            image.write(0x810, 0x11);
            const BandLimits edges = bandLimitsFromIndex(to);

            const ModelInfoResult result =
                applyModelInfo(image, to, edges.lower, edges.upper, from);

            EXPECT_TRUE(result.rebuilt);
            EXPECT_EQ(result.maxOffset, maxOffset(edges));
            // Nothing of the old image survives: the channel and the tuned value at 0x810 must be
            // gone for the equality to hold.
            EXPECT_EQ(image, imageOfBand(to)) << from << " -> " << to;
        }
    }
}

TEST(ApplyModelInfo, ChangedTypeWithCustomEdges) {
    MemoryImage image = imageOfBand(0);
    // A type change with non-default edges rebuilds with the typed edges, while the variant and
    // index follow the new type.
    const ModelInfoResult result = applyModelInfo(image, 4, 440, 450, 0);
    MemoryImage expected;
    expected.write(0xD06, '2');
    expected.write(0xD07, 4);
    buildDefaultImage(expected, {440, 450});
    EXPECT_EQ(image, expected);
    EXPECT_EQ(result.bandLimits, (BandLimits{440, 450}));
    expectEdgesInAllCopies(image, {0x44, 0x00, 0x45, 0x00});
}

} // namespace
} // namespace orvel
