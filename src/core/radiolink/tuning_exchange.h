// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <optional>
#include <string>

namespace orvel {

using TuningDirection = TransferDirection;

// programBand is the program's own band, written back into 0xD08-0xD0B after a read.
ExchangeProtocol tuningProtocol(TuningDirection direction, BandLimits programBand);

// Copies into target what a completed tuning read took from the radio: rows 129-138 and the
// model row 208 (whose 0xD06 came with the identity and whose 0xD08-0xD0B hold the program's
// band again). Nothing else of target changes.
void adoptTuningRead(MemoryImage& target, const MemoryImage& readImage);

// The radio's band after a completed tuning read, or nothing when the model row the radio sent
// does not look like an Orvel's, judged as a whole memory read is (radioMemoryBand): a line
// that only acknowledges, an erased radio and a radio of another model all "complete" a read.
// readImage is the exchange's image (with the program's band edges put back at 0xD08-0xD0B),
// radioBand the edges the radio sent (RadioExchange::radioBand()).
std::optional<BandLimits> tuningReadRadioBand(const MemoryImage& readImage,
                                              std::optional<BandLimits> radioBand);

// What the radio holds after a tuning write that did not complete, in words for the user:
// identityAnswered says whether it answered the identity request in any attempt (no tuning row
// goes out before), rowsTaken is the most rows any attempt had acknowledged.
std::string unfinishedTuningWriteText(bool identityAnswered, int rowsTaken);

} // namespace orvel
