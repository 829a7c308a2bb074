// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_image.h"

#include <stdexcept>
#include <string>

namespace orvel {

namespace {
void checkAddress(Address address) {
    // Address is a signed int, so negative values are rejected as well.
    if (address < 0 || address >= static_cast<Address>(kImageSize))
        throw std::out_of_range("image address out of range: " + std::to_string(address));
}
void checkBlock(int block) {
    if (block < 0 || block >= kBlockCount)
        throw std::out_of_range("image block out of range: " + std::to_string(block));
}
} // namespace

MemoryImage::MemoryImage() {
    bytes_.fill(kErased);
}

Byte MemoryImage::read(Address address) const {
    checkAddress(address);
    return bytes_[static_cast<std::size_t>(address)];
}

void MemoryImage::write(Address address, Byte value) {
    checkAddress(address);
    bytes_[static_cast<std::size_t>(address)] = value;
}

Block MemoryImage::readBlock(int block) const {
    checkBlock(block);
    Block out;
    for (int i = 0; i < kBlockSize; ++i)
        out[i] = bytes_[static_cast<std::size_t>(blockAddress(block) + i)];
    return out;
}

void MemoryImage::writeBlock(int block, const Block& bytes) {
    checkBlock(block);
    for (int i = 0; i < kBlockSize; ++i)
        bytes_[static_cast<std::size_t>(blockAddress(block) + i)] = bytes[i];
}

void MemoryImage::fill(Byte value) {
    bytes_.fill(value);
}

void MemoryImage::setBit(Address address, int bit, bool set) {
    // bit is 0-7 from the least significant: bit 3 gives mask 0x08.
    const Byte mask = static_cast<Byte>(1u << bit);
    writeBits(address, mask, set ? mask : 0);
}

void MemoryImage::writeBits(Address address, Byte mask, Byte value) {
    // Read-modify-write; bits of value outside mask are dropped. Example: 0xFF with mask 0x0C and
    // value 0x08 gives 0xF3 | 0x08 = 0xFB.
    write(address, static_cast<Byte>((read(address) & ~mask) | (value & mask)));
}

} // namespace orvel
