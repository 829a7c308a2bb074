// SPDX-License-Identifier: GPL-3.0-or-later
#include "clone_exchange.h"

#include "image/memory_map.h"

namespace orvel {

ExchangeProtocol cloneProtocol(CloneDirection direction) {
    ExchangeProtocol protocol;
    protocol.name = direction == CloneDirection::Read ? "read" : "write";
    protocol.direction = direction;
    protocol.noiseBeforeHandshakeAck = true;
    for (int row = 0; row < kBlockCount; ++row) {
        // A write leaves out the tuning rows (after row 128 comes row 145) and the last two.
        const bool written =
            row < tuning::kFirstBlock || (row > tuning::kLastBlock && row <= kLastWrittenBlock);
        if (direction == CloneDirection::Read || written)
            protocol.rows.push_back(row);
    }
    return protocol;
}

int clonePercentage(int value, int maximum) {
    if (maximum <= 0)
        return 0;
    return (200 * value + maximum) / (2 * maximum);
}

} // namespace orvel
