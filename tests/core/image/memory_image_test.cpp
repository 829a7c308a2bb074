// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/memory_image.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace orvel {
namespace {

// Tests MemoryImage, a 4096-byte image that starts erased to 0xFF. It can be read by address or as
// 256 blocks of 16 bytes, with block n starting at n*16. Bits count from the least significant,
// and writeBits changes only the masked bits. Any access outside the image throws
// std::out_of_range, and import and export copy the whole image in address order.
TEST(MemoryImage, NewImageIsErased) {
    MemoryImage image;
    for (const Byte b : image.exportBytes())
        ASSERT_EQ(b, 0xFF);
}

TEST(MemoryImage, BlocksAndAddressesAreTheSameBytes) {
    MemoryImage image;
    // 0x123 = 18 * 16 + 3.
    image.write(0x123, 0x5A); // byte 3 of block 18
    EXPECT_EQ(image.readBlock(18)[3], 0x5A);

    Block channel128{};
    for (int i = 0; i < kBlockSize; ++i)
        channel128[i] = static_cast<Byte>(i);
    image.writeBlock(128, channel128);
    EXPECT_EQ(image.read(0x800), 0x00);
    EXPECT_EQ(image.read(0x80F), 0x0F);
    EXPECT_EQ(image.exportBytes()[0x80A], 0x0A);
}

TEST(MemoryImage, BitsAreNumberedFromTheLeastSignificant) {
    MemoryImage image;
    image.write(0xCB0, 0x00);
    image.setBit(0xCB0, 7, true);
    EXPECT_EQ(image.read(0xCB0), 0x80);
    EXPECT_TRUE(image.bit(0xCB0, 7));
    image.writeBits(0xCB0, 0x0F, 0x35); // only the masked bits change
    // 0x80 keeps its top bit and the low nibble takes the 5 of 0x35, giving 0x85.
    EXPECT_EQ(image.read(0xCB0), 0x85);
}

TEST(MemoryImage, RefusesAddressesOutsideTheImage) {
    MemoryImage image;
    EXPECT_THROW(image.read(0x1000), std::out_of_range);
    EXPECT_THROW(image.write(-1, 0), std::out_of_range);
    EXPECT_THROW(image.readBlock(256), std::out_of_range);
    EXPECT_NO_THROW(image.read(0xFFF));
}

TEST(MemoryImage, ImportReplacesEveryByteInAddressOrder) {
    ImageBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<Byte>(i * 7);
    MemoryImage image;
    image.importBytes(bytes);
    EXPECT_EQ(image.read(0xFFF), static_cast<Byte>(0xFFF * 7));
    EXPECT_EQ(image.exportBytes(), bytes);
}

} // namespace
} // namespace orvel
