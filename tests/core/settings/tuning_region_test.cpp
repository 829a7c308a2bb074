// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/tuning_region.h"

#include <gtest/gtest.h>

namespace orvel::tuning {
namespace {

// The type is chosen only when both edges match exactly. A band one MHz off on a single edge, such
// as 134-175 or 400-480, gives type 0, as does every other pair not among the first four cases.
TEST(TuningBandType, OnlyTheExactBandPairsHaveTheirOwnType) {
    struct Case {
        BandLimits band;
        int type;
    };
    for (const Case c :
         {Case{{134, 176}, 1}, Case{{400, 470}, 2}, Case{{430, 520}, 3}, Case{{350, 390}, 4},
          Case{{136, 174}, 0}, Case{{400, 480}, 0}, Case{{134, 175}, 0}, Case{{0, 0}, 0}}) {
        // Each band is traced as "lower-upper", for example "134-176", so a failing pair can be
        // told apart inside the loop.
        SCOPED_TRACE(std::to_string(c.band.lower) + "-" + std::to_string(c.band.upper));
        EXPECT_EQ(bandType(c.band), c.type);
    }
}

// Each case picks one grid of one type's layout and checks its label, its used column count, and
// its first and last tone headers.
TEST(TuningLayout, EachBandTypeHasItsLabelsColumnsAndTones) {
    struct Case {
        int type;
        int grid;
        const char* label;
        int used;
        const char* firstTone;
        const char* lastTone;
    };
    for (const Case c : {
             Case{1, 0, "136-139", 12, "67.0", "241.8"},
             Case{1, 7, "170-171", 13, "67.0", "233.6"}, // list 8 shows 74.0 and 179.7
             Case{1, 8, "172-174", 10, "67.0", "250.3"}, Case{3, 2, "450-459", 16, "67.0", "250.3"},
             Case{3, 8, "510-519", 15, "67.0", "250.3"}, Case{4, 5, "375-379", 15, "67.0", "241.8"},
             Case{4, 8, "480-489", 13, "67.0", "229.1"}, Case{0, 0, "400-409", 14, "67.0", "250.3"},
             Case{2, 8, "480-489", 10, "67.0", "189.9"}, // only the first 10 of list 15
         }) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " grid " + std::to_string(c.grid));
        const TuningLayout layout = tuningLayout(c.type);
        const SubBandGrid& grid = layout.grids[static_cast<std::size_t>(c.grid)];
        EXPECT_EQ(grid.label, c.label);
        EXPECT_EQ(grid.usedColumns, c.used);
        // An ASSERT is used here because front() and back() below would be undefined on an empty
        // tones vector; it also ties the header count to usedColumns.
        ASSERT_EQ(static_cast<int>(grid.tones.size()), c.used);
        EXPECT_EQ(grid.tones.front(), c.firstTone);
        EXPECT_EQ(grid.tones.back(), c.lastTone);
    }
    // Headers written as on the calibration sheet, not as in the tone table.
    EXPECT_EQ(tuningLayout(1).grids[7].tones[2], "74.0");
    EXPECT_EQ(tuningLayout(1).grids[7].tones[8], "179.7");
    EXPECT_EQ(tuningLayout(4).grids[5].tones[7], "110.0");
}

// Types 0 and 2 mirror grid 0 into grids 1 and 2, which makes those two grids read-only. Grids 0
// and 3 stay editable for every type, and only type 4 hides the last grid.
TEST(TuningLayout, MirroringAndTheHiddenGridDependOnTheType) {
    for (const int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        const TuningLayout layout = tuningLayout(type);
        const bool mirrored = type == 0 || type == 2;
        EXPECT_EQ(layout.gridsOneAndTwoMirrorGridZero, mirrored);
        EXPECT_EQ(gridEditable(layout, 1), !mirrored);
        EXPECT_EQ(gridEditable(layout, 2), !mirrored);
        EXPECT_TRUE(gridEditable(layout, 0));
        EXPECT_TRUE(gridEditable(layout, 3));
        EXPECT_EQ(layout.lastGridHidden, type == 4);
    }
}

