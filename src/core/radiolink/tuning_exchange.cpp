// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning_exchange.h"

#include "image/memory_map.h"
#include "text/string_table.h"

namespace orvel {

// Builds the tuning dialogue's protocol and handles what it leaves behind: adoptTuningRead copies
// a completed read into the real image, tuningReadRadioBand judges the radio's band from a copy
// holding the edges it sent, and unfinishedTuningWriteText words a partial write.
ExchangeProtocol tuningProtocol(TuningDirection direction, BandLimits programBand) {
    ExchangeProtocol protocol;
    protocol.name = direction == TuningDirection::Read ? "tuning read" : "tuning write";
    protocol.direction = direction;
    // With noiseBeforeHandshakeAck left false, even noise before the handshake's acknowledgement
    // ends the exchange as Failed.
    protocol.wrongReplyStops = true;
    for (int row = tuning::kFirstBlock; row < tuning::kFirstBlock + tuning::kExchangedBlocks; ++row)
        protocol.rows.push_back(row);
    if (direction == TuningDirection::Read) {
        // Appended after the tuning rows, so a read has one more progress step than a write.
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

std::optional<BandLimits> tuningReadRadioBand(const MemoryImage& readImage,
                                              std::optional<BandLimits> radioBand) {
    if (!radioBand) // the edges the radio sent are not decimal digits
        return std::nullopt;
    // A copy, so readImage keeps the program's edges while the radio's own are judged.
    MemoryImage sent = readImage;
    writeBandEdges(sent, *radioBand);
    return radioMemoryBand(sent);
}

std::string unfinishedTuningWriteText(bool identityAnswered, int rowsTaken) {
    if (!identityAnswered)
        return std::string(loadText(Text::NothingWritten));
    std::string text(loadText(Text::PartWritten));
    // Only the first "%1" is replaced; a text without one is returned as loaded.
    const std::size_t place = text.find("%1");
    if (place != std::string::npos)
        text.replace(place, 2, std::to_string(rowsTaken));
    return text;
}

} // namespace orvel
