// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/snapshot.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(Snapshot, OnlyBlocksBelowTheLastCount) {
    MemoryImage image;
    const ImageSnapshot snapshot = takeSnapshot(image);
    EXPECT_FALSE(isModified(image, snapshot));

    image.write(0xFF2, 0x01); // the scrambler group lives in the last block
    image.write(0xFFF, 0x00);
    EXPECT_FALSE(isModified(image, snapshot));

    image.write(0xFEF, 0x00);
    EXPECT_TRUE(isModified(image, snapshot));

    image.write(0xFEF, 0xFF);
    image.write(0x000, 0x00);
    EXPECT_TRUE(isModified(image, snapshot));
    EXPECT_FALSE(isModified(image, takeSnapshot(image)));
}

} // namespace
} // namespace orvel
