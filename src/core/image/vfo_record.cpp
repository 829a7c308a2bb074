// SPDX-License-Identifier: GPL-3.0-or-later
#include "vfo_record.h"

#include "tone_list.h"

namespace orvel {

namespace {
// The decode field and the encode field are the two tone fields of the VFO record.
Address toneField(ToneSlot slot) {
    return kVfoRecord + (slot == ToneSlot::Decode ? record::kDecode : record::kEncode);
}
Address frequencyField(VfoBox box) {
    return kVfoRecord + (box == VfoBox::Receive ? record::kRxFrequency : record::kOffset);
}

// Duplex is the flags byte's bits above kShiftBit, so the values run 0-3; 3 has no selector entry.
int storedDuplex(const MemoryImage& image) {
    return image.read(kVfoRecord + record::kFlags) >> record::kShiftBit;
}
} // namespace

// The low raster bits of the modes byte can hold 0-15; 8 and above show as "5K".
int vfoStepIndex(const MemoryImage& image) {
    const int step = image.read(kVfoRecord + record::kModes) & record::kRasterMask;
    return step < kVfoStepCount ? step : 0;
}

int vfoDuplex(const MemoryImage& image) {
    const int duplex = storedDuplex(image);
    return duplex < 3 ? duplex : 0;
}

// This is false only for a stored duplex of 3.
bool vfoDuplexStoredAsShown(const MemoryImage& image) {
    return storedDuplex(image) == vfoDuplex(image);
}

int vfoTonePosition(const MemoryImage& image, ToneSlot slot) {
    const Address field = toneField(slot);
    return positionFromToneCode(readToneCode(image, field));
}

// Reading a position and turning it back into a code shows the mismatch. A family byte outside
// 0-2, or a position past 264, reads back as 0xFF 0xFF and differs from the stored bytes.
bool vfoToneStoredAsShown(const MemoryImage& image, ToneSlot slot) {
    return readToneCode(image, toneField(slot)) ==
           toneCodeFromPosition(vfoTonePosition(image, slot));
}

Frequency vfoFrequency(const MemoryImage& image, VfoBox box) {
    return decodeFrequency(image, frequencyField(box));
}

void commitVfoFrequency(MemoryImage& image, VfoBox box, Frequency value) {
    encodeFrequency(image, frequencyField(box), value);
}

// The step index must fit the raster mask; bits outside the mask keep their values.
void commitVfoStep(MemoryImage& image, int stepIndex) {
    image.writeBits(kVfoRecord + record::kModes, record::kRasterMask, static_cast<Byte>(stepIndex));
}

void commitVfoDuplex(MemoryImage& image, int duplex) {
    image.writeBits(kVfoRecord + record::kFlags, record::kShiftMask,
                    static_cast<Byte>(duplex << record::kShiftBit));
}

// A position outside 1-264 writes 0xFF 0xFF, "None".
void commitVfoTone(MemoryImage& image, ToneSlot slot, int position) {
    writeToneCode(image, toneField(slot), toneCodeFromPosition(position));
}

} // namespace orvel
