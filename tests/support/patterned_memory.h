// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory the radio tests move about: every byte value turns up (0x06 and 0xFF included)
// and no two neighbouring rows are alike, so that a row sent or stored in the wrong place shows.

#include "image/memory_image.h"

namespace orvel::testing_support {

// seed varies the pattern: two seeds differ in every byte.
inline ImageBytes patternedBytes(int seed) {
    ImageBytes bytes;
    for (std::size_t a = 0; a < bytes.size(); ++a)
        bytes[a] = static_cast<Byte>(a * 37 + a / 256 * 11 + static_cast<std::size_t>(seed));
    return bytes;
}

// patternedBytes with the model identity and band edges of radio (0xD00-0xD0B) and a VFO
// record the write checks pass, so that a radio of that model takes it.
inline MemoryImage patternedMemory(int seed, const MemoryImage& radio) {
    MemoryImage image;
    image.importBytes(patternedBytes(seed));
    for (Address a = 0xD00; a <= 0xD0B; ++a)
        image.write(a, radio.read(a));
    // No 0xFF frequency byte, step index 0, no duplex.
    const Block vfo{0x00, 0x50, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    image.writeBlock(0, vfo);
    return image;
}

} // namespace orvel::testing_support
