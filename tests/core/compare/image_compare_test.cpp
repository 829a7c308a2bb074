// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/image_compare.h"
#include "image/band.h"
#include "image/channel_cells.h"
#include "image/channel_edit.h"
#include "image/default_image.h"
#include "image/vfo_record.h"
#include "settings/broadcast_channels.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

// The band edges in MHz, as the "band: 134-176 MHz" line reads them.
constexpr BandLimits k134to176{134, 176};

// Frequencies are in units of 10 Hz: 14'550'000 reads as 145.50000. Fields not set here keep
// ChannelEdit's defaults, which the expected lines show as decode None, encode None and power
// High.
ChannelEdit channelAt(Frequency receive, Frequency transmit) {
    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = receive;
    edit.transmit = transmit;
    edit.scanned = true;
    return edit;
}

// A new image with channel 12 in use (RX and TX 145.50000, scanned, named "HOME1") and a
// deviation tuning value of 0x30 at 0x820.
MemoryImage baseImage() {
    MemoryImage image;
    buildDefaultImage(image, k134to176);
    ChannelEdit edit = channelAt(14'550'000, 14'550'000);
    edit.name = "HOME1";
    storeChannelEdit(image, 12, edit);
    // Gives byte 0x820 a known value, so that BytesNoFieldReads has the 0x30 it reports as the old
    // value.
    image.write(0x820, 0x30);
    return image;
}

// The case changes fields through loadChannelEdit and storeChannelEdit rather than raw bytes. The
// store writes whatever bytes those fields occupy, so only what the lambda changes should read
// differently.
void editChannel12(MemoryImage& image, const std::function<void(ChannelEdit&)>& change) {
    ChannelEdit edit = loadChannelEdit(image, 12);
    change(edit);
    storeChannelEdit(image, 12, edit);
}

// The same load, change and store round trip as editChannel12, here for the optional features.
void editFeatures(MemoryImage& image, const std::function<void(OptionalFeatures&)>& change) {
    OptionalFeatures features = loadOptionalFeatures(image);
    change(features);
    storeOptionalFeatures(image, features);
}

struct CompareCase {
    // The name becomes the test's suffix through the lambda at the end of the instantiation, so it
    // must be a valid identifier.
    const char* name;
    std::function<void(MemoryImage&)> change; // turns the base image into the other one
    std::vector<std::string> user;            // the lines at User depth
    std::vector<std::string> service;         // the lines at Service depth
};

// Only the texts are kept, so the parameterised cases check wording and order but not area or
// channel; AChannelLineNamesItsChannel checks those.
std::vector<std::string> texts(const std::vector<ImageDifference>& differences) {
    std::vector<std::string> lines;
    for (const ImageDifference& difference : differences)
        lines.push_back(difference.text);
    return lines;
}

class CompareImages : public testing::TestWithParam<CompareCase> {};

