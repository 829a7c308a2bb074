// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel_cells.h"
#include "image/channel_commands.h"
#include "image/channel_record.h"
#include "image/default_image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace orvel {
namespace {

// Record bytes that tell the channels apart and show a block moved whole.
Block recordOf(int channel) {
    // Each byte depends on both the channel and its position, so a moved block can be told apart
    // from any other. The cast wraps values above 255.
    Block block;
    for (int i = 0; i < kBlockSize; ++i)
        block[i] = static_cast<Byte>(channel * 3 + i * 17);
    return block;
}

// The record that clearing and falling off the end leave behind.
Block erasedRecord() {
    Block block;
    block.fill(0xFF);
    return block;
}

// Channels 1-10 and 128 in use, the odd ones scanned, every channel named after its number.
MemoryImage tenChannelsAndTheLast() {
    // Only channels 1-10 and 128 are in use. Channels 11-127 keep the records buildDefaultImage
    // gives them.
    MemoryImage image;
    buildDefaultImage(image, {136, 174});
    // Every channel, empty ones included, gets a name. That lets the tests check whether names
    // stay put or move.
    for (int ch = 1; ch <= kChannelCount; ++ch)
        writeChannelName(image, ch, "N" + std::to_string(ch));
    for (int ch : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 128}) {
        // The record is written and the channel is marked in use. A record with its empty bit
        // still set would be treated as empty.
        image.writeBlock(ch, recordOf(ch));
        setChannelEmpty(image, ch, false);
        setChannelScanned(image, ch, ch % 2 == 1);
    }
    return image;
}

// Checks every channel of `after`: a channel listed in `moved` holds the record and map bits
// that the listed channel had in `before` (0: erased, empty and not scanned); any other
// channel is as it was. Names never move.
void expectChannels(const MemoryImage& before, const MemoryImage& after,
                    const std::map<int, int>& moved) {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        // Each failure below is tagged with its channel number.
        SCOPED_TRACE("channel " + std::to_string(ch));
        const auto it = moved.find(ch);
        // A channel not listed in moved is compared with itself.
        const int source = it == moved.end() ? ch : it->second;
        if (source == 0) {
            EXPECT_EQ(after.readBlock(ch), erasedRecord());
            EXPECT_TRUE(isChannelEmpty(after, ch));
            EXPECT_FALSE(isChannelScanned(after, ch));
        } else {
            EXPECT_EQ(after.readBlock(ch), before.readBlock(source));
            EXPECT_EQ(isChannelEmpty(after, ch), isChannelEmpty(before, source));
            EXPECT_EQ(isChannelScanned(after, ch), isChannelScanned(before, source));
        }
        EXPECT_EQ(readChannelName(after, ch), readChannelName(before, ch));
    }
}

// Which of the two shifting commands a ShiftChannels case runs.
enum class Command { Delete, Insert };

struct ShiftCase {
    const char* name;
    Command command;
    int row;
    // Only channels whose content visibly changes are listed. Runs of empty channels that take
    // over identical empty records are left out.
    std::map<int, int> moved; // channel -> the channel it shows afterwards (0: erased)
};

class ShiftChannels : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftChannels, RecordsAndMapBitsMoveNamesStay) {
    const ShiftCase& c = GetParam();
    const MemoryImage before = tenChannelsAndTheLast();
    // The test works on a copy so every result can be compared with the untouched image.
    MemoryImage after = before;
    if (c.command == Command::Delete)
        deleteChannel(after, c.row);
    else
        insertChannel(after, c.row);
    expectChannels(before, after, c.moved);
    // Only the channel blocks and the two maps change.
    for (Address a = 0x810; a < 0xCB0; ++a)
        ASSERT_EQ(after.read(a), before.read(a)) << "address " << a;
    for (Address a = 0xCD0; a < 0x1000; ++a)
        ASSERT_EQ(after.read(a), before.read(a)) << "address " << a;
    // Block 0 lies before channel 1's record. It must never be touched by channel commands.
    EXPECT_EQ(after.readBlock(0), before.readBlock(0));
}

