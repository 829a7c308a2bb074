#include "vfo_write_check.h"

namespace orvel {

namespace {

constexpr Address kVfoReceiveFrequency = 0x000; // 4 bytes
constexpr Address kVfoOffsetFrequency = 0x004;  // 4 bytes
constexpr Address kVfoDuplexByte = 0x00C;       // bits 7-6
constexpr Address kVfoStepByte = 0x00D;         // bits 3-0
constexpr int kLastVfoStepIndex = 8;
constexpr Byte kDuplexBoth = 0xC0; // bits 7 and 6 both set: no duplex setting the radio knows

bool anyErased(const MemoryImage& image, Address first) {
    for (Address a = first; a < first + 4; ++a) {
        if (image.read(a) == kErased)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> vfoWriteProblem(const MemoryImage& image) {
    if ((image.read(kVfoStepByte) & 0x0F) > kLastVfoStepIndex)
        return "VFO Step";
    if (anyErased(image, kVfoReceiveFrequency))
        return "VFO RX Frequency";
    if (anyErased(image, kVfoOffsetFrequency))
        return "VFO Offset Frequency";
    if ((image.read(kVfoDuplexByte) & kDuplexBoth) == kDuplexBoth)
        return "VFO Duplex";
    return std::nullopt;
}

} // namespace orvel
