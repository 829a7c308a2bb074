// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/default_image.h"
#include "settings/broadcast_channels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

// A default image for the 400-470 band. Its broadcast table starts erased, as the reading test
// checks at 0x9A4.
MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {400, 470});
    return image;
}

void expectBytes(const MemoryImage& image, Address start, std::vector<Byte> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(image.read(start + static_cast<Address>(i)), bytes[i])
            << "at 0x" << std::hex << start + static_cast<Address>(i);
}

TEST(BroadcastChannels, NewImageHasNoChannelsAndStoresBackErased) {
    MemoryImage image = newImage();
    // 0xC98 holds the selected channel's index.
    image.write(0xC98, 3);
    const MemoryImage before = image;

    // An erased entry reads as 0, an empty channel, and storing 0 writes the entry erased again,
    // so load then store leaves the image equal.
    const BroadcastChannels channels = loadBroadcastChannels(image);
    EXPECT_EQ(channels.frequencies, (std::array<Frequency, 25>{}));
    EXPECT_EQ(channels.selected, 3);

    storeBroadcastChannels(image, channels);
    EXPECT_EQ(image, before);
}

TEST(BroadcastChannels, StoresEachChannelInItsFourBytes) {
    MemoryImage image = newImage();
    for (Address a = 0x9A0; a < 0xA04; ++a)
        image.write(a, 0x12); // whatever the table held before
    // Each of the 25 channels takes four bytes from 0x9A0 (channel n at 0x9A0 + 4*n, so the last
    // is at 0xA00-0xA03). The value is BCD in 10 Hz units, lowest digit pair first: 8'850'000 is
    // 08 85 00 00 and is stored as 00 00 85 08.
    BroadcastChannels channels;
    channels.frequencies[0] = 8'850'000;  // 88.5 MHz
    channels.frequencies[1] = 10'797'500; // 107.975 MHz
    channels.frequencies[24] = 7'000'000; // channel 25: the table's last entry
    channels.selected = 24;

    storeBroadcastChannels(image, channels);

    expectBytes(image, 0x9A0, {0x00, 0x00, 0x85, 0x08, 0x00, 0x75, 0x79, 0x10, 0xFF, 0xFF});
    expectBytes(image, 0xA00, {0x00, 0x00, 0x00, 0x07});
    // Channels left at 0 replace the table's earlier 0x12 bytes with erased ones.
    for (Address a = 0x9A8; a < 0xA00; ++a)
        ASSERT_EQ(image.read(a), 0xFF) << "at 0x" << std::hex << a;
    // Storing stops at 0xA03, so the default image's bytes after the table stay as they were.
    expectBytes(image, 0xA04, {0x00, 0x00, 0x75, 0x08}); // the frequency after the table
    EXPECT_EQ(image.read(0xC98), 24);
    // Loading what was stored gives back the same channels and selection.
    EXPECT_EQ(loadBroadcastChannels(image), channels);
}

TEST(BroadcastChannels, ReadingFallbacks) {
    MemoryImage image = newImage();
    // 25 is one past the last index, so the selection falls back to 0.
    image.write(0xC98, 25);
    expectBytes(image, 0x9A4, {0xFF, 0xFF, 0xFF, 0xFF});
    for (Address a = 0x9A4; a < 0x9A8; ++a)
        image.write(a, 0x00);                               // channel 2 stored as 0
    const std::vector<Byte> notBcd{0x00, 0x5F, 0x97, 0x09}; // digits 0 9 9 7 5, then 0xF
    for (std::size_t i = 0; i < notBcd.size(); ++i)
        image.write(0x9A8 + static_cast<Address>(i), notBcd[i]);

    const BroadcastChannels channels = loadBroadcastChannels(image);

    EXPECT_EQ(channels.selected, 0); // channel 1
    EXPECT_EQ(channels.frequencies[1], 0);
    EXPECT_EQ(channels.frequencies[2], 9975); // the leading digits 0 9 9 7 5
    storeBroadcastChannels(image, channels);
    expectBytes(image, 0x9A4, {0xFF, 0xFF, 0xFF, 0xFF}); // an empty channel is written erased
}

struct EntryCase {
    const char* typed;
    Frequency value;
    bool outOfRange;
};

class BroadcastEntryCheck : public testing::TestWithParam<EntryCase> {};

TEST_P(BroadcastEntryCheck, ClampsThenRoundsOntoTheRaster) {
    const EntryCase& c = GetParam();
    // readEnteredNumber parses the typed megahertz. checkBroadcastFrequency clamps the value to
    // 70-107.975 MHz, rounds it to a multiple of 500 units (5 kHz), and sets outOfRange only when
    // the input lay outside that range.
    const BroadcastEntry entry = checkBroadcastFrequency(readEnteredNumber(c.typed));
    EXPECT_EQ(entry.value, c.value) << c.typed;
    EXPECT_EQ(entry.outOfRange, c.outOfRange) << c.typed;
}

// 100.0026 MHz is 10'000'260 units, and the nearest multiple of 500 is 10'000'500; 100.0024 gives
// 10'000'240 and rounds down to 10'000'000. 107.9749 rounds up onto the top edge without being
// flagged, while 107.97501 lies above it and is flagged. "0" and "." clamp to 70 MHz and are
// flagged.
INSTANTIATE_TEST_SUITE_P(
    Cases, BroadcastEntryCheck,
    testing::Values(EntryCase{"88.5", 8'850'000, false}, EntryCase{"110", 10'797'500, true},
                    EntryCase{"107.97501", 10'797'500, true},
                    EntryCase{"107.975", 10'797'500, false},
                    EntryCase{"107.9749", 10'797'500, false}, EntryCase{"65", 7'000'000, true},
                    EntryCase{"69.99999", 7'000'000, true}, EntryCase{"70", 7'000'000, false},
                    EntryCase{"0", 7'000'000, true}, EntryCase{".", 7'000'000, true},
                    EntryCase{"100.0026", 10'000'500, false},
                    EntryCase{"100.0024", 10'000'000, false},
                    EntryCase{"100.0025", 10'000'500, false})); // a half rounds up

} // namespace
} // namespace orvel