// Deleting row 3 moves channels 4-128 up by one, and channel 128 ends erased. Inserting at row 3
// moves channels 3-127 down, and the old channel 128 falls off. Deleting an empty row 50 changes
// only 127 and 128 visibly. Inserting at 127 erases 127 and pushes it into 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftChannels,
    testing::Values(ShiftCase{"DeleteRow3",
                              Command::Delete,
                              3,
                              {{3, 4},
                               {4, 5},
                               {5, 6},
                               {6, 7},
                               {7, 8},
                               {8, 9},
                               {9, 10},
                               {10, 11},
                               {127, 128},
                               {128, 0}}},
                    ShiftCase{"DeleteRow1",
                              Command::Delete,
                              1,
                              {{1, 2},
                               {2, 3},
                               {3, 4},
                               {4, 5},
                               {5, 6},
                               {6, 7},
                               {7, 8},
                               {8, 9},
                               {9, 10},
                               {10, 11},
                               {127, 128},
                               {128, 0}}},
                    ShiftCase{"DeleteRow128", Command::Delete, 128, {{128, 0}}},
                    ShiftCase{"DeleteEmptyRow", Command::Delete, 50, {{127, 128}, {128, 0}}},
                    ShiftCase{"InsertRow3",
                              Command::Insert,
                              3,
                              {{3, 0},
                               {4, 3},
                               {5, 4},
                               {6, 5},
                               {7, 6},
                               {8, 7},
                               {9, 8},
                               {10, 9},
                               {11, 10},
                               {128, 127}}},
                    ShiftCase{"InsertRow1",
                              Command::Insert,
                              1,
                              {{1, 0},
                               {2, 1},
                               {3, 2},
                               {4, 3},
                               {5, 4},
                               {6, 5},
                               {7, 6},
                               {8, 7},
                               {9, 8},
                               {10, 9},
                               {11, 10},
                               {128, 127}}},
                    ShiftCase{"InsertRow128", Command::Insert, 128, {{128, 0}}},
                    ShiftCase{"InsertRow127", Command::Insert, 127, {{127, 0}, {128, 127}}}),
    [](const testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

// clearChannel resets the whole record and both map bits, and keeps the name.
TEST(ClearChannel, ErasesTheWholeRecordAndMarksItEmpty) {
    const MemoryImage before = tenChannelsAndTheLast();
    MemoryImage after = before;
    // Channel 9 is bit 0 of its map bytes. Clearing it must not disturb the other seven channels
    // in those bytes.
    clearChannel(after, 9); // scanned, shares its map bytes with channels 10-16
    expectChannels(before, after, {{9, 0}});
    // 0x9D is byte 13 of channel 9's record.
    EXPECT_EQ(after.read(0x9D), 0xFF); // byte 13 too, unlike an RX erased in the grid
}

TEST(CopyChannel, AnEmptyChannelGivesNothing) {
    const MemoryImage image = tenChannelsAndTheLast();
    // Channel 11 is empty, so nothing is copied.
    EXPECT_FALSE(copyChannel(image, 11).has_value());

    // The record is not what decides: channel 12 holds data but its map bit says empty.
    MemoryImage stale = image;
    // The block is filled but the empty bit stays set, so copyChannel still returns nothing.
    stale.writeBlock(12, recordOf(12));
    EXPECT_FALSE(copyChannel(stale, 12).has_value());
}

struct PasteCase {
    const char* name;
    int from;
    int to;
};

class CopyThenPaste : public testing::TestWithParam<PasteCase> {};

TEST_P(CopyThenPaste, TheTargetTakesRecordAndBitsOfTheSourceAtCopyTime) {
    const PasteCase& c = GetParam();
    const MemoryImage before = tenChannelsAndTheLast();
    // The clipboard is a value taken at copy time. It keeps the record, the empty bit, the scan
    // bit and a filled flag.
    const std::optional<ChannelClipboard> clip = copyChannel(before, c.from);
    ASSERT_TRUE(clip.has_value());
    EXPECT_TRUE(clip->filled);
    EXPECT_EQ(clip->record, recordOf(c.from));

    // Later changes to the source do not reach the clipboard.
    MemoryImage after = before;
    // Clearing the source after copying proves the paste uses the clipboard and not the live
    // record.
    clearChannel(after, c.from);
    const MemoryImage beforePaste = after;
    pasteChannel(after, c.to, *clip);

    EXPECT_EQ(after.readBlock(c.to), before.readBlock(c.from));
    // The target is always marked in use, because only a filled, in-use channel could be copied.
    EXPECT_FALSE(isChannelEmpty(after, c.to));
    EXPECT_EQ(isChannelScanned(after, c.to), isChannelScanned(before, c.from));
    // Pasting writes the record and bits but never the name.
    EXPECT_EQ(readChannelName(after, c.to), readChannelName(before, c.to));
    // Nothing else changes: not the other channels, not the target's name or other map bits.
    MemoryImage maps = after;
    setChannelEmpty(maps, c.to, isChannelEmpty(beforePaste, c.to));
    setChannelScanned(maps, c.to, isChannelScanned(beforePaste, c.to));
    maps.writeBlock(c.to, beforePaste.readBlock(c.to));
    EXPECT_EQ(maps, beforePaste);
}

// Includes an empty target (49), scan bits going both ways, and the last channel (128).
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyThenPaste,
    testing::Values(PasteCase{"ScannedOntoEmpty", 5, 49}, PasteCase{"NotScannedOntoScanned", 4, 7},
                    PasteCase{"ScannedOntoNotScanned", 3, 10}, PasteCase{"OntoTheLast", 6, 128}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST(PasteChannel, AnUnfilledClipboardChangesNothing) {
    const MemoryImage before = tenChannelsAndTheLast();
    MemoryImage after = before;
    ChannelClipboard unfilled;
    // The record and emptyBit look usable, but filled is still false. That flag alone blocks the
    // paste.
    unfilled.record = recordOf(99);
    unfilled.emptyBit = false;
    pasteChannel(after, 20, unfilled);
    EXPECT_EQ(after, before);
}

struct OverflowCase {
    const char* name;
    // Fields: whether channel 128 is in use by its map bit, a value written into its record byte
    // 14, and whether an insert should ask before dropping it.
    bool inUse;  // channel 128's empty-map bit clear
    Byte byte14; // what the record holds at 0x80E
    bool asks;
};

class InsertOverflow : public testing::TestWithParam<OverflowCase> {};

// insertWouldDropChannel looks only at channel 128's empty-map bit. Record byte 14 at 0x80E makes
// no difference in either direction.
TEST_P(InsertOverflow, DecidedByTheEmptyMapBitOfTheLastChannel) {
    const OverflowCase& c = GetParam();
    MemoryImage image;
    buildDefaultImage(image, {136, 174});
    image.writeBlock(128, recordOf(128));
    image.write(0x80E, c.byte14);
    setChannelEmpty(image, 128, !c.inUse);
    EXPECT_EQ(insertWouldDropChannel(image), c.asks);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertOverflow,
                         testing::Values(OverflowCase{"CreatedInTheGrid", true, 0xFF, true},
                                         OverflowCase{"WrittenByTheDialog", true, 0x00, true},
                                         OverflowCase{"EmptyWithStaleData", false, 0x00, false},
                                         OverflowCase{"Empty", false, 0xFF, false}),
                         [](const testing::TestParamInfo<OverflowCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- several channels ----

TEST(SeveralChannels, DeleteClosesEveryGapAsSingleDeletesFromTheBottomUp) {
    // Includes a selection that is already sorted, one that is out of order, and one at the end of
    // the list.
    for (const std::vector<int>& selected : {std::vector<int>{3, 4, 5}, {9, 2, 5}, {127, 128}}) {
        MemoryImage together = tenChannelsAndTheLast();
        MemoryImage oneByOne = together;
        deleteChannels(together, selected);
        std::vector<int> order = selected;
        // Deleting from the highest number down keeps the lower selected channels from being
        // renumbered before their turn.
        std::sort(order.rbegin(), order.rend());
        // Deleting 5, then 4, then 3 lets the former 6 land at 3. deleteChannels must give the
        // same image in one call.
        for (const int channel : order)
            deleteChannel(oneByOne, channel);
        EXPECT_EQ(together, oneByOne);
    }
    // Rows 3-5 of channels 1-10: the former 6-10 follow channel 2; names stay.
    MemoryImage image = tenChannelsAndTheLast();
    deleteChannels(image, {3, 4, 5});
    EXPECT_EQ(image.readBlock(3), recordOf(6));
    EXPECT_EQ(image.readBlock(7), recordOf(10));
    EXPECT_TRUE(isChannelEmpty(image, 8));
    // Three deletes move channel 128 up by three, to 125.
    EXPECT_EQ(image.readBlock(125), recordOf(128));
    EXPECT_EQ(readChannelName(image, 3), "N3");
}

TEST(SeveralChannels, InsertOpensAsManyChannelsAndCountsWhatFallsOff) {
    MemoryImage image = tenChannelsAndTheLast();
    // Counts in-use channels among the last n, which an insert of n rows pushes off. With n=1 only
    // 128 qualifies.
    EXPECT_EQ(channelsDroppedByInsert(image, 1), 1);
    EXPECT_EQ(channelsDroppedByInsert(image, 118), 1); // 11-127 are empty
    // The last 120 channels are 9-128, and 9, 10 and 128 are in use.
    EXPECT_EQ(channelsDroppedByInsert(image, 120), 3); // 9, 10 and 128
    // Opens three empty channels at 2-4. The old 2-10 shift to 5-13, and the old 126-128 fall off.
    insertChannels(image, 2, 3);
    for (int ch : {2, 3, 4})
        EXPECT_TRUE(isChannelEmpty(image, ch)) << ch;
    EXPECT_EQ(image.readBlock(5), recordOf(2));
    EXPECT_EQ(image.readBlock(13), recordOf(10));
    // The empty old 125 is now at 128.
    EXPECT_TRUE(isChannelEmpty(image, 128));
}

TEST(SeveralChannels, PasteKeepsEmptyRowsInOrderAndStopsAtTheLastChannel) {
    const MemoryImage source = tenChannelsAndTheLast();
    // Channels 9-12: two in use, two empty.
    std::vector<ChannelClipboard> copied;
    for (int ch = 9; ch <= 12; ++ch)
        copied.push_back(copyAnyChannel(source, ch));

    MemoryImage image = source;
    // Counts the in-use channels that would be overwritten. Targets 1-4 are all in use.
    EXPECT_EQ(pasteReach(image, 1, 4).overwritten, 4);
    // Only 126-128 exist from 126 on, so one of four is left out, and only 128 among the three
    // targets is in use.
    EXPECT_EQ(pasteReach(image, 126, 4).leftOut, 1);
    EXPECT_EQ(pasteReach(image, 126, 4).overwritten, 1); // 128
    pasteChannels(image, 1, copied);
    EXPECT_EQ(image.readBlock(1), recordOf(9));
    EXPECT_EQ(image.readBlock(2), recordOf(10));
    // The empty source 11 arrives as empty, with its record copied and not scanned.
    EXPECT_TRUE(isChannelEmpty(image, 3));
    EXPECT_EQ(image.readBlock(3), source.readBlock(11));
    EXPECT_FALSE(isChannelScanned(image, 3));
    EXPECT_TRUE(isChannelScanned(image, 1)); // 9 is odd: scanned
    // Four sources fill 1-4. Channel 5 is untouched.
    EXPECT_EQ(image.readBlock(5), recordOf(5));

    pasteChannels(image, 127, copied); // 9 and 10 fit, the rest is left out
    EXPECT_EQ(image.readBlock(127), recordOf(9));
    EXPECT_EQ(image.readBlock(128), recordOf(10));
}

// ---- moving and sorting ----

TEST(MoveChannels, AChannelTakesItsRecordMapBitsAndNameAlong) {
    const MemoryImage before = tenChannelsAndTheLast();
    MemoryImage image = before;
    // Moving {3, 4} up swaps the block with channel 2, so old 2 lands under it at 4.
    EXPECT_TRUE(moveChannels(image, {3, 4}, MoveDirection::Up));
    EXPECT_EQ(image.readBlock(2), recordOf(3));
    EXPECT_EQ(image.readBlock(3), recordOf(4));
    EXPECT_EQ(image.readBlock(4), recordOf(2));
    // Unlike delete, insert and paste, a move carries the name along.
    EXPECT_EQ(readChannelName(image, 2), "N3");
    EXPECT_EQ(readChannelName(image, 4), "N2");
    EXPECT_TRUE(isChannelScanned(image, 2)); // 3 was scanned, 2 was not
    EXPECT_FALSE(isChannelScanned(image, 4));

    EXPECT_TRUE(moveChannels(image, {2, 3}, MoveDirection::Down));
    // Moving the same block back down restores every byte.
    EXPECT_EQ(image, before);

    // An empty channel moves as well: 10 goes below, empty 11 comes up.
    EXPECT_TRUE(moveChannels(image, {10}, MoveDirection::Down));
    EXPECT_TRUE(isChannelEmpty(image, 10));
    EXPECT_FALSE(isChannelEmpty(image, 11));
    EXPECT_EQ(readChannelName(image, 11), "N10");
}

TEST(MoveChannels, NothingMovesPastTheEnds) {
    const MemoryImage before = tenChannelsAndTheLast();
    MemoryImage image = before;
    // Channel 1 cannot go up and 128 cannot go down. The whole command is then refused, so 5 does
    // not move either.
    EXPECT_FALSE(moveChannels(image, {1, 5}, MoveDirection::Up));
    EXPECT_FALSE(moveChannels(image, {5, 128}, MoveDirection::Down));
    EXPECT_EQ(image, before);
}

TEST(MoveChannels, ADropTakesTheChannelsOutAndPutsThemInFrontOfTheTarget) {
    const MemoryImage before = tenChannelsAndTheLast();
    // Each case gives the channels to drop, the drop target, the first channel they are expected
    // to land on, and the resulting order of 1-10.
    struct Case {
        std::vector<int> channels;
        int target;
        int landing;
        std::vector<int> order; // what channels 1-10 hold afterwards (old channel numbers)
    };
    // For {2, 3} dropped at 7: taking them out moves old 7 to position 5, so they land at 5. For
    // {2, 5} at 4: old 4 moves to 3, which gives 1,3,2,5,4.
    const Case cases[] = {
        {{2, 3}, 7, 5, {1, 4, 5, 6, 2, 3, 7, 8, 9, 10}}, // down
        {{8, 9}, 2, 2, {1, 8, 9, 2, 3, 4, 5, 6, 7, 10}}, // up
        {{2, 5}, 4, 3, {1, 3, 2, 5, 4, 6, 7, 8, 9, 10}}, // apart, round the target
        {{4}, 4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},    // onto itself
    };
    for (const Case& c : cases) {
        MemoryImage image = before;
        EXPECT_EQ(moveChannelsTo(image, c.channels, c.target), c.landing);
        for (int ch = 1; ch <= 10; ++ch) {
            EXPECT_EQ(image.readBlock(ch), recordOf(c.order[ch - 1])) << ch;
            EXPECT_EQ(readChannelName(image, ch), "N" + std::to_string(c.order[ch - 1]));
        }
        EXPECT_EQ(image.readBlock(128), recordOf(128));
    }
    MemoryImage image = before; // to the end: channel 128 moves up under it
    // Target 129 means past the last channel. The moved channel lands at 128, and the old 128
    // closes the gap at 127.
    EXPECT_EQ(moveChannelsTo(image, {1}, 129), 128);
    EXPECT_EQ(image.readBlock(128), recordOf(1));
    EXPECT_EQ(image.readBlock(127), recordOf(128));
}

TEST(SortChannels, ByFrequencyOrNameInUseFirstEqualKeysKeepTheirOrder) {
    MemoryImage image;
    buildDefaultImage(image, {400, 470});
    const char* rx[] = {"440", "", "430", "450", "430"};
    const char* names[] = {"B", "Z", "C", "A", "B"};
    // Channel 2 gets no receive frequency, so it stays empty but still has a name.
    for (int ch = 1; ch <= 5; ++ch) {
        if (*rx[ch - 1])
            commitChannelRx(image, {400, 470}, ch, rx[ch - 1]);
        writeChannelName(image, ch, names[ch - 1]);
    }
    MemoryImage byFrequency = image;
    // Empty channels go last. The two 430 channels keep their order, 3 then 5, which reads C then
    // B.
    sortChannels(byFrequency, {1, 2, 3, 4, 5}, SortKey::Frequency);
    std::string order;
    for (int ch = 1; ch <= 5; ++ch)
        order += readChannelName(byFrequency, ch);
    EXPECT_EQ(order, "CBBAZ"); // 430 (3), 430 (5), 440, 450, then the empty one
    EXPECT_TRUE(isChannelEmpty(byFrequency, 5));

    MemoryImage byName = image;
    // The sort carries names along, giving A(4), B(1), B(5), C(3), Z(2).
    sortChannels(byName, {1, 2, 3, 4, 5}, SortKey::Name);
    order.clear();
    for (int ch = 1; ch <= 5; ++ch)
        order += readChannelName(byName, ch);
    EXPECT_EQ(order, "ABBCZ");
    // Among equal names, channel 1's B comes before channel 5's.
    EXPECT_EQ(byName.readBlock(2), image.readBlock(1)); // the first B stays first
}

} // namespace
} // namespace orvel
