// SPDX-License-Identifier: GPL-3.0-or-later
// The checks the Write command runs on the VFO record (row 0) before anything is sent.

#include "vfo_write_check.h"

#include "image/memory_map.h"

namespace orvel {

namespace {

constexpr int kLastVfoStepIndex = 8;

bool anyErased(const MemoryImage& image, Address first) {
    for (Address a = first; a < first + record::kFrequencyLength; ++a) {
        if (image.read(a) == kErased)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> vfoWriteProblem(const MemoryImage& image) {
    if ((image.read(kVfoRecord + record::kModes) & record::kRasterMask) > kLastVfoStepIndex)
        return "VFO Step";
    if (anyErased(image, kVfoRecord + record::kRxFrequency))
        return "VFO RX Frequency";
    if (anyErased(image, kVfoRecord + record::kOffset))
        return "VFO Offset Frequency";
    // Both shift bits set: no duplex setting the radio knows.
    if ((image.read(kVfoRecord + record::kFlags) & record::kShiftMask) == record::kShiftMask)
        return "VFO Duplex";
    return std::nullopt;
}

} // namespace orvel
