// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/embedded_message.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

// The message field is the 16 bytes 0xD10-0xD1F.
std::vector<Byte> messageBytes(const MemoryImage& image) {
    std::vector<Byte> bytes;
    for (Address a = 0xD10; a <= 0xD1F; ++a)
        bytes.push_back(image.read(a));
    return bytes;
}

// Pads to 16 bytes with 0xFF, the erased value an unused tail holds after storing.
std::vector<Byte> padded(std::vector<Byte> bytes) {
    bytes.resize(16, 0xFF);
    return bytes;
}

// Marks the bytes just outside the field, so a store that strays one byte either way is caught.
MemoryImage imageAround() {
    MemoryImage image;
    image.write(0xD0F, 0x33);
    image.write(0xD20, 0x44);
    return image;
}

struct StoreCase {
    const char* name;
    std::string text; // UTF-8
    std::vector<Byte> stored;
};

class EmbeddedMessageStore : public testing::TestWithParam<StoreCase> {};

TEST_P(EmbeddedMessageStore, StoresLeftAlignedCodes) {
    MemoryImage image = imageAround();
    for (Address a = 0xD10; a <= 0xD1F; ++a)
        image.write(a, 0x20); // a message stored before
    // Storing replaces every byte of the field: the codes go left-aligned and the rest is erased.
    storeEmbeddedMessage(image, GetParam().text);
    EXPECT_EQ(messageBytes(image), padded(GetParam().stored));
    EXPECT_EQ(image.read(0xD0F), 0x33);
    EXPECT_EQ(image.read(0xD20), 0x44);
}

// Text is encoded as Windows-1252 and cut after sixteen codes. Characters without a code, 0xFF
// included, and malformed UTF-8 are skipped and take no room, so a skipped leading character still
// leaves all sixteen places.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedMessageStore,
    testing::Values(
        StoreCase{"Empty", "", {}}, StoreCase{"Hello", "HELLO", {0x48, 0x45, 0x4C, 0x4C, 0x4F}},
        StoreCase{"CaseKept", "Hi", {0x48, 0x69}},
        StoreCase{"SixteenCharacters",
                  "0123456789ABCDEF",
                  {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}},
        StoreCase{"CutAfterSixteen",
                  "0123456789ABCDEFGH",
                  {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}},
        // € ‚ Ÿ é ¡ þ: the Windows-1252 codes, not the Latin-1 ones.
        StoreCase{"Windows1252",
                  "\xE2\x82\xAC\xE2\x80\x9A\xC5\xB8\xC3\xA9\xC2\xA1\xC3\xBE",
                  {0x80, 0x82, 0x9F, 0xE9, 0xA1, 0xFE}},
        // 中, ÿ (its code would read as no character), Ā, 😀 and U+0080 have no code.
        StoreCase{"WithoutCodeSkipped",
                  "A\xE4\xB8\xAD"
                  "B\xC3\xBF"
                  "C\xC4\x80"
                  "D\xF0\x9F\x98\x80"
                  "E\xC2\x80"
                  "F",
                  {'A', 'B', 'C', 'D', 'E', 'F'}},
        StoreCase{"SkippedCharactersLeaveRoom",
                  "\xE4\xB8\xAD"
                  "0123456789ABCDEF",
                  {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}},
        // A lone continuation byte, a truncated sequence, an overlong "A", a surrogate.
        StoreCase{"MalformedSkipped",
                  "A\x80"
                  "B\xE2\x82"
                  "C\xC1\x81"
                  "D\xED\xA0\x80"
                  "E",
                  {'A', 'B', 'C', 'D', 'E'}}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

// Each code from 0x00 to 0xFE, followed by 'x', is read to text and stored again, and the bytes
// must come back identical. So storing undoes reading for every code except 0xFF, the erased
// value.
TEST(EmbeddedMessage, EveryStoredCodeButErasedReadsAndStoresBackUnchanged) {
    for (int code = 0x00; code < 0xFF; ++code) {
        MemoryImage image;
        image.write(0xD10, static_cast<Byte>(code));
        image.write(0xD11, 'x');
        const std::string text = readEmbeddedMessage(image);
        MemoryImage stored;
        storeEmbeddedMessage(stored, text);
        ASSERT_EQ(messageBytes(stored), padded({static_cast<Byte>(code), 'x'}))
            << "code 0x" << std::hex << code;
    }
}

TEST(EmbeddedMessage, GapsCloseAndTheMessageStoresLeftAligned) {
    // Unwritten bytes between the codes are skipped on reading rather than ending it, so A, B and
    // C at 0xD10, 0xD12 and 0xD1F read as "ABC" and store back packed at the start.
    MemoryImage image;
    image.write(0xD10, 0x41);
    image.write(0xD12, 0x42);
    image.write(0xD1F, 0x43);
    EXPECT_EQ(readEmbeddedMessage(image), "ABC");

    storeEmbeddedMessage(image, readEmbeddedMessage(image));
    EXPECT_EQ(messageBytes(image), padded({0x41, 0x42, 0x43}));
}

} // namespace
} // namespace orvel
