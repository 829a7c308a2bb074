// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frequencies: integers in units of 10 Hz inside the program, packed BCD in the image,
// MHz with five decimals on screen.

#include "memory_image.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

// A frequency or offset in units of 10 Hz (145.125 MHz is 14 512 500).
using Frequency = std::int64_t;

inline constexpr Frequency kUnitsPerMHz = 100'000;
inline constexpr Frequency kLargestBcdFrequency = 99'999'999; // 999.99999 MHz

constexpr Frequency frequencyFromMHz(int mhz) {
    return Frequency{mhz} * kUnitsPerMHz;
}

// Reads the 4-byte packed BCD field at address..address+3 (most significant byte last).
// Reading stops at the first nibble that is not a decimal digit, so 0xFF bytes read as 0.
Frequency decodeFrequency(const MemoryImage& image, Address address);

// Writes value as 8 BCD digits. The field holds 0 .. 999.99999 MHz; values outside
// that range are stored as the nearest end of it.
void encodeFrequency(MemoryImage& image, Address address, Frequency value);

enum class FrequencyPattern {
    Shown,     // "0.00000": how the image is shown (134.00000, 5.00000)
    Committed, // "000.00000": how a committed edit is shown (005.00000)
};
std::string formatFrequency(Frequency value, FrequencyPattern pattern);

// A number as the user typed it, kept exactly (to 1e-9 MHz) so that rounding onto a
// raster is decided on the decimal text and not on a binary approximation.
struct EnteredFrequency {
    std::int64_t nanoMHz = 0;

    static constexpr std::int64_t kPerUnit = 10'000; // 10 Hz in 1e-9 MHz
    static constexpr EnteredFrequency fromFrequency(Frequency f) { return {f * kPerUnit}; }
    bool isZero() const { return nanoMHz == 0; }
    auto operator<=>(const EnteredFrequency&) const = default;
};

// Reads the number a text begins with: leading blanks and a sign are allowed, "." or ","
// separates the decimals, reading stops at the first other character. A text that does not
// begin with a number reads as 0. Digits after the ninth decimal are dropped.
EnteredFrequency readEnteredNumber(std::string_view text);

// The multiple of step (in units of 10 Hz) nearest to value; an exact half rounds up.
Frequency roundToMultiple(EnteredFrequency value, Frequency step);

} // namespace orvel
