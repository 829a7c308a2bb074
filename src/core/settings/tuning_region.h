// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deviation tuning region of the image (0x810-0x8AF) as the deviation window shows it: one
// DQT (DCS) deviation byte and, for each of nine frequency sub-bands, a row of QT (CTCSS)
// deviation bytes, one per tone. Which sub-bands and tones there are depends on the band.
//
//   0x810               DQT deviation (0-255); 0x811-0x81F are 0xFF whenever values are applied
//   0x820 + 16*g + k    QT deviation of sub-band grid g (0-8), tone column k+1 (k = 0-15);
//                       0xFF for a column beyond the ones used or a blank cell

#include "image/band.h"
#include "image/memory_map.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::tuning {

inline constexpr int kMaxValue = 255;

constexpr Address qtAddress(int grid, int column) { // column 0-15
    return kQtBase + kToneColumns * grid + column;
}

// The band type of a band in whole MHz: 134-176 is 1, 400-470 is 2, 430-520 is 3, 350-390 is 4,
// anything else 0. Types 0 and 2 share one layout.
int bandType(BandLimits band);

struct SubBandGrid {
    std::string label;              // "136-139"
    int usedColumns = 0;            // tone columns 1..usedColumns hold values
    std::vector<std::string> tones; // the header of each used column, as shown: "67.0"
};

struct TuningLayout {
    std::array<SubBandGrid, kGridCount> grids;
    // Types 0 and 2: grids 1 and 2 are not edited by hand; they repeat every edit of grid 0.
    bool gridsOneAndTwoMirrorGridZero = false;
    // Type 4: grid 8 is not shown, but is loaded and applied like the others.
    bool lastGridHidden = false;
};

TuningLayout tuningLayout(int bandType);

// Whether cells of the grid may be edited (false for grids 1 and 2 when they mirror grid 0).
bool gridEditable(const TuningLayout& layout, int grid);

// The window's texts: the DQT box and the 16 tone cells of each grid; "" is a blank cell.
struct TuningTexts {
    std::string dqt;
    std::array<std::array<std::string, kToneColumns>, kGridCount> cells;
    bool operator==(const TuningTexts&) const = default;
};

// The texts as loaded from the image: the decimal value of each used column and of the DQT
// byte; columns beyond the used ones are blank.
TuningTexts loadTuningTexts(const MemoryImage& image, const TuningLayout& layout);

// Writes the texts into the image: 0x810-0x81F become 0xFF and 0x810 the DQT value (an empty
// box stores 0); every cell of every grid (a hidden one too) stores its value, a blank one 0xFF.
void applyTuningTexts(MemoryImage& image, const TuningTexts& texts);

// A committed text: a value above 255 becomes "255"; anything else is kept as typed.
std::string limitDeviationText(const std::string& text);

// Whether a text shows as zero (red): "0", "00", "000" and the empty text.
bool showsZero(const std::string& text);

// Commits text into a cell; with mirroring, an edit of grid 0 also goes into grids 1 and 2.
// Returns the text committed (limited to 255).
std::string commitCell(TuningTexts& texts, const TuningLayout& layout, int grid, int column,
                       const std::string& text);

} // namespace orvel::tuning
