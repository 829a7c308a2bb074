// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a write took: what the radio holds after a write, read back, against what was sent.
// Only the rows the write sends are compared (never the tuning rows nor the last two), byte for
// byte: a byte the radio stored wrongly counts even where it reads the same.

#include "compare/image_compare.h"

namespace orvel {

// The differences from the image sent to the radio's memory as read back after the write, in
// the rows the write sent: the field lines first, then the bytes they leave unexplained. Empty
// when the write took.
std::vector<ImageDifference> verifyWrite(const MemoryImage& sent, const MemoryImage& readBack);

} // namespace orvel