// The region from 0x810 to 0x8AF is filled with each address's low seven bits, so every loaded
// cell can be checked against its address; for example, 0x82B gives 0x2B = 43. The byte at 0x810
// holds DQT and grid cells start at 0x820, sixteen bytes per grid, so cells[8][9] sits at 0x820 +
// 8*16 + 9 = 0x8A9.
TEST(TuningTexts, LoadShowsUsedColumnsOnlyAndApplyStoresBlanksAsFF) {
    MemoryImage image;
    for (Address a = 0x810; a < 0x8B0; ++a)
        image.write(a, static_cast<Byte>(a & 0x7F));
    image.write(0x810, 0);
    // Address 0x8B0 lies just past the region and gets a marker byte, so the test can show that
    // apply never writes beyond 0x8AF.
    image.write(0x8B0, 0x12);
    const TuningLayout layout = tuningLayout(1);
    TuningTexts texts = loadTuningTexts(image, layout);
    EXPECT_EQ(texts.dqt, "0");
    EXPECT_EQ(texts.cells[0][0], std::to_string(0x820 & 0x7F));
    EXPECT_EQ(texts.cells[0][11], std::to_string(0x82B & 0x7F));
    EXPECT_EQ(texts.cells[0][12], ""); // grid 0 uses 12 columns
    EXPECT_EQ(texts.cells[8][9], std::to_string(0x8A9 & 0x7F));
    EXPECT_EQ(texts.cells[8][10], "");

    // Blanking the DQT box and one cell shows how empty texts are stored: DQT becomes 0 and a grid
    // cell becomes 0xFF.
    texts.dqt = "";
    texts.cells[3][0] = "";
    applyTuningTexts(image, texts);
    EXPECT_EQ(image.read(0x810), 0); // an empty DQT box stores 0
    // The bytes from 0x811 to 0x81F, between the DQT byte and grid 0, have no text box. Apply
    // still sets each of them to 0xFF.
    for (Address a = 0x811; a < 0x820; ++a)
        EXPECT_EQ(image.read(a), 0xFF) << std::hex << a;
    EXPECT_EQ(image.read(qtAddress(3, 0)), 0xFF);  // an emptied cell
    EXPECT_EQ(image.read(qtAddress(0, 12)), 0xFF); // beyond the used columns
    EXPECT_EQ(image.read(qtAddress(0, 11)), 0x82B & 0x7F);
    EXPECT_EQ(image.read(0x8B0), 0x12); // beyond the region: untouched
}

// Type 4 hides grid 8, yet a load-then-apply round trip keeps its 13 used columns at 7 and still
// fills columns 13 to 15 with 0xFF. Hiding changes the display only, not what is stored.
TEST(TuningTexts, HiddenGridOfType4IsStillApplied) {
    MemoryImage image;
    for (Address a = 0x8A0; a < 0x8B0; ++a)
        image.write(a, 7);
    const TuningLayout layout = tuningLayout(4);
    applyTuningTexts(image, loadTuningTexts(image, layout));
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(image.read(qtAddress(8, k)), 7);
    for (int k = 13; k < 16; ++k)
        EXPECT_EQ(image.read(qtAddress(8, k)), 0xFF);
}

TEST(TuningTexts, CommitLimitsTo255AndMirrorsGridZeroForTypes0And2) {
    MemoryImage image; // erased: every value loads as 255
    const TuningLayout mirrored = tuningLayout(0);
    TuningTexts texts = loadTuningTexts(image, mirrored);
    // Committing "77" into grid 0, column 2 of a mirrored layout copies it into grids 1 and 2 but
    // not grid 3. After apply, the bytes 16 apart at 0x822, 0x832 and 0x842 all hold 77.
    EXPECT_EQ(commitCell(texts, mirrored, 0, 2, "77"), "77");
    EXPECT_EQ(texts.cells[1][2], "77");
    EXPECT_EQ(texts.cells[2][2], "77");
    EXPECT_EQ(texts.cells[3][2], "255");
    applyTuningTexts(image, texts);
    EXPECT_EQ(image.read(0x822), 77);
    EXPECT_EQ(image.read(0x832), 77);
    EXPECT_EQ(image.read(0x842), 77);

    const TuningLayout plain = tuningLayout(1);
    TuningTexts other = loadTuningTexts(MemoryImage(), plain);
    // Type 1 does not mirror, and text above 255 such as "300" is clamped to "255".
    // limitDeviationText leaves in-range text unchanged, leading zeros included, as "007" shows.
    EXPECT_EQ(commitCell(other, plain, 0, 2, "300"), "255");
    EXPECT_EQ(commitCell(other, plain, 0, 3, "12"), "12");
    EXPECT_EQ(other.cells[1][3], "255"); // no mirroring
    EXPECT_EQ(limitDeviationText("255"), "255");
    EXPECT_EQ(limitDeviationText("256"), "255");
    EXPECT_EQ(limitDeviationText("007"), "007");
}

// An empty box and any run of zeros count as showing zero; any text containing a nonzero digit
// does not.
TEST(TuningTexts, ZeroAndEmptyShowAsZero) {
    for (const char* text : {"", "0", "00", "000"})
        EXPECT_TRUE(showsZero(text)) << text;
    for (const char* text : {"1", "10", "255"})
        EXPECT_FALSE(showsZero(text)) << text;
}

} // namespace
} // namespace orvel::tuning
