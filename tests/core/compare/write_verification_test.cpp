// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/write_verification.h"
#include "image/band.h"
#include "image/channel_edit.h"
#include "image/default_image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

// A new radio with channel 1 on 145.50000 MHz, as sent.
MemoryImage sentImage() {
    MemoryImage image;
    buildDefaultImage(image, BandLimits{134, 176});
    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = 14'550'000;
    edit.transmit = 14'550'000;
    storeChannelEdit(image, 1, edit);
    return image;
}

std::vector<std::string> lines(const std::vector<ImageDifference>& differences) {
    std::vector<std::string> texts;
    for (const ImageDifference& difference : differences)
        texts.push_back(difference.text);
    return texts;
}

TEST(WriteVerificationTest, ARadioHoldingWhatWasSentPasses) {
    EXPECT_TRUE(verifyWrite(sentImage(), sentImage()).empty());
}

// The rows a write does not send (the tuning rows 129-144 and the last two) are the radio's
// own, whatever they hold.
TEST(WriteVerificationTest, RowsTheWriteDoesNotSendAreNotCompared) {
    MemoryImage radio = sentImage();
    for (const Address address :
         {129 * kBlockSize, 144 * kBlockSize + 15, 254 * kBlockSize, 255 * kBlockSize + 15})
        radio.write(address, static_cast<Byte>(radio.read(address) ^ 0x5A));
    EXPECT_TRUE(verifyWrite(sentImage(), radio).empty());
}

// A byte stored wrongly in a row the write sent is reported, in the user's terms where it
// reads differently, by address where it does not.
TEST(WriteVerificationTest, AByteStoredWronglyInASentRowIsReported) {
    MemoryImage radio = sentImage();
    radio.write(0x0012, 0x52); // channel 1's RX: 145.20000
    radio.write(128 * kBlockSize + 15, static_cast<Byte>(radio.read(128 * kBlockSize + 15) ^ 1));
    radio.write(145 * kBlockSize, static_cast<Byte>(radio.read(145 * kBlockSize) ^ 1));

    EXPECT_EQ(lines(verifyWrite(sentImage(), radio)),
              (std::vector<std::string>{"channel 1: RX 145.50000 → 145.20000",
                                        "channel 1: TX 145.50000 → 145.20000",
                                        "byte 0x80F: 0xFF → 0xFE", "byte 0x910: 0xFF → 0xFE"}));
}

} // namespace
} // namespace orvel
