#include "tuning_exchange.h"

namespace orvel {

ExchangeProtocol tuningProtocol(TuningDirection direction, BandLimits programBand) {
    ExchangeProtocol protocol;
    protocol.direction = direction;
    protocol.wrongReplyStops = true;
    for (int row = kFirstTuningRow; row < kFirstTuningRow + kTuningRowCount; ++row)
        protocol.rows.push_back(row);
    if (direction == TuningDirection::Read) {
        protocol.rows.push_back(kModelRow);
        protocol.takeModelVariant = true;
        protocol.keepBandEdges = programBand;
    }
    return protocol;
}

void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage) {
    for (int row = kFirstTuningRow; row < kFirstTuningRow + kTuningRowCount; ++row)
        target.writeBlock(row, readImage.readBlock(row));
    target.writeBlock(kModelRow, readImage.readBlock(kModelRow));
}

} // namespace orvel
