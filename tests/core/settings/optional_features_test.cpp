// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/default_image.h"
#include "settings/optional_features.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

// A default image for the 134-176 band.
MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {134, 176});
    return image;
}

void expectBytes(const MemoryImage& image, Address start, std::vector<Byte> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(image.read(start + static_cast<Address>(i)), bytes[i])
            << "at 0x" << std::hex << start + static_cast<Address>(i);
}

// The bytes storeOptionalFeatures may write. The unchanged-store test requires every other byte of
// the image to be left alone.
bool ownedBySettings(Address a) {
    return (a >= 0xC90 && a <= 0xC97) || a == 0xC9A || (a >= 0xCA0 && a <= 0xCAF) || a == 0xFF2;
}

TEST(OptionalFeatures, NewImageReadsAsTheFactorySettings) {
    const OptionalFeatures f = loadOptionalFeatures(newImage());

    // A new image reads as a default-constructed OptionalFeatures, so the struct's initial member
    // values are the factory settings.
    EXPECT_EQ(f, OptionalFeatures{});
    EXPECT_EQ(f.squelchLevel, 5);
    EXPECT_EQ(f.timeOutTimer, 3);
    EXPECT_EQ(f.scanMode, ScanMode::Time);
    EXPECT_EQ(f.voxGain, 3);  // shown as 4
    EXPECT_EQ(f.voxDelay, 2); // shown as 3 s
    EXPECT_FALSE(f.voxInhibitOnReceive);
    EXPECT_TRUE(f.batterySave);
    EXPECT_TRUE(f.beepTone);
    EXPECT_EQ(f.lamp, 2);
    EXPECT_TRUE(f.receiverInhibit);
    EXPECT_EQ(f.powerOnDisplay, 2);
    EXPECT_EQ(f.powerOnMessage, "");
    EXPECT_FALSE(f.passwordEnabled);
    EXPECT_EQ(f.pin, "");
    EXPECT_EQ(f.scramblerGroup, 6); // 0xFF shows group 7
}

TEST(OptionalFeatures, StoringANewImageUnchangedWritesTheFixedBytes) {
    // Bit 1 of 0xC9A is not one of the settings' bits. The loop sets it both ways to show that a
    // store keeps it.
    for (const bool manualSetting : {false, true}) {
        MemoryImage image = newImage();
        image.setBit(0xC9A, 1, manualSetting);
        const MemoryImage before = image;

        storeOptionalFeatures(image, loadOptionalFeatures(image));

        // 0xC92 becomes 0x24: lamp 2 sits in bits 2-1, power-on display 2 in bits 5-4, and the
        // password bit 3 is clear. 0xFF2 becomes 0x06 because the new image's 0xFF reads as group
        // index 6.
        expectBytes(image, 0xC90, {0x05, 0x17, 0x24, 0x03, 0x00, 0x03, 0x02, 0x00});
        expectBytes(image, 0xCA0, std::vector<Byte>(16, 0xFF));
        EXPECT_EQ(image.read(0xFF2), 0x06);
        EXPECT_EQ(image.read(0xC9A), before.read(0xC9A)); // 0xFA or 0xF8: bit 1 kept
        for (Address a = 0; a < static_cast<Address>(kImageSize); ++a) {
            if (!ownedBySettings(a)) {
                ASSERT_EQ(image.read(a), before.read(a)) << "at 0x" << std::hex << a;
            }
        }
    }
}

