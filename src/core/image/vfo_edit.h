// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole VFO record as the VFO edit dialog shows it, read from the image with the dialog's
// fallbacks and written back as one record, and the checks of the dialog's two frequency boxes.

#include "band.h"
#include "frequency.h"
#include "tone_list.h"
#include "vfo_check.h"

namespace orvel {

struct VfoEdit {
    Frequency receive = 0;
    Frequency offset = 0;
    ToneCode decode;
    ToneCode encode;
    int step = 0;   // 0-7, the step selector's position
    int duplex = 0; // 0 off, 1 plus, 2 minus
    int power = 0;  // 0 Low, 1 Mid, 2 High
    int option = 0; // 0 Off, 1 Compand, 2 Scramble
    bool beatShift = false;
    bool narrow = false;
    bool vox = false;
    bool bcl = false;
    bool operator==(const VfoEdit&) const = default;
};

// The VFO as the dialog opens it: the step and duplex as the VFO panel shows them (a value
// outside the selector reads as its first entry), power 3 as High, option 3 as Off, the beat
// shift from bit 4 alone.
VfoEdit loadVfoEdit(const MemoryImage& image);

// Writes the VFO as the dialog's OK does: bytes 0-15 become 0x00, then every field is written.
void storeVfoEdit(MemoryImage& image, const VfoEdit& edit);

// The receive box: at or above the upper edge it becomes the upper edge less one raster step
// (5 kHz, or 6.25 kHz for the steps 6.25K, 12.5K and 37.5K), below the lower edge the lower
// edge (both out of range); inside it is rounded onto the raster.
VfoCheck checkEditedVfoReceive(EnteredFrequency entered, BandLimits limits, int stepIndex);

// The offset box: above maxOffset it becomes maxOffset and a negative offset 0 (both out of
// range); the result is then rounded onto the raster, so a clamped maximum may move below it.
VfoCheck checkEditedVfoOffset(EnteredFrequency entered, Frequency maxOffset, int stepIndex);

} // namespace orvel
