// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_diff.h"

#include <gtest/gtest.h>
#include <utility>

namespace orvel {
namespace {

// Tests diffImages, which lists maximal runs of consecutive differing bytes with their old and new
// contents, and applyRuns, which writes either side back. The unchanged byte at 0x013 keeps the
// 0x010 and 0x014 runs apart, and both ends of the image are covered. Applying Before and then
// After must reproduce each image exactly.
TEST(ImageDiff, EqualImagesGiveNoRuns) {
    MemoryImage image;
    image.write(0x123, 7);
    EXPECT_TRUE(diffImages(image, image).empty());
}

TEST(ImageDiff, RunsCoverExactlyTheChangedBytesAndGoBothWays) {
    MemoryImage before;
    for (Address a = 0; a < static_cast<Address>(kImageSize); ++a)
        before.write(a, static_cast<Byte>(a * 7));
    MemoryImage after = before;
    // A byte at each end, two runs that touch without merging, and one inside a block.
    const std::pair<Address, int> changes[] = {{0x000, 1}, {0x010, 3}, {0x014, 2}, {0xFFF, 1}};
    for (const auto& [start, length] : changes)
        for (int i = 0; i < length; ++i)
            after.write(start + i, static_cast<Byte>(~before.read(start + i)));

    const std::vector<ByteRun> runs = diffImages(before, after);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].start, 0x000);
    EXPECT_EQ(runs[1].start, 0x010);
    EXPECT_EQ(runs[1].after.size(), 3u);
    EXPECT_EQ(runs[2].start, 0x014);
    EXPECT_EQ(runs[3].start, 0xFFF);
    EXPECT_EQ(runs[1].before[2], before.read(0x012));
    EXPECT_EQ(runs[1].after[2], after.read(0x012));

    MemoryImage image = after;
    applyRuns(image, runs, RunSide::Before);
    EXPECT_EQ(image, before);
    applyRuns(image, runs, RunSide::After);
    EXPECT_EQ(image, after);
}

} // namespace
} // namespace orvel
