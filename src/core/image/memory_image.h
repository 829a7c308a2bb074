// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's 4 KiB configuration memory: 256 blocks of 16 bytes, addresses 0x000-0xFFF.
// Everything the program edits is a field of this one byte array.

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvel {

using Byte = std::uint8_t;
using Address = int;

inline constexpr std::size_t kImageSize = 4096;
inline constexpr int kBlockSize = 16;
inline constexpr int kBlockCount = 256;
inline constexpr Byte kErased = 0xFF;

using ImageBytes = std::array<Byte, kImageSize>;
using Block = std::array<Byte, kBlockSize>;

constexpr Address blockAddress(int block) {
    return block * kBlockSize;
}

class MemoryImage {
  public:
    // A new image is erased: every byte 0xFF.
    MemoryImage();

    // Out-of-range addresses and blocks throw std::out_of_range.
    Byte read(Address address) const;
    void write(Address address, Byte value);
    Block readBlock(int block) const;
    void writeBlock(int block, const Block& bytes);
    void fill(Byte value);

    bool bit(Address address, int bit) const { return (read(address) >> bit) & 1; }
    void setBit(Address address, int bit, bool set);
    // Replaces the bits selected by mask with value (already shifted into place).
    void writeBits(Address address, Byte mask, Byte value);

    // The image in address order, as files and the serial link carry it.
    const ImageBytes& exportBytes() const { return bytes_; }
    void importBytes(const ImageBytes& bytes) { bytes_ = bytes; }

    bool operator==(const MemoryImage&) const = default;

  private:
    ImageBytes bytes_;
};

} // namespace orvel
