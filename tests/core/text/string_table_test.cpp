// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/string_table.h"
#include "text/string_table_entries.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace orvel {
namespace {

// Tests may switch the language, so TearDown sets it back to English. The next test then starts in
// English, which the first loadText expectation below relies on.
class LanguageGuard : public testing::Test {
  protected:
    void TearDown() override { setLanguage(Language::English); }
};

using StringTable = LanguageGuard;

// loadText follows the language last set by setLanguage, while findText, used in later tests,
// takes the language as an argument.
TEST_F(StringTable, LoadTextFollowsTheLanguage) {
    EXPECT_EQ(loadText(Text::SaveUnsavedFile), "File hasn't been saved, save it now?");
    setLanguage(Language::Chinese);
    EXPECT_EQ(loadText(Text::SaveUnsavedFile), "文件尚未保存，是否现在保存？");
    EXPECT_EQ(loadText(Text::MenuChannelEdit), "信道编辑(&d)");
    setLanguage(Language::English);
    EXPECT_EQ(loadText(Text::MenuChannelEdit), "Channel E&dit");
}

// Leading and trailing spaces are kept exactly as written, and a doubled "&&" stays doubled in the
// stored text.
TEST_F(StringTable, TextsKeepTheirBlanksAndAmpersands) {
    EXPECT_EQ(loadText(Text::EditSuffix), " Edit");
    EXPECT_EQ(loadText(Text::MinutesSuffix), "min ");
    EXPECT_EQ(loadText(Text::ModeSuffix), " mode");
    EXPECT_EQ(loadText(Text::KeyUpDown), "Key&UPDN");
    EXPECT_EQ(findText(Language::English, Text::StoreAndSendEscaped), "Store && Send");
    EXPECT_EQ(findText(Language::English, Text::DataFileFilter), "KVD Data Files (*.dat)|*.dat");
}

// A name added to text_id.h without its texts, or a text left in the table without its
// name, shows here.
TEST_F(StringTable, HoldsEveryNamedTextInBothLanguagesAndNothingElse) {
    // The size check catches table entries beyond the ids listed in kAllTexts. The loop then
    // requires each listed id to have a non-empty text in both languages, which findText must
    // return unchanged.
    ASSERT_EQ(text::kStringTable.size(), std::size(kAllTexts));
    for (const Text id : kAllTexts) {
        const auto entry = std::ranges::find(text::kStringTable, id, &text::StringTableEntry::id);
        ASSERT_NE(entry, text::kStringTable.end()) << static_cast<int>(id);
        EXPECT_NE(std::string_view(entry->english), "") << static_cast<int>(id);
        EXPECT_NE(std::string_view(entry->chinese), "") << static_cast<int>(id);
        EXPECT_EQ(findText(Language::English, id), entry->english) << static_cast<int>(id);
        EXPECT_EQ(findText(Language::Chinese, id), entry->chinese) << static_cast<int>(id);
    }
}

// Numbers that name no entry, such as 999 or 1999, give an empty string rather than an error,
// while a listed id like Ok still loads.
TEST_F(StringTable, ANumberThatNamesNoTextGivesAnEmptyText) {
    EXPECT_EQ(loadText(static_cast<Text>(1999)), "");
    EXPECT_EQ(loadText(static_cast<Text>(999)), "");
    EXPECT_EQ(loadText(Text::Ok), "&OK");
}

// This test fixes no wording for Maker; it only requires a non-empty entry in each language and
// different texts for the two.
TEST_F(StringTable, TheMakerIsNamedInBothLanguages) {
    EXPECT_FALSE(findText(Language::English, Text::Maker).empty());
    EXPECT_FALSE(findText(Language::Chinese, Text::Maker).empty());
    EXPECT_NE(findText(Language::English, Text::Maker), findText(Language::Chinese, Text::Maker));
}

// Each TextCase pairs an id with its expected English and Chinese text. The cases are checked
// through findText with an explicit language, so they do not depend on the current language
// setting.
struct TextCase {
    Text id;
    const char* english;
    const char* chinese;
};

class LoadedTexts : public testing::TestWithParam<TextCase> {};

TEST_P(LoadedTexts, MatchInBothLanguages) {
    EXPECT_EQ(findText(Language::English, GetParam().id), GetParam().english);
    EXPECT_EQ(findText(Language::Chinese, GetParam().id), GetParam().chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, LoadedTexts,
    testing::Values(
        TextCase{Text::MenuFile, "&File", "文件(&F)"}, TextCase{Text::None, "None", "无"},
        TextCase{Text::IncorrectFileType, "Incorrect File Type.", "文件类型不正确。"},
        TextCase{Text::FrequencyIsOutOfRange, "Frequency is out of range.", "频率超出范围。"},
        TextCase{Text::CannotOpenPort, "Cannot Open Communication Port.", "无法打开通信端口。"},
        TextCase{Text::VoxLevel, "VOX Level", "声控电平"},
        TextCase{Text::NowWriting, "Now Writting !", "正在写入！"}));

} // namespace
} // namespace orvel
