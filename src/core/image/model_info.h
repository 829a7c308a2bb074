// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model types the program can describe (five frequency bands) and what choosing one does
// to an image: the model and band bytes, the band edges, and the image rebuilt or fitted.

#include "band.h"
#include "frequency.h"
#include "memory_image.h"

#include <array>
#include <string_view>

namespace orvel {

struct ModelType {
    std::string_view text; // as the model list shows it
    BandLimits defaults;   // edges set when the type is chosen
    int minimum = 0;       // custom edges allowed, whole MHz
    int maximum = 0;
    Byte variant = 0; // model variant byte at 0xD06
};

// In list order; the list index is the band index stored at 0xD07.
const std::array<ModelType, ident::kBandCount>& modelTypes();

// The list entry an image describes: its band index, or 0 when that is not 0-4.
int modelTypeIndex(const MemoryImage& image);

// A band edge as the model window shows it: the hexadecimal digits of the first byte followed
// by those of the second ("00" for a zero second byte), read as a decimal number of 100 kHz
// units up to the first non-digit, in whole MHz rounded half to even. 0x13 0x40 shows 134.
int shownBandEdge(Byte first, Byte second);

// Both edges from 0xD08-0xD0B, shown as above.
BandLimits shownBandEdges(const MemoryImage& image);

enum class EdgeBox { Lower, Upper };

// Keeps the edge of one box within the allowed range (lower up to maximum - 1, upper from
// minimum + 1), then, whichever box it was, an upper edge not above the lower one becomes the
// lower edge + 1.
BandLimits limitBandEdge(BandLimits edges, EdgeBox box, int minimum, int maximum);

// The number an edge box holds: its leading digits, 0 when there are none.
int edgeBoxValue(std::string_view text);

struct ModelInfoResult {
    BandLimits bandLimits;
    Frequency maxOffset = 0;
    bool rebuilt = false; // true: a new default image; false: the image was fitted to the band
};

// Makes the image describe model type index with edges lower-upper: the variant and band
// index bytes, all three copies of the edges, the work mode bits 6 and 5 of 0xC91 cleared, the
// model identity repaired when missing; then, when the type is the one the image had
// (openedIndex), the image is fitted to the new edges, else replaced by the band's defaults.
ModelInfoResult applyModelInfo(MemoryImage& image, int index, int lower, int upper,
                               int openedIndex);

} // namespace orvel
