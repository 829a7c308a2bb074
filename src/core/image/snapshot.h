#pragma once
// What the data looked like when they were last loaded or saved, to tell whether they changed.
// Blocks 0-254 only: a change confined to the last block (0xFF0-0xFFF, the scrambler group
// among it) does not count as a modification.

#include <array>

#include "memory_image.h"

namespace orvel {

inline constexpr std::size_t kSnapshotSize = 0xFF0;

struct ImageSnapshot {
    std::array<Byte, kSnapshotSize> bytes{};
};

ImageSnapshot takeSnapshot(const MemoryImage& image);
bool isModified(const MemoryImage& image, const ImageSnapshot& snapshot);

} // namespace orvel
