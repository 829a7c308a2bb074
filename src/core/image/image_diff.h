// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an edit did to the image, as the runs of bytes it changed: enough to take the edit back
// or make it again without keeping whole images.

#include "memory_image.h"

#include <vector>

namespace orvel {

struct ByteRun {
    Address start = 0;
    std::vector<Byte> before; // the bytes at start... before the edit
    std::vector<Byte> after;  // the same addresses after it
    bool operator==(const ByteRun&) const = default;
};

// The runs of consecutive addresses whose bytes differ, in address order; empty when the two
// images are equal.
std::vector<ByteRun> diffImages(const MemoryImage& before, const MemoryImage& after);

enum class RunSide { Before, After };
// Writes each run's bytes of the given side into the image.
void applyRuns(MemoryImage& image, const std::vector<ByteRun>& runs, RunSide side);

} // namespace orvel
