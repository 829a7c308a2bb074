// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_record.h"

#include <stdexcept>

namespace orvel {

namespace {
// Only 1-128 are channels; 0, the VFO block, throws like any other value outside.
void checkChannel(int channel) {
    if (channel < 1 || channel > kChannelCount)
        throw std::out_of_range("channel out of range: " + std::to_string(channel));
}
// Example: channel 10 is byte map + 1, bit 1.
Address mapByte(Address map, int channel) {
    return map + (channel - 1) / 8;
}
int mapBit(int channel) {
    return (channel - 1) % 8;
}
// Names are packed five bytes apart: channel 3 starts at 0xA10 + 10 = 0xA1A.
Address nameAddress(int channel) {
    return kChannelNameTable + kChannelNameLength * (channel - 1);
}
} // namespace

bool isChannelEmpty(const MemoryImage& image, int channel) {
    checkChannel(channel);
    return image.bit(mapByte(kEmptyChannelMap, channel), mapBit(channel));
}

void setChannelEmpty(MemoryImage& image, int channel, bool empty) {
    checkChannel(channel);
    image.setBit(mapByte(kEmptyChannelMap, channel), mapBit(channel), empty);
}

bool isChannelScanned(const MemoryImage& image, int channel) {
    checkChannel(channel);
    // The stored bit means skip, so it is inverted; erased memory (0xFF) leaves every channel out
    // of scanning.
    return !image.bit(mapByte(kScanSkipMap, channel), mapBit(channel));
}

void setChannelScanned(MemoryImage& image, int channel, bool scanned) {
    checkChannel(channel);
    image.setBit(mapByte(kScanSkipMap, channel), mapBit(channel), !scanned);
}

std::string readChannelName(const MemoryImage& image, int channel) {
    checkChannel(channel);
    std::string name;
    for (int i = 0; i < kChannelNameLength; ++i) {
        const Byte b = image.read(nameAddress(channel) + i);
        // The first 0xFF ends the name; any bytes after it are ignored.
        if (b == 0xFF)
            break;
        name.push_back(static_cast<char>(b));
    }
    return name;
}

void writeChannelName(MemoryImage& image, int channel, std::string_view name) {
    checkChannel(channel);
    // Cut to five bytes before upper-casing; positions past the name are filled with 0xFF.
    const std::string stored = upperCaseName(name.substr(0, kChannelNameLength));
    for (int i = 0; i < kChannelNameLength; ++i) {
        const Byte b =
            static_cast<std::size_t>(i) < stored.size() ? static_cast<Byte>(stored[i]) : Byte{0xFF};
        image.write(nameAddress(channel) + i, b);
    }
}

std::string upperCaseName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace orvel
