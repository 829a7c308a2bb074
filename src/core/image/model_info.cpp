// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_info.h"

#include "default_image.h"

#include <cmath>
#include <string>

namespace orvel {

namespace {

// Uppercase hexadecimal without a leading zero: 0x05 gives "5" and 0x13 gives "13". So in
// shownBandEdge a second byte 0x05 after 0x13 reads "135", which shows as 14.
std::string hexDigits(Byte value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    if (value >= 0x10)
        text += kDigits[value >> 4];
    text += kDigits[value & 0x0F];
    return text;
}

} // namespace

// The table is built once, on the first call, and the reference stays valid for the rest of the
// run. The UHF types share the custom range 350-520, while VHF allows only its default edges.
const std::array<ModelType, ident::kBandCount>& modelTypes() {
    static const std::array<ModelType, ident::kBandCount> types{{
        {" VHF  134-176MHz", {134, 176}, 134, 176, ident::kVariantVhf},
        {" UHF1 350-390MHz", {350, 390}, 350, 520, ident::kVariantUhf},
        {" UHF2 400-470MHz", {400, 470}, 350, 520, ident::kVariantUhf},
        {" UHF3 400-480MHz", {400, 480}, 350, 520, ident::kVariantUhf},
        {" UHF4 430-520MHz", {430, 520}, 350, 520, ident::kVariantUhf},
    }};
    return types;
}

// A stored index of kBandCount or more falls back to entry 0, the VHF type.
int modelTypeIndex(const MemoryImage& image) {
    const int index = image.read(ident::kBandIndex);
    return index < ident::kBandCount ? index : 0;
}

int shownBandEdge(Byte first, Byte second) {
    const std::string text =
        hexDigits(first) + (second == 0 ? std::string("00") : hexDigits(second));
    // The digit text counts 100 kHz units, hence the division by 10. With the default rounding
    // mode nearbyint takes halves to even, so "1345" shows 134 and "1355" shows 136.
    return static_cast<int>(std::nearbyint(edgeBoxValue(text) / 10.0));
}

// The lower edge comes from the first byte pair, the upper edge from the next pair.
BandLimits shownBandEdges(const MemoryImage& image) {
    const Address at = ident::kBandEdges;
    return {shownBandEdge(image.read(at), image.read(at + 1)),
            shownBandEdge(image.read(at + 2), image.read(at + 3))};
}

// Digits accumulate in a long long, and the loop stops once the value passes 1'000'000'000. Text
// that is empty or starts with a non-digit gives 0.
int edgeBoxValue(std::string_view text) {
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000)
            break; // far beyond any edge; the limits bring it back
    }
    return static_cast<int>(value);
}

// Only the chosen box's edge is held to the range. Example with 350-520: edges {600, 400} in the
// lower box become lower 519, then upper 520.
BandLimits limitBandEdge(BandLimits edges, EdgeBox box, int minimum, int maximum) {
    if (box == EdgeBox::Lower) {
        if (edges.lower < minimum)
            edges.lower = minimum;
        if (edges.lower > maximum - 1)
            edges.lower = maximum - 1;
    } else {
        if (edges.upper < minimum + 1)
            edges.upper = minimum + 1;
        if (edges.upper > maximum)
            edges.upper = maximum;
    }
    // Only the upper edge is moved here, never the lower one. In the upper box, {400, 380} becomes
    // {400, 401}.
    if (edges.upper <= edges.lower)
        edges.upper = edges.lower + 1;
    return edges;
}

ModelInfoResult applyModelInfo(MemoryImage& image, int index, int lower, int upper,
                               int openedIndex) {
    image.write(ident::kModelVariant, index == 0 ? ident::kVariantVhf : ident::kVariantUhf);
    image.write(ident::kBandIndex, static_cast<Byte>(index));
    ModelInfoResult result;
    result.bandLimits = {lower, upper};
    writeBandEdges(image, result.bandLimits);
    // Both work-mode bits are written as 0, and the other bits of the byte keep their values.
    image.writeBits(settings::kFlags1, settings::kTwoBitField << settings::kWorkModeShift, 0);
    // This runs after the edges are written, so the identity repair sees the new limits; its
    // result is the band's MaxOffset.
    result.maxOffset = normaliseModelIdent(image, result.bandLimits);
    // Only a change of model type rebuilds the image. The same type keeps its channels and is
    // reset to the new edges.
    result.rebuilt = index != openedIndex;
    if (result.rebuilt)
        buildDefaultImage(image, result.bandLimits);
    else
        bandReset(image, result.bandLimits);
    return result;
}

} // namespace orvel
