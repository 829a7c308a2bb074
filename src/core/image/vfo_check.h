// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check the VFO panel runs on its two frequency boxes: the receive frequency is kept inside
// the band, the offset below the band's MaxOffset, and both are rounded onto 5 kHz or 6.25 kHz
// according to the selected step.

#include "band.h"
#include "frequency.h"

namespace orvel {

enum class VfoBox { Receive, Offset };

struct VfoCheck {
    Frequency value = 0;     // what the box shows and the record stores
    bool outOfRange = false; // the entry was clamped; the panel says so
    bool operator==(const VfoCheck&) const = default;
};

// The raster the VFO boxes are rounded to (units of 10 Hz): 625 for the steps 6.25K, 12.5K and
// 37.5K, 500 for the others. Never the step itself.
Frequency vfoRoundingStep(int stepIndex);

// Receive: above the upper edge it becomes the upper edge, below the lower edge the lower
// edge (both out of range); inside, the upper edge included, it is rounded onto the raster.
// Offset: above maxOffset it becomes maxOffset (out of range), else it is rounded onto the
// raster. A negative offset, which the panel's key filter never lets through, becomes 0
// (out of range).
VfoCheck checkVfoFrequency(VfoBox box, EnteredFrequency entered, BandLimits limits,
                           Frequency maxOffset, int stepIndex);

} // namespace orvel
