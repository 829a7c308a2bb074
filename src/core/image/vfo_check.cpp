// SPDX-License-Identifier: GPL-3.0-or-later
#include "vfo_check.h"

namespace orvel {

Frequency vfoRoundingStep(int stepIndex) {
    // 6.25K, 12.5K and 37.5K are multiples of 6.25 kHz but not of 5 kHz.
    return stepIndex == 1 || stepIndex == 3 || stepIndex == 5 ? 625 : 500;
}

VfoCheck checkVfoFrequency(VfoBox box, EnteredFrequency entered, BandLimits limits,
                           Frequency maxOffset, int stepIndex) {
    const Frequency step = vfoRoundingStep(stepIndex);
    if (box == VfoBox::Receive) {
        const Frequency lower = frequencyFromMHz(limits.lower);
        const Frequency upper = frequencyFromMHz(limits.upper);
        if (entered > EnteredFrequency::fromFrequency(upper))
            return {upper, true};
        if (entered < EnteredFrequency::fromFrequency(lower))
            return {lower, true};
        // Whole-MHz edges lie on both rasters, so rounding never leaves the band.
        return {roundToMultiple(entered, step), false};
    }
    if (entered > EnteredFrequency::fromFrequency(maxOffset))
        return {maxOffset, true};
    if (entered < EnteredFrequency{})
        return {0, true};
    return {roundToMultiple(entered, step), false};
}

} // namespace orvel
