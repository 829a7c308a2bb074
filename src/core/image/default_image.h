// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a new image holds for a band: no channels, the VFO on the lower band edge, fixed
// optional-feature settings, factory-style deviation tuning values, the model identity kept.

#include "band.h"
#include "memory_image.h"

namespace orvel {

// Replaces the image by the default image of the band. The model variant (0xD06) and the
// band index (0xD07) are carried over.
void buildDefaultImage(MemoryImage& image, BandLimits limits);

// Fits an image to a new band of the same model: the VFO goes back to the lower edge with its
// defaults, and every channel whose receive or transmit frequency lies outside the band is
// erased. Channels inside the band, the settings and the tuning values stay.
void bandReset(MemoryImage& image, BandLimits limits);

} // namespace orvel
