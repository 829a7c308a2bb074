// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/channel_search.h"
#include "image/default_image.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Channels 3 "RPT1" 435.01250, 10 "SIMP" 446.00625 with TX 441.00000, 20 "rpt2" 435.50000;
// channel 30 empty but named "RPT9".
MemoryImage namedChannels() {
    MemoryImage image;
    buildDefaultImage(image, {400, 470});
    commitChannelRx(image, {400, 470}, 3, "435.0125");
    commitChannelRx(image, {400, 470}, 10, "446.00625");
    commitChannelTx(image, {400, 470}, 10, "441");
    commitChannelRx(image, {400, 470}, 20, "435.5");
    writeChannelName(image, 3, "RPT1");
    writeChannelName(image, 10, "SIMP");
    writeChannelName(image, 20, "RPT2");
    writeChannelName(image, 30, "RPT9");
    return image;
}

TEST(FindChannel, ByNameOrFrequencyFromTheNextRowRoundTheEnd) {
    const MemoryImage image = namedChannels();
    struct Case {
        const char* text;
        int after;
        std::optional<int> found;
    };
    const Case cases[] = {
        {"rpt", 0, 3},
        {"rpt", 3, 20},
        {"RPT", 20, 3}, // wraps, skips empty 30
        {"435.0", 0, 3},
        {"435", 3, 20},
        {"441", 0, 10},            // TX as well
        {"35.0", 0, std::nullopt}, // a frequency from its start
        {"SIMP", 10, 10},          // the only match, found again
        {"", 0, std::nullopt},
        {"XYZ", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findChannel(image, c.text, c.after), c.found) << c.text << " after " << c.after;
}

} // namespace
} // namespace orvel