TEST(OptionalFeatures, EveryFieldStoresInItsBitsAndReadsBack) {
    // Every field is moved away from its factory value, so a field stored in the wrong bits shows
    // up as a mismatch.
    OptionalFeatures f;
    f.squelchLevel = 9;
    f.timeOutTimer = 7;
    f.autoPowerOff = 15;
    f.workMode = 2;
    f.scanMode = ScanMode::Seek;
    f.keyLockMode = 3;
    f.voxGain = 7;
    f.voxDelay = 0;
    f.voxInhibitOnReceive = true;
    f.batterySave = false;
    f.beepTone = false;
    f.rogerTone = true;
    f.lamp = 1;
    f.channelDisplay = 1;
    f.receiverInhibit = false;
    f.powerOnDisplay = 1;
    f.powerOnMessage = "AB 1";
    f.passwordEnabled = true;
    f.pin = "0429";
    f.scramblerGroup = 0;

    MemoryImage image = newImage();
    // 0xC98 and 0xC99 are not settings bytes, so their values must survive the store.
    image.write(0xC98, 0x11);
    image.write(0xC99, 0x22);
    image.write(0xC9A, 0xFF); // bits 1 and 3-7 belong to others; bit 0 is always cleared
    storeOptionalFeatures(image, f);

    // 0xC91 is 0xC8, with work mode 2 in bits 6-5 and the time-scan bit 1 clear for Seek. 0xC92 is
    // 0x1B, with lamp 1 in bits 2-1, display 1 in bits 5-4 and the password bit 3 set. 0xC9A loses
    // bit 0 but keeps the seek bit 2.
    expectBytes(image, 0xC90, {0x09, 0xC8, 0x1B, 0x07, 0x0F, 0x07, 0x00, 0x03, 0x11, 0x22, 0xFE});
    // The PIN sits at 0xCA0-0xCA3 and the message starts at 0xCA4; the unused bytes are erased.
    expectBytes(
        image, 0xCA0,
        {'0', '4', '2', '9', 'A', 'B', ' ', '1', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(image.read(0xFF2), 0x00);
    EXPECT_EQ(loadOptionalFeatures(image), f);
}

TEST(OptionalFeatures, StoringOverwritesWhateverTheAreaHeld) {
    MemoryImage image = newImage();
    for (Address a = 0xC90; a <= 0xCAF; ++a)
        image.write(a, 0x5A); // bits 7-6 of 0xC92 set, message and PIN bytes filled
    image.write(0xFF2, 0x5A);

    OptionalFeatures f; // password off, empty message
    f.pin = "1234";     // a PIN kept while the password is off is not stored
    // Storing default features gives the same bytes as a new image, whatever 0xC90-0xC97,
    // 0xCA0-0xCAF and 0xFF2 held before. 0xC98-0xC9A keep their 0x5A.
    storeOptionalFeatures(image, f);

    expectBytes(image, 0xC90, {0x05, 0x17, 0x24, 0x03, 0x00, 0x03, 0x02, 0x00, 0x5A, 0x5A, 0x5A});
    expectBytes(image, 0xCA0, std::vector<Byte>(16, 0xFF));
    EXPECT_EQ(image.read(0xFF2), 0x06);
}

// One case writes a single stored byte into a new image and checks which position the chosen field
// reads as.
struct FallbackCase {
    const char* name;
    Address address;
    Byte stored;
    std::function<int(const OptionalFeatures&)> field;
    int shown;
};

class ReadingFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(ReadingFallback, StoredValueShowsAsPosition) {
    const FallbackCase& c = GetParam();
    MemoryImage image = newImage();
    image.write(c.address, c.stored);
    EXPECT_EQ(c.field(loadOptionalFeatures(image)), c.shown);
}

// Plain functions, so each case can name its field; they convert to the std::function member.
int squelch(const OptionalFeatures& f) {
    return f.squelchLevel;
}
int timeOut(const OptionalFeatures& f) {
    return f.timeOutTimer;
}
int powerOff(const OptionalFeatures& f) {
    return f.autoPowerOff;
}
int voxGain(const OptionalFeatures& f) {
    return f.voxGain;
}
int voxDelay(const OptionalFeatures& f) {
    return f.voxDelay;
}
int keyLock(const OptionalFeatures& f) {
    return f.keyLockMode;
}
int scrambler(const OptionalFeatures& f) {
    return f.scramblerGroup;
}
int workMode(const OptionalFeatures& f) {
    return f.workMode;
}
int lamp(const OptionalFeatures& f) {
    return f.lamp;
}
int display(const OptionalFeatures& f) {
    return f.powerOnDisplay;
}

// A byte past a field's range reads as a fixed position, which is not always the factory one: vox
// gain 8 reads as 5 where a new image shows 3. Work mode sits in bits 6-5 of 0xC91 (0x40 is 2,
// 0x60 is the out-of-range 3). Lamp and display share 0xC92, in bits 2-1 and 5-4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingFallback,
    testing::Values(FallbackCase{"squelch9", 0xC90, 9, squelch, 9},
                    FallbackCase{"squelch10", 0xC90, 10, squelch, 5},
                    FallbackCase{"timeOut7", 0xC93, 7, timeOut, 7},
                    FallbackCase{"timeOut8", 0xC93, 8, timeOut, 0},
                    FallbackCase{"powerOff15", 0xC94, 15, powerOff, 15},
                    FallbackCase{"powerOff16", 0xC94, 16, powerOff, 0},
                    FallbackCase{"voxGain8", 0xC95, 8, voxGain, 5},
                    FallbackCase{"voxDelay0", 0xC96, 0, voxDelay, 0}, // what 1 s stores
                    FallbackCase{"voxDelay3", 0xC96, 3, voxDelay, 3},
                    FallbackCase{"voxDelay4", 0xC96, 4, voxDelay, 1},
                    FallbackCase{"keyLock4", 0xC97, 4, keyLock, 0},
                    FallbackCase{"scrambler7", 0xFF2, 7, scrambler, 7},
                    FallbackCase{"scrambler8", 0xFF2, 8, scrambler, 6},
                    FallbackCase{"workMode2", 0xC91, 0x40, workMode, 2},
                    FallbackCase{"workMode3", 0xC91, 0x60, workMode, 0},
                    FallbackCase{"lamp1", 0xC92, 0x02, lamp, 1},
                    FallbackCase{"lamp3", 0xC92, 0x06, lamp, 2},
                    FallbackCase{"displayOff", 0xC92, 0x00, display, 0},
                    FallbackCase{"display3", 0xC92, 0x30, display, 1}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST(OptionalFeatures, ScanModeSpreadOverTwoBytes) {
    struct Case {
        bool timeBit;
        bool seekBit;
        ScanMode mode;
    };
    // Time's bit is 0xC91 bit 1 and Seek's is 0xC9A bit 2. Time wins when both are set, and with
    // neither set the mode is Carrier.
    for (const Case c :
         {Case{true, false, ScanMode::Time}, Case{true, true, ScanMode::Time},
          Case{false, true, ScanMode::Seek}, Case{false, false, ScanMode::Carrier}}) {
        MemoryImage image = newImage();
        image.setBit(0xC91, 1, c.timeBit);
        image.setBit(0xC9A, 2, c.seekBit);
        EXPECT_EQ(loadOptionalFeatures(image).scanMode, c.mode);
    }
    // Storing writes both bits, so the seek bit set beforehand is cleared unless the mode is Seek.
    for (const ScanMode mode : {ScanMode::Time, ScanMode::Carrier, ScanMode::Seek}) {
        MemoryImage image = newImage();
        image.setBit(0xC9A, 2, true);
        OptionalFeatures f;
        f.scanMode = mode;
        storeOptionalFeatures(image, f);
        EXPECT_EQ(image.bit(0xC91, 1), mode == ScanMode::Time);
        EXPECT_EQ(image.bit(0xC9A, 2), mode == ScanMode::Seek);
    }
}

TEST(OptionalFeatures, PasswordIsStoredOnlyWithAFourCharacterPin) {
    struct Case {
        bool enabled;
        std::string pin;
        std::vector<Byte> stored; // 0xCA0-0xCA4; empty: the password is stored as off
    };
    // A PIN is stored only with exactly four characters, counted as characters rather than UTF-8
    // bytes: "98é" is four bytes but only three characters, so it is refused. Lower case is kept
    // as typed. When the PIN is refused or the password is off, bit 3 of 0xC92 is cleared and
    // 0xCA0-0xCA3 stay erased; 0xCA4, the empty message's first byte, is erased too.
    for (const Case& c : {Case{true, "9876", {'9', '8', '7', '6', 0xFF}}, Case{true, "987", {}},
                          Case{true, "98765", {}}, Case{true, "98a6", {'9', '8', 'a', '6', 0xFF}},
                          Case{true, "98\xC3\xA9", {}}, Case{false, "9876", {}}}) {
        MemoryImage image = newImage();
        OptionalFeatures f;
        f.passwordEnabled = c.enabled;
        f.pin = c.pin;
        storeOptionalFeatures(image, f);
        SCOPED_TRACE(c.pin);
        EXPECT_EQ(image.bit(0xC92, 3), !c.stored.empty());
        expectBytes(image, 0xCA0,
                    c.stored.empty() ? std::vector<Byte>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF} : c.stored);
    }
}

TEST(OptionalFeatures, PinAndMessageAreReadUpToTheFirstErasedByte) {
    MemoryImage image = newImage();
    image.setBit(0xC92, 3, true);
    expectBytes(image, 0xCA0, std::vector<Byte>(16, 0xFF));
    // The PIN field and the message each stop at their first erased byte. The message starts at
    // 0xCA4, so the 'X' and 'Y' after the 0xFF at 0xCA6 are never read.
    const std::vector<Byte> stored{'1', '2', 0xFF, '4', 'h', 'i', 0xFF, 'X', 'Y'};
    for (std::size_t i = 0; i < stored.size(); ++i)
        image.write(0xCA0 + static_cast<Address>(i), stored[i]);

    const OptionalFeatures f = loadOptionalFeatures(image);

    EXPECT_TRUE(f.passwordEnabled);
    EXPECT_EQ(f.pin, "12");
    EXPECT_EQ(f.powerOnMessage, "hi"); // as stored, small letters included
}

// Whatever bytes the PIN and the message hold read as one character each and store back as
// themselves: storing what was read leaves the image as it was.
TEST(OptionalFeatures, StoredPinAndMessageBytesRoundTrip) {
    MemoryImage image = newImage();
    image.write(0xFF2, 0x06); // the scrambler group a new image shows (its 0xFF has no entry)
    image.setBit(0xC92, 3, true);
    // Each byte reads as the character of the same code (0x81 as U+0081, 0xE9 as é) and stores
    // back as that byte, so even a PIN holding a NUL counts as four characters.
    const std::vector<Byte> stored{'1', ':', 0x00, 0x81, // PIN
                                   'a', '.', 0xE9, 0x0A, 0x7F};
    for (std::size_t i = 0; i < stored.size(); ++i)
        image.write(0xCA0 + static_cast<Address>(i), stored[i]);
    const MemoryImage before = image;

    const OptionalFeatures f = loadOptionalFeatures(image);
    EXPECT_EQ(f.pin, std::string("1:\0\xC2\x81", 5));
    EXPECT_EQ(f.powerOnMessage, "a.\xC3\xA9\n\x7F");
    storeOptionalFeatures(image, f);

    EXPECT_EQ(image, before);
}

TEST(OptionalFeatures, MessageCharacters) {
    // Every code point below 0x180 is tried. Only space, *, +, -, digits and letters give a byte,
    // and small letters come back as capitals.
    for (char32_t c = 0; c < 0x180; ++c) {
        const auto held = powerOnMessageCharacter(c);
        const bool accepted = c == U' ' || c == U'*' || c == U'+' || c == U'-' ||
                              (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                              (c >= U'a' && c <= U'z');
        ASSERT_EQ(held.has_value(), accepted) << "code " << static_cast<int>(c);
        if (accepted) {
            const char32_t expected = c >= U'a' && c <= U'z' ? c - 0x20 : c;
            EXPECT_EQ(*held, static_cast<char>(expected));
        }
    }
}

TEST(OptionalFeatures, MessageIsStoredAsItIsCutAfterFiveCharacters) {
    struct Case {
        std::string message;
        std::vector<Byte> stored;
    };
    // The store writes the message as given, small letters and '.' included even though
    // powerOnMessageCharacter refuses '.'. It stops after five characters and writes 0xFF after
    // the last one.
    for (const Case& c : {Case{"hi.there", {'h', 'i', '.', 't', 'h', 0xFF}},
                          // 中 has no byte and ÿ's byte would end the message: both skipped.
                          Case{"A\xE4\xB8\xAD"
                               "B\xC3\xBF"
                               "C",
                               {'A', 'B', 'C', 0xFF}}}) {
        MemoryImage image = newImage();
        OptionalFeatures f;
        f.powerOnMessage = c.message;
        f.powerOnDisplay = 0; // the message is stored whatever the mode
        storeOptionalFeatures(image, f);
        SCOPED_TRACE(c.message);
        expectBytes(image, 0xCA4, c.stored);
    }
}

} // namespace
} // namespace orvel
