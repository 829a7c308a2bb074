// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks the Write command runs on the VFO record (row 0) before anything is sent.

#include "image/memory_image.h"

#include <optional>
#include <string>

namespace orvel {

// Write refuses a VFO record the radio must not receive. The first failing check, in the
// radio's order, names the item: "VFO Step", "VFO RX Frequency", "VFO Offset Frequency",
// "VFO Duplex"; nothing when the record may be written.
std::optional<std::string> vfoWriteProblem(const MemoryImage& image);

} // namespace orvel
