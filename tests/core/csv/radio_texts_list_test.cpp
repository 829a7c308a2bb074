// SPDX-License-Identifier: GPL-3.0-or-later
// The list of each radio's texts: what each row gives its radio, what is refused and where,
// and that the texts are stored as the dialogs store them.

#include "csv/radio_texts_list.h"
#include "image/default_image.h"
#include "image/memory_map.h"
#include "settings/optional_features.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvel::csv {
namespace {

using Kind = RadioTextsError::Kind;

// Ports A and B are being written.
std::optional<std::size_t> portAB(std::string_view port) {
    // Only the exact strings "A" and "B" match, to indexes 0 and 1. Anything else gives
    // std::nullopt, which readRadioTextsList reports as UnknownPort, as the "unknownPort" and
    // "emptyPort" cases show.
    if (port == "A")
        return 0;
    if (port == "B")
        return 1;
    return std::nullopt;
}

// A refusal is turned into a test failure that prints radioTextsErrorText. The empty vector
// returned then also fails the caller's EXPECT_EQ instead of std::get throwing on the wrong
// alternative.
std::vector<RadioTexts> rowsOf(std::string_view text) {
    auto result = readRadioTextsList(text, portAB);
    if (const auto* problem = std::get_if<RadioTextsError>(&result)) {
        ADD_FAILURE() << radioTextsErrorText(*problem);
        return {};
    }
    return std::get<std::vector<RadioTexts>>(result);
}

TEST(RadioTextsListTest, GivesEachRowItsPortAndTextsInFileOrder) {
    EXPECT_EQ(rowsOf("Port,PowerOnMessage,EmbeddedMessage\r\n"
                     "B,club1,Property of Club\r\n"
                     "\r\n"
                     "A,\"ab 1\",\r\n"
                     "B,,Ünïcode €\r\n"),
              (std::vector<RadioTexts>{{2, 1, "CLUB1", "Property of Club"},
                                       {4, 0, "AB 1", ""},
                                       {5, 1, "", "Ünïcode €"}}));
}

// A text whose column is absent from the header stays std::nullopt in every row. The store test
// shows that a row with both texts absent leaves the image unchanged.
TEST(RadioTextsListTest, AColumnLeftOutKeepsWhatTheFileHolds) {
    // Any order, any letter case, semicolons, a UTF-8 byte-order mark.
    EXPECT_EQ(rowsOf("\xEF\xBB\xBF"
                     "embeddedmessage;PORT\nHello;A\n"),
              (std::vector<RadioTexts>{{2, 0, std::nullopt, "Hello"}}));
    // The row "B" has fewer fields than the header, so its PowerOnMessage is an empty string.
    // EmbeddedMessage is not in the header, so it stays std::nullopt.
    EXPECT_EQ(rowsOf("Port,PowerOnMessage\nA,HI\nB\n"),
              (std::vector<RadioTexts>{{2, 0, "HI", std::nullopt}, {3, 1, "", std::nullopt}}));
}

// One refusal case: name labels the generated test, and error is the exact kind, line and
// offending value expected.
struct Refused {
    const char* name;
    std::string_view text;
    RadioTextsError error;
};

// Lets gtest print just the case name in messages, not the struct's raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RadioTextsListRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RadioTextsListRefusalTest, NamesTheLineAndWhatIsWrong) {
    const Refused& c = GetParam();
    const auto result = readRadioTextsList(c.text, portAB);
    ASSERT_TRUE(std::holds_alternative<RadioTextsError>(result));
    EXPECT_EQ(std::get<RadioTextsError>(result), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RadioTextsListRefusalTest,
    ::testing::Values(
        Refused{"empty", "", {Kind::NoHeader, 0, ""}},
        Refused{"noPortColumn", "\n\nPowerOnMessage\nHI\n", {Kind::NoHeader, 3, ""}},
        Refused{"rowsWithoutHeader", "A,HI,Hello\n", {Kind::UnknownColumn, 1, "A"}},
        Refused{
            "misspeltColumn", "Port,PowerOnMsg\nA,HI\n", {Kind::UnknownColumn, 1, "PowerOnMsg"}},
        Refused{"unknownPort", "Port,EmbeddedMessage\nA,x\nC,y\n", {Kind::UnknownPort, 3, "C"}},
        Refused{"emptyPort", "Port,EmbeddedMessage\n,x\n", {Kind::UnknownPort, 2, ""}},
        Refused{"powerOnSixCharacters",
                "Port,PowerOnMessage\nA,HELLO1\n",
                {Kind::TooLong, 2, "HELLO1"}},
        Refused{"powerOnFullStop", "Port,PowerOnMessage\nA,A.B\n", {Kind::CannotShow, 2, "A.B"}},
        Refused{"powerOnAccent", "Port,PowerOnMessage\nA,É\n", {Kind::CannotShow, 2, "É"}},
        Refused{"embedded17",
                "Port,EmbeddedMessage\nB,ABCDEFGHIJKLMNOPQ\n",
                {Kind::TooLong, 2, "ABCDEFGHIJKLMNOPQ"}},
        Refused{
            "embeddedChinese", "Port,EmbeddedMessage\nB,俱乐部\n", {Kind::CannotShow, 2, "俱乐部"}},
        Refused{"embeddedLineBreak",
                "Port,EmbeddedMessage\nB,\"a\nb\"\n",
                {Kind::CannotShow, 2, "a\nb"}},
        Refused{"embeddedYDiaeresis", "Port,EmbeddedMessage\nB,ÿ\n", {Kind::CannotShow, 2, "ÿ"}},
        Refused{"badUtf8", "Port,EmbeddedMessage\nB,caf\xE9\n", {Kind::CannotShow, 2, "caf\xE9"}},
        Refused{"extraField", "Port,PowerOnMessage\nA,HI,there\n", {Kind::ExtraFields, 2, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadioTextsListTest, ErrorsSayTheLineAndTheValue) {
    EXPECT_EQ(radioTextsErrorText({Kind::TooLong, 4, "HELLO1"}),
              "Line 4: longer than the radio keeps (HELLO1)");
    EXPECT_EQ(radioTextsErrorText({Kind::NoHeader, 0, ""}),
              "The list has no header line naming a Port column "
              "(Port,PowerOnMessage,EmbeddedMessage).");
}

// The row's texts land where the dialogs' OK puts them; the other settings keep their values
// (the settings area is rewritten whole, as the dialog's OK does), and nothing else changes.
TEST(RadioTextsListTest, StoresTheTextsWhereTheDialogsDo) {
    // The default image with band 136-174 is kept in before as the reference. Only the copy in
    // image is changed.
    MemoryImage before;
    buildDefaultImage(before, BandLimits{136, 174});
    MemoryImage image = before;
    storeRadioTexts(image, {2, 0, "AB 1", "Club"});

    // The 5-byte power-on area gets the four characters, with the rest filled with 0xFF.
    const std::vector<Byte> power{'A', 'B', ' ', '1', 0xFF};
    std::vector<Byte> embedded(16, 0xFF);
    // Copies only the four letters of "Club", not its terminating NUL, so the other 12 bytes stay
    // 0xFF.
    std::copy_n("Club", 4, embedded.begin());
    // The bytes at 0xC90-0xCAF and 0xFF2 are exempt from the byte-by-byte check because storing
    // rewrites the settings area whole. They are checked instead through loadOptionalFeatures
    // below. The if chain tests the two message ranges first, so those bytes are compared even if
    // they lie inside this area.
    const auto settingsArea = [](Address a) { return (a >= 0xC90 && a <= 0xCAF) || a == 0xFF2; };
    for (Address a = 0; a < Address(kImageSize); ++a) {
        if (a >= settings::kPowerOnMessage && a < settings::kPowerOnMessage + 5) {
            EXPECT_EQ(image.read(a), power[a - settings::kPowerOnMessage]) << a;
        } else if (a >= kEmbeddedMessage && a < kEmbeddedMessage + 16) {
            EXPECT_EQ(image.read(a), embedded[a - kEmbeddedMessage]) << a;
        } else if (!settingsArea(a)) {
            EXPECT_EQ(image.read(a), before.read(a)) << a;
        }
    }
    // The expected features are the old ones with only powerOnMessage replaced, so any other
    // setting disturbed by the rewrite fails this comparison.
    OptionalFeatures expected = loadOptionalFeatures(before);
    expected.powerOnMessage = "AB 1";
    EXPECT_EQ(loadOptionalFeatures(image), expected);

    MemoryImage untouched = image;
    // A row with neither text must leave every byte as it was, whatever its line or port.
    storeRadioTexts(untouched, {3, 0, std::nullopt, std::nullopt});
    EXPECT_TRUE(untouched == image);
}

} // namespace
} // namespace orvel::csv
