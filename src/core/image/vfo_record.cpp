#include "vfo_record.h"

#include "tone_list.h"

namespace orvel {

namespace {
Address toneField(ToneSlot slot) {
    return kVfoRecord + (slot == ToneSlot::Decode ? record::kDecode : record::kEncode);
}
} // namespace

int vfoStepIndex(const MemoryImage& image) {
    const int step = image.read(kVfoRecord + record::kModes) & record::kRasterMask;
    return step < kVfoStepCount ? step : 0;
}

int vfoDuplex(const MemoryImage& image) {
    const int duplex = image.read(kVfoRecord + record::kFlags) >> record::kShiftBit;
    return duplex < 3 ? duplex : 0;
}

int vfoTonePosition(const MemoryImage& image, ToneSlot slot) {
    const Address field = toneField(slot);
    return positionFromToneCode(readToneCode(image, field));
}

void commitVfoStep(MemoryImage& image, int stepIndex) {
    image.writeBits(kVfoRecord + record::kModes, record::kRasterMask, static_cast<Byte>(stepIndex));
}

void commitVfoDuplex(MemoryImage& image, int duplex) {
    image.writeBits(kVfoRecord + record::kFlags, record::kShiftMask,
                    static_cast<Byte>(duplex << record::kShiftBit));
}

void commitVfoTone(MemoryImage& image, ToneSlot slot, int position) {
    writeToneCode(image, toneField(slot), toneCodeFromPosition(position));
}

} // namespace orvel
