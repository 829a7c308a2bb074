// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot.h"

#include <algorithm>

namespace orvel {

// Only the first kSnapshotSize bytes are kept, so later changes past them never count.
ImageSnapshot takeSnapshot(const MemoryImage& image) {
    ImageSnapshot snapshot;
    const auto& bytes = image.exportBytes();
    std::copy_n(bytes.begin(), kSnapshotSize, snapshot.bytes.begin());
    return snapshot;
}

// Only the snapshot's length is compared; the exported bytes must be at least that long.
bool isModified(const MemoryImage& image, const ImageSnapshot& snapshot) {
    const auto& bytes = image.exportBytes();
    return !std::equal(snapshot.bytes.begin(), snapshot.bytes.end(), bytes.begin());
}

} // namespace orvel
