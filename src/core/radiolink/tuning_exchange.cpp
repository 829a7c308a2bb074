#include "tuning_exchange.h"

#include "image/memory_map.h"

namespace orvel {

ExchangeProtocol tuningProtocol(TuningDirection direction, BandLimits programBand) {
    ExchangeProtocol protocol;
    protocol.direction = direction;
    protocol.wrongReplyStops = true;
    for (int row = tuning::kFirstBlock; row < tuning::kFirstBlock + tuning::kExchangedBlocks; ++row)
        protocol.rows.push_back(row);
    if (direction == TuningDirection::Read) {
        protocol.rows.push_back(ident::kBlock);
        protocol.takeModelVariant = true;
        protocol.keepBandEdges = programBand;
    }
    return protocol;
}

void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage) {
    for (int row = tuning::kFirstBlock; row < tuning::kFirstBlock + tuning::kExchangedBlocks; ++row)
        target.writeBlock(row, readImage.readBlock(row));
    target.writeBlock(ident::kBlock, readImage.readBlock(ident::kBlock));
}

} // namespace orvel
