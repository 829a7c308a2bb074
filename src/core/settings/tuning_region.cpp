// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning_region.h"

#include <algorithm>

namespace orvel::tuning {

namespace {

using ToneList = std::vector<std::string>;

// The tone lists that head the columns, numbered 1-17 as in the layout table below. Some
// headers are written as the radio's calibration sheet has them (74.0, 110.0, 179.7), not as
// the tone table holds them.
const std::array<ToneList, 18>& toneLists() {
    // Entry 0 is empty, and no layout table refers to it. The array is built once, on the first
    // call.
    static const std::array<ToneList, 18> lists{{
        {},
        {"67.0", "79.7", "85.4", "91.5", "97.4", "103.5", "110.9", "118.8", "131.8", "159.8",
         "210.7", "241.8"},
        {"67.0", "79.7", "88.5", "97.4", "107.2", "114.8", "123.0", "131.8", "146.2", "167.9",
         "210.7", "241.8"},
        {"67.0", "88.5", "97.4", "107.2", "114.8", "123.0", "131.8", "146.2", "159.8", "171.3",
         "241.8"},
        {"67.0", "79.7", "88.5", "97.4", "107.2", "118.8", "127.3", "136.5", "159.8", "171.3",
         "241.8"},
        {"67.0", "79.7", "88.5", "97.4", "107.2", "118.8", "127.3", "136.5", "146.2", "179.7",
         "225.7", "233.6"},
        {"67.0", "77.0", "82.5", "88.5", "94.8", "100.0", "110.9", "118.8", "131.8", "159.8",
         "199.5", "210.7", "241.8"},
        {"67.0", "71.9", "77.0", "82.5", "88.5", "94.8", "100.0", "110.9", "136.5", "165.5",
         "196.6", "206.5", "225.7", "233.6", "250.3"},
        {"67.0", "71.9", "74.0", "79.7", "88.5", "118.8", "146.2", "167.9", "179.7", "196.6",
         "206.5", "225.7", "233.6"},
        {"67.0", "74.4", "94.8", "141.3", "177.3", "196.6", "206.5", "225.7", "233.6", "250.3"},
        {"67.0", "79.7", "91.5", "97.4", "103.5", "110.9", "118.8", "127.3", "136.5", "179.9",
         "199.5", "210.7", "233.6", "250.3"},
        {"67.0", "82.5", "91.5", "97.4", "103.5", "110.9", "118.8", "127.3", "146.2", "167.9",
         "186.2", "203.5", "218.1", "233.6", "250.3"},
        {"67.0", "82.5", "88.5", "94.8", "100.0", "107.2", "114.8", "123.0", "146.2", "156.7",
         "179.9", "199.5", "210.7", "225.7", "241.8", "250.3"},
        {"67.0", "74.4", "82.5", "88.5", "91.5", "97.4", "103.5", "110.9", "123.0", "162.2",
         "179.9", "199.5", "218.1", "229.1", "241.8", "254.1"},
        {"67.0", "71.9", "77.0", "82.5", "88.5", "91.5", "97.4", "103.5", "151.4", "173.8", "189.9",
         "206.5", "218.1", "229.1", "250.3"},
        {"67.0", "71.9", "77.0", "88.5", "91.5", "97.4", "103.5", "151.4", "173.8", "189.9",
         "206.5", "218.1", "229.1"},
        {"67.0", "74.4", "82.5", "88.5", "91.5", "97.4", "103.5", "110.9", "123.0", "162.2",
         "179.9", "199.5", "218.1", "229.1", "241.8"},
        {"67.0", "74.4", "82.5", "88.5", "91.5", "97.4", "103.5", "110.0", "123.0", "162.2",
         "179.9", "199.5", "218.1", "229.1", "241.8"},
    }};
    return lists;
}

// usedColumns is how many cells of the grid are in use. toneList is an index into toneLists() that
// picks the column headers.
struct GridEntry {
    const char* label;
    int usedColumns;
    int toneList;
};

using LayoutTable = std::array<GridEntry, kGridCount>;

// Each band type has one row per sub-band grid, in the order the grids are numbered.
constexpr LayoutTable kType1{{{"136-139", 12, 1},
                              {"140-144", 12, 2},
                              {"145-149", 11, 3},
                              {"150-154", 11, 4},
                              {"155-159", 12, 5},
                              {"160-164", 13, 6},
                              {"165-169", 15, 7},
                              {"170-171", 13, 8},
                              {"172-174", 10, 9}}};
constexpr LayoutTable kType3{{{"430-439", 14, 10},
                              {"440-449", 15, 11},
                              {"450-459", 16, 12},
                              {"460-469", 16, 13},
                              {"470-479", 15, 14},
                              {"480-489", 13, 15},
                              {"490-499", 15, 16},
                              {"500-509", 15, 16},
                              {"510-519", 15, 14}}};
constexpr LayoutTable kType4{{{"350-354", 14, 10},
                              {"355-359", 14, 10},
                              {"360-364", 14, 10},
                              {"365-369", 15, 11},
                              {"370-374", 16, 12},
                              {"375-379", 15, 17},
                              {"380-384", 15, 14},
                              {"385-390", 13, 15},
                              {"480-489", 13, 15}}};
// Types 0 and 2 share this table. Type 0 is also what bandType gives for any limits it does not
// know.
constexpr LayoutTable kType0And2{{{"400-409", 14, 10},
                                  {"410-419", 14, 10},
                                  {"420-429", 14, 10},
                                  {"430-439", 15, 11},
                                  {"440-449", 16, 12},
                                  {"450-459", 15, 16},
                                  {"460-469", 15, 14},
                                  {"470-479", 13, 15},
                                  {"480-489", 10, 15}}};

// Types 0 and 2 make grids 1 and 2 copies of grid 0; see gridEditable and commitCell.
bool mirrors(int type) {
    return type == 0 || type == 2;
}

// Parses the leading decimal digits and stops at the first other character. The running value is
// capped at 100000, so a long run of digits cannot overflow. For example, "12a3" gives 12, and ""
// or "-5" gives 0.
int valueOf(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(value * 10 + (c - '0'), 100'000);
    }
    return value;
}

} // namespace

int bandType(BandLimits band) {
    // Only exact limit pairs match. For example, {134, 176} is type 1, while {136, 174} falls
    // through to 0.
    if (band == BandLimits{134, 176})
        return 1;
    if (band == BandLimits{400, 470})
        return 2;
    if (band == BandLimits{430, 520})
        return 3;
    if (band == BandLimits{350, 390})
        return 4;
    return 0;
}

TuningLayout tuningLayout(int type) {
    // Type 2 and any type other than 1, 3 and 4 use kType0And2.
    const LayoutTable& table = type == 1   ? kType1
                               : type == 3 ? kType3
                               : type == 4 ? kType4
                                           : kType0And2;
    TuningLayout layout;
    for (int g = 0; g < kGridCount; ++g) {
        const GridEntry& s = table[static_cast<std::size_t>(g)];
        SubBandGrid& grid = layout.grids[static_cast<std::size_t>(g)];
        grid.label = s.label;
        grid.usedColumns = s.usedColumns;
        const ToneList& tones = toneLists()[static_cast<std::size_t>(s.toneList)];
        // The headers are cut to usedColumns. Where a list is shorter, they stop early: list 10
        // has 10 tones, so a grid using 14 columns gets only 10 headers.
        grid.tones.assign(tones.begin(),
                          tones.begin() +
                              std::min<int>(s.usedColumns, static_cast<int>(tones.size())));
    }
    layout.gridsOneAndTwoMirrorGridZero = mirrors(type);
    layout.lastGridHidden = type == 4;
    return layout;
}

bool gridEditable(const TuningLayout& layout, int grid) {
    // Mirrored grids 1 and 2 are read-only, because commitCell fills them from grid 0.
    return !(layout.gridsOneAndTwoMirrorGridZero && (grid == 1 || grid == 2));
}

TuningTexts loadTuningTexts(const MemoryImage& image, const TuningLayout& layout) {
    TuningTexts texts;
    texts.dqt = std::to_string(image.read(kDqtAddress));
    for (int g = 0; g < kGridCount; ++g) {
        const int used = layout.grids[static_cast<std::size_t>(g)].usedColumns;
        // Only the used columns are filled; cells past usedColumns are not assigned here.
        for (int k = 0; k < used; ++k)
            texts.cells[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] =
                std::to_string(image.read(qtAddress(g, k)));
    }
    return texts;
}

void applyTuningTexts(MemoryImage& image, const TuningTexts& texts) {
    // The whole DQT row is set to 0xFF first, so only its first byte carries a value.
    for (Address a = kDqtAddress; a < kDqtRowEnd; ++a)
        image.write(a, 0xFF);
    // Empty or non-numeric DQT text stores 0, because valueOf returns 0 for it. An empty cell, by
    // contrast, stores 0xFF.
    image.write(kDqtAddress, static_cast<Byte>(std::min(valueOf(texts.dqt), kMaxValue)));
    for (int g = 0; g < kGridCount; ++g) {
        // Every column is written, including unused ones. Cells left empty, such as those
        // loadTuningTexts never fills, store 0xFF.
        for (int k = 0; k < kToneColumns; ++k) {
            const std::string& text =
                texts.cells[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
            image.write(qtAddress(g, k),
                        text.empty() ? Byte{0xFF}
                                     : static_cast<Byte>(std::min(valueOf(text), kMaxValue)));
        }
    }
}

std::string limitDeviationText(const std::string& text) {
    // Only a value above kMaxValue is replaced. Other text is kept as typed, so "7x" stays "7x"
    // and is later stored as 7.
    return valueOf(text) > kMaxValue ? std::to_string(kMaxValue) : text;
}

bool showsZero(const std::string& text) {
    // True for "0", "00", empty text and text that starts with a non-digit.
    return valueOf(text) == 0;
}

std::string commitCell(TuningTexts& texts, const TuningLayout& layout, int grid, int column,
                       const std::string& text) {
    const std::string committed = limitDeviationText(text);
    texts.cells[static_cast<std::size_t>(grid)][static_cast<std::size_t>(column)] = committed;
    // When the grids mirror, a commit to grid 0 is copied into the same column of grids 1 and 2,
    // which gridEditable keeps read-only.
    if (layout.gridsOneAndTwoMirrorGridZero && grid == 0) {
        texts.cells[1][static_cast<std::size_t>(column)] = committed;
        texts.cells[2][static_cast<std::size_t>(column)] = committed;
    }
    return committed;
}

} // namespace orvel::tuning
