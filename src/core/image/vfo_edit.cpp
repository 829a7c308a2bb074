// SPDX-License-Identifier: GPL-3.0-or-later
#include "vfo_edit.h"

#include "channel_record.h"
#include "record_fields.h"
#include "vfo_record.h"

namespace orvel {

namespace {
using record::kBeatShiftOn;
using record::kOptionBit;
} // namespace

// The step and duplex go through the panel's fallbacks, so a stored duplex 3 or step 8-15 loads as
// entry 0. The flags and modes bytes are then read once for the shared fields and the beat shift.
VfoEdit loadVfoEdit(const MemoryImage& image) {
    const Byte flags = image.read(kVfoRecord + record::kFlags);
    const Byte modes = image.read(kVfoRecord + record::kModes);
    VfoEdit edit;
    edit.receive = decodeFrequency(image, kVfoRecord + record::kRxFrequency);
    edit.offset = decodeFrequency(image, kVfoRecord + record::kOffset);
    edit.decode = readToneCode(image, kVfoRecord + record::kDecode);
    edit.encode = readToneCode(image, kVfoRecord + record::kEncode);
    edit.step = vfoStepIndex(image);
    edit.duplex = vfoDuplex(image);
    readSharedFields(flags, modes, edit);
    edit.beatShift = flags & kBeatShiftOn;
    return edit;
}

// Clearing block 0 first means every bit no field sets ends up 0, including unused bits of the
// flags and modes bytes.
void storeVfoEdit(MemoryImage& image, const VfoEdit& edit) {
    image.writeBlock(0, Block{});
    encodeFrequency(image, kVfoRecord + record::kRxFrequency, edit.receive);
    encodeFrequency(image, kVfoRecord + record::kOffset, edit.offset);
    writeToneCode(image, kVfoRecord + record::kDecode, edit.decode);
    writeToneCode(image, kVfoRecord + record::kEncode, edit.encode);
    // The fields are ORed without masking, so each must fit its bits: duplex 0-2, option 0-2,
    // power 0-2.
    Byte flags = static_cast<Byte>(edit.duplex << record::kShiftBit | edit.option << kOptionBit |
                                   edit.power);
    if (edit.beatShift)
        flags |= kBeatShiftOn;
    image.write(kVfoRecord + record::kFlags, flags);
    image.write(kVfoRecord + record::kModes, sharedModesByte(static_cast<Byte>(edit.step), edit));
}

// The upper edge itself counts as out of range. With an upper edge of 176 MHz and a 5 kHz raster,
// the result is 175.995 MHz. Unlike checkVfoFrequency, a value inside the band may still be
// rounded up to the edge.
VfoCheck checkEditedVfoReceive(EnteredFrequency entered, BandLimits limits, int stepIndex) {
    const Frequency step = vfoRoundingStep(stepIndex);
    const Frequency upper = frequencyFromMHz(limits.upper);
    const Frequency lower = frequencyFromMHz(limits.lower);
    if (entered >= EnteredFrequency::fromFrequency(upper))
        return {upper - step, true};
    if (entered < EnteredFrequency::fromFrequency(lower))
        return {lower, true};
    return {roundToMultiple(entered, step), false};
}

// Unlike checkVfoFrequency, a clamped value is rounded onto the raster too, yet it still reports
// out of range.
VfoCheck checkEditedVfoOffset(EnteredFrequency entered, Frequency maxOffset, int stepIndex) {
    bool outOfRange = false;
    if (entered > EnteredFrequency::fromFrequency(maxOffset)) {
        entered = EnteredFrequency::fromFrequency(maxOffset);
        outOfRange = true;
    } else if (entered < EnteredFrequency{}) {
        entered = EnteredFrequency{};
        outOfRange = true;
    }
    return {roundToMultiple(entered, vfoRoundingStep(stepIndex)), outOfRange};
}

} // namespace orvel