// after starts as a copy of before, so every difference comes from the case's change. User depth
// lists fields that read differently. Service depth adds a byte line for each differing byte that
// no field reading accounts for.
TEST_P(CompareImages, GivesOneLinePerFieldThatReadsDifferently) {
    const MemoryImage before = baseImage();
    MemoryImage after = before;
    GetParam().change(after);
    EXPECT_EQ(texts(compareImages(before, after, CompareDepth::User)), GetParam().user);
    EXPECT_EQ(texts(compareImages(before, after, CompareDepth::Service)), GetParam().service);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareImages,
    testing::Values(
        CompareCase{"Same", [](MemoryImage&) {}, {}, {}},
        // The offset bytes change with the receive frequency: the RX line accounts for them.
        CompareCase{"Receive",
                    [](MemoryImage& image) {
                        // 14'552'500 is 145.52500 MHz, one 25 kHz step above the base channel's
                        // 145.50000.
                        editChannel12(image, [](ChannelEdit& e) { e.receive = 14'552'500; });
                    },
                    {"channel 12: RX 145.50000 → 145.52500"},
                    {"channel 12: RX 145.50000 → 145.52500"}},
        CompareCase{"TransmitAndMessage",
                    [](MemoryImage& image) {
                        editChannel12(image, [](ChannelEdit& e) { e.transmit = 14'610'000; });
                        // The base image's message is empty, so the old value reads as "".
                        storeEmbeddedMessage(image, "HELLO");
                    },
                    {"channel 12: TX 145.50000 → 146.10000", "message: \"\" → \"HELLO\""},
                    {"channel 12: TX 145.50000 → 146.10000", "message: \"\" → \"HELLO\""}},
        CompareCase{"SeveralFieldsOfOneChannel",
                    [](MemoryImage& image) {
                        editChannel12(image, [](ChannelEdit& e) {
                            // Position 1 of the tone list reads as "67.0" in the expected line;
                            // the base channel had no decode tone.
                            e.decode = toneCodeFromPosition(1);
                            e.power = 0;
                            e.narrow = true;
                            e.bcl = true;
                            e.scanned = false;
                            e.name = "REP";
                        });
                    },
                    {"channel 12: decode None → 67.0", "channel 12: power High → Low",
                     "channel 12: bandwidth Wide → Narrow", "channel 12: BCL Off → On",
                     "channel 12: scan yes → no", "channel 12: name \"HOME1\" → \"REP\""},
                    {"channel 12: decode None → 67.0", "channel 12: power High → Low",
                     "channel 12: bandwidth Wide → Narrow", "channel 12: BCL Off → On",
                     "channel 12: scan yes → no", "channel 12: name \"HOME1\" → \"REP\""}},
        CompareCase{"ChannelTakenIntoUse",
                    [](MemoryImage& image) {
                        // Channel 3 was empty in the base image, so it is reported on one line
                        // that lists all its fields, not one line per field.
                        storeChannelEdit(image, 3, channelAt(14'600'000, 14'660'000));
                    },
                    {"channel 3: empty → RX 146.00000, TX 146.60000, decode None, encode None, "
                     "power High, scan yes"},
                    {"channel 3: empty → RX 146.00000, TX 146.60000, decode None, encode None, "
                     "power High, scan yes"}},
        // The grid's erasure keeps the name; the record of an empty channel is not read.
        CompareCase{"ChannelErased",
                    [](MemoryImage& image) { eraseChannel(image, 12); },
                    {"channel 12: RX 145.50000, TX 145.50000, decode None, encode None, power "
                     "High, scan yes, name \"HOME1\" → empty"},
                    {"channel 12: RX 145.50000, TX 145.50000, decode None, encode None, power "
                     "High, scan yes, name \"HOME1\" → empty"}},
        CompareCase{"RecordOfAnEmptyChannel",
                    [](MemoryImage& image) { image.write(channelRecord(7) + 2, 0x51); },
                    {},
                    {"byte 0x072: 0xFF → 0x51"}},
        // A stored power of 3 reads as High, as 2 does: only the byte tells them apart.
        CompareCase{"SameReadingOtherBits",
                    [](MemoryImage& image) {
                        // The base channel stores power 2, and both 2 and 3 read as High. User
                        // depth therefore shows nothing, and Service depth shows the byte at the
                        // channel record's flags.
                        image.writeBits(channelRecord(12) + record::kFlags, record::kPowerMask, 3);
                    },
                    {},
                    {"byte 0x0CC: 0x02 → 0x03"}},
        CompareCase{"BytesNoFieldReads",
                    [](MemoryImage& image) {
                        // Neither byte lies in a field the comparison reads. Service depth lists
                        // them by address, so 0x0CE comes before 0x820 although it was written
                        // second.
                        image.write(0x820, 0x40);
                        image.write(channelRecord(12) + 14, 0x55);
                    },
                    {},
                    {"byte 0x0CE: 0x00 → 0x55", "byte 0x820: 0x30 → 0x40"}},
        CompareCase{"Vfo",
                    [](MemoryImage& image) {
                        // Step 3 reads as 12.5K and duplex 1 as "+", against the base image's 5K
                        // and Off.
                        commitVfoStep(image, 3);
                        commitVfoDuplex(image, 1);
                    },
                    {"VFO: step 5K → 12.5K", "VFO: duplex Off → +"},
                    {"VFO: step 5K → 12.5K", "VFO: duplex Off → +"}},
        CompareCase{
            "Features",
            [](MemoryImage& image) {
                // Squelch level 5 and scan mode Time are the new image's values, as the expected
                // lines show.
                editFeatures(image, [](OptionalFeatures& f) {
                    f.squelchLevel = 3;
                    f.scanMode = ScanMode::Seek;
                    f.powerOnMessage = "HI";
                });
                // The manual switch is written as a bit outside OptionalFeatures and gets a line
                // of its own under its own name.
                image.setBit(settings::kFlags3, settings::kManualSwitchBit, false);
            },
            {"optional features: squelch level 5 → 3", "optional features: scan mode Time → Seek",
             "optional features: power-on message \"\" → \"HI\"", "manual switch: On → Off"},
            // The new image's scrambler byte 0xFF reads as group 7, which is stored as 6.
            {"optional features: squelch level 5 → 3", "optional features: scan mode Time → Seek",
             "optional features: power-on message \"\" → \"HI\"", "manual switch: On → Off",
             "byte 0xFF2: 0xFF → 0x06"}},
        CompareCase{
            "Broadcast",
            [](MemoryImage& image) {
                BroadcastChannels channels = loadBroadcastChannels(image);
                // Index 2 is reported as broadcast channel 3, and selected 3 as channel 4: the
                // lines count from one. 8'850'000 reads as 88.50000.
                channels.frequencies[2] = 8'850'000;
                channels.selected = 3;
                storeBroadcastChannels(image, channels);
            },
            {"broadcast channel 3: empty → 88.50000", "broadcast radio: selected channel 1 → 4"},
            {"broadcast channel 3: empty → 88.50000", "broadcast radio: selected channel 1 → 4"}},
        // A byte without a character between two characters reads as no gap at all.
        CompareCase{"MessageWithAGap",
                    [](MemoryImage& image) {
                        storeEmbeddedMessage(image, "HI");
                        // Byte 1 becomes 0xFF and the 'I' moves to byte 2, yet the message still
                        // reads "HI". Every changed byte lies in the message, so Service depth
                        // adds no byte line.
                        image.write(kEmbeddedMessage + 1, 0xFF);
                        image.write(kEmbeddedMessage + 2, 'I');
                    },
                    {"message: \"\" → \"HI\""},
                    {"message: \"\" → \"HI\""}},
        CompareCase{"Band",
                    [](MemoryImage& image) {
                        // Moves the band edges from 134-176 to 136-174 MHz; the whole change reads
                        // as one band line.
                        writeBandEdges(image, {136, 174});
                    },
                    {"band: 134-176 MHz → 136-174 MHz"},
                    {"band: 134-176 MHz → 136-174 MHz"}}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(CompareImages, AChannelLineNamesItsChannel) {
    const MemoryImage before = baseImage();
    MemoryImage after = before;
    // One channel field and the message give exactly two differences, with the channel first.
    editChannel12(after, [](ChannelEdit& e) { e.vox = true; });
    storeEmbeddedMessage(after, "X");
    // No depth argument is passed here.
    const std::vector<ImageDifference> differences = compareImages(before, after);
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0],
              (ImageDifference{DifferenceArea::Channel, 12, "channel 12: VOX Off → On"}));
    EXPECT_EQ(differences[1].area, DifferenceArea::Message);
    // The message line names no channel, so its channel is 0.
    EXPECT_EQ(differences[1].channel, 0);
}

// The changes are made in a different order from the one reported: VFO first, then channels, then
// the message, then bytes in rising address order. 0x005 * 16 + 15 is 0x05F, the last byte of row
// 5. Tone list position 51 reads as D017N.
TEST(CompareImages, ListsAreasInTheirOrderAndBytesByAddress) {
    const MemoryImage before = baseImage();
    MemoryImage after = before;
    storeEmbeddedMessage(after, "Z");
    after.write(0xD0C, 0x00);
    after.write(0x005 * 16 + 15, 0x00);
    editChannel12(after, [](ChannelEdit& e) { e.txStop = true; });
    commitVfoTone(after, ToneSlot::Encode, 51);
    EXPECT_EQ(texts(compareImages(before, after, CompareDepth::Service)),
              (std::vector<std::string>{"VFO: encode None → D017N", "channel 12: TX stop Off → On",
                                        "message: \"\" → \"Z\"", "byte 0x05F: 0xFF → 0x00",
                                        "byte 0xD0C: 0xFF → 0x00"}));
}

} // namespace
} // namespace orvel
