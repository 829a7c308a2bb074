// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What differs between two memory images, in the terms the user edits them in: one line per
// field that reads differently ("channel 12: RX 145.50000 → 145.52500"), for the band, the VFO,
// each channel (in use or not, frequencies, tones, power, signalling, switches, scan, name),
// the optional features and the manual switch, the broadcast channels and the message.
// A service comparison adds, by address, every byte whose difference no such line accounts
// for: bytes no field reads (the tuning values, the model identity, the records of empty
// channels, bytes 14-15 of every record), and stored values that read the same (a power of 3
// and of 2 both read High).

#include "image/memory_image.h"

#include <string>
#include <vector>

namespace orvel {

enum class DifferenceArea { Band, Vfo, Channel, Features, Broadcast, Message, Bytes };

struct ImageDifference {
    DifferenceArea area = DifferenceArea::Bytes;
    int channel = 0;  // 1-128 for a Channel difference, else 0
    std::string text; // UTF-8, one line without its line end
    bool operator==(const ImageDifference&) const = default;
};

enum class CompareDepth {
    User,    // the fields only
    Service, // the fields, then the bytes they leave unexplained
};

// The differences from before to after, in the order band, VFO, channels 1-128, features,
// broadcast channels, message, bytes. Empty when the images read the same (at User depth) or
// are equal (at Service depth).
std::vector<ImageDifference> compareImages(const MemoryImage& before, const MemoryImage& after,
                                           CompareDepth depth = CompareDepth::User);

} // namespace orvel
