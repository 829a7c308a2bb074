#pragma once
// The tuning exchange: moves the deviation tuning rows between the program and the radio for
// the deviation window, as the request-and-reply dialogue of radio_exchange.h.
//   read:  rows 129-138 (0x810-0x8AF), then the model row 208 (0xD00-0xD0F); the identity's
//          7th byte becomes 0xD06 as it arrives
//   write: rows 129-138, which the clone write never sends
// Any wrong reply, even before the handshake's acknowledgement, stops it at once without the
// retry question. A completed read notes the radio's band from the 0xD08-0xD0B it received
// (RadioExchange::radioBand()), then puts the program's own band edges back there (only there).
//
// The exchange works on a scratch image; the caller adopts the rows a read takes
// (adoptTuningRead) only when it completed.

#include "image/band.h"
#include "image/memory_image.h"
#include "radio_exchange.h"

namespace orvel {

using TuningDirection = TransferDirection;

// programBand is the program's own band, written back into 0xD08-0xD0B after a read.
ExchangeProtocol tuningProtocol(TuningDirection direction, BandLimits programBand);

// Copies into target what a completed tuning read took from the radio: rows 129-138 and the
// model row 208 (whose 0xD06 came with the identity and whose 0xD08-0xD0B hold the program's
// band again). Nothing else of target changes.
void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage);

} // namespace orvel
