// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the data looked like when they were last loaded or saved, to tell whether they changed.
// Blocks 0-254 only: a change confined to the last block (0xFF0-0xFFF, the scrambler group
// among it) does not count as a modification.

#include "memory_map.h"

#include <array>

namespace orvel {

inline constexpr auto kSnapshotSize = static_cast<std::size_t>(kSnapshotEnd);

struct ImageSnapshot {
    std::array<Byte, kSnapshotSize> bytes{};
};

ImageSnapshot takeSnapshot(const MemoryImage& image);
bool isModified(const MemoryImage& image, const ImageSnapshot& snapshot);

} // namespace orvel
