#include "clone_exchange.h"

namespace orvel {

namespace {
constexpr int kLastWrittenRow = 253; // rows 254 and 255 are never written
// A write leaves out the tuning rows 129-144: after row 128 comes row 145.
constexpr int kFirstTuningRow = 129;
constexpr int kLastTuningRow = 144;
} // namespace

ExchangeProtocol cloneProtocol(CloneDirection direction) {
    ExchangeProtocol protocol;
    protocol.direction = direction;
    protocol.noiseBeforeHandshakeAck = true;
    for (int row = 0; row < kBlockCount; ++row) {
        const bool written =
            row < kFirstTuningRow || (row > kLastTuningRow && row <= kLastWrittenRow);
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
