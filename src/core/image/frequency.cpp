// SPDX-License-Identifier: GPL-3.0-or-later
#include "frequency.h"

#include <algorithm>
#include <cstdio>

namespace orvel {

// Example: bytes 00 25 51 14 at address..+3 are read from +3 down as digits 1 4 5 1 2 5 0 0, which
// gives 14512500, i.e. 145.12500 MHz.
Frequency decodeFrequency(const MemoryImage& image, Address address) {
    Frequency value = 0;
    // Most significant byte last; within a byte the high nibble is the more significant digit.
    for (int offset = 3; offset >= 0; --offset) {
        const Byte b = image.read(address + offset);
        for (const int nibble : {b >> 4, b & 0x0F}) {
            // The digits read so far are returned, so a first byte of 0xFF gives 0.
            if (nibble > 9)
                return value;
            value = value * 10 + nibble;
        }
    }
    return value;
}

void encodeFrequency(MemoryImage& image, Address address, Frequency value) {
    Frequency rest = std::clamp<Frequency>(value, 0, kLargestBcdFrequency);
    for (int offset = 0; offset < 4; ++offset) {
        // The least significant digit pair goes to offset 0, the inverse of decodeFrequency's
        // order.
        const int low = static_cast<int>(rest % 10);
        const int high = static_cast<int>(rest / 10 % 10);
        rest /= 100;
        image.write(address + offset, static_cast<Byte>(high << 4 | low));
    }
}

std::string formatFrequency(Frequency value, FrequencyPattern pattern) {
    const bool negative = value < 0;
    const Frequency magnitude = negative ? -value : value;
    char text[32];
    // Example: 14512500 gives "145.12500"; 500000 as Committed gives "005.00000".
    std::snprintf(text, sizeof text,
                  pattern == FrequencyPattern::Committed ? "%s%03lld.%05lld" : "%s%lld.%05lld",
                  negative ? "-" : "", static_cast<long long>(magnitude / kUnitsPerMHz),
                  static_cast<long long>(magnitude % kUnitsPerMHz));
    return text;
}

EnteredFrequency readEnteredNumber(std::string_view text) {
    // Beyond a million MHz every caller clamps to a band edge anyway; stopping there keeps
    // the fixed-point value far from overflow.
    constexpr std::int64_t kLargestWhole = 1'000'000;
    constexpr int kDecimals = 9;

    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::int64_t whole = 0;
    for (; isDigit(pos); ++pos)
        whole = std::min(whole * 10 + (text[pos] - '0'), kLargestWhole);

    std::int64_t fraction = 0;
    int decimals = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        for (++pos; isDigit(pos); ++pos) {
            // Digits past the ninth decimal are consumed but ignored.
            if (decimals < kDecimals) {
                fraction = fraction * 10 + (text[pos] - '0');
                ++decimals;
            }
        }
    }
    // Pads to nine decimals: "145.1" has fraction 1, which becomes 100000000.
    for (; decimals < kDecimals; ++decimals)
        fraction *= 10;

    // Example: "145.125" gives 145 * 1e9 + 125000000 = 145125000000.
    const std::int64_t magnitude = whole * 1'000'000'000 + fraction;
    return {negative ? -magnitude : magnitude};
}

Frequency roundToMultiple(EnteredFrequency value, Frequency step) {
    const std::int64_t stepFine = step * EnteredFrequency::kPerUnit;
    // floor((value + step/2) / step) * step, with the floor correct for negative values too.
    std::int64_t shifted = value.nanoMHz * 2 + stepFine;
    std::int64_t denominator = stepFine * 2;
    std::int64_t quotient = shifted / denominator;
    // C++ division truncates toward zero; a negative remainder means the true floor is one lower.
    if (shifted % denominator < 0)
        --quotient;
    return quotient * step;
}

} // namespace orvel
