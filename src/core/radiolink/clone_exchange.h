// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clone exchange: copies the whole memory image from the radio (read: all 256 rows) or
// into it (write: rows 0-128 and 145-253; never the tuning rows 129-144 nor the last two), as
// the request-and-reply dialogue of radio_exchange.h. A stray byte before the handshake's
// acknowledgement is passed over; any other wrong reply leads to the retry question.

#include "image/memory_image.h"
#include "radio_exchange.h"

namespace orvel {

using CloneDirection = TransferDirection;

ExchangeProtocol cloneProtocol(CloneDirection direction);

// The whole percentage the progress label shows for value of maximum, rounded to the nearest
// whole number, halves upwards: 115 of 256 is 45, 32 of 256 (12.5) is 13.
int clonePercentage(int value, int maximum);

} // namespace orvel
