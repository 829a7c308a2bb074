// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/write_verification.h"

#include "radiolink/clone_exchange.h"

namespace orvel {

std::vector<ImageDifference> verifyWrite(const MemoryImage& sent, const MemoryImage& readBack) {
    // What the radio should hold: what was sent, and its own bytes where nothing was sent.
    MemoryImage expected = readBack;
    for (const int row : cloneProtocol(CloneDirection::Write).rows)
        expected.writeBlock(row, sent.readBlock(row));
    return compareImages(expected, readBack, CompareDepth::Service);
}

} // namespace orvel
