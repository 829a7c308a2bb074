#include "text/string_table.h"
#include "text/string_table_entries.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class LanguageGuard : public testing::Test {
  protected:
    void TearDown() override { setLanguage(Language::English); }
};

using StringTable = LanguageGuard;

TEST_F(StringTable, LoadTextFollowsTheLanguage) {
    EXPECT_EQ(loadText(1111), "File hasn't been saved, save it now?");
    setLanguage(Language::Chinese);
    EXPECT_EQ(loadText(1111), "文件尚未保存，是否现在保存？");
    EXPECT_EQ(loadText(1041), "信道编辑(&d)");
    setLanguage(Language::English);
    EXPECT_EQ(loadText(1041), "Channel E&dit");
}

TEST_F(StringTable, TextsKeepTheirBlanksAndAmpersands) {
    EXPECT_EQ(loadText(1257), " Edit");
    EXPECT_EQ(loadText(1444), "min ");
    EXPECT_EQ(loadText(1445), " mode");
    EXPECT_EQ(loadText(1448), "Key&UPDN");
    EXPECT_EQ(findText(Language::English, 1515), "Store && Send");
    EXPECT_EQ(findText(Language::English, 1109), "KVD Data Files (*.dat)|*.dat");
}

TEST_F(StringTable, TheBlocksHoldExactlyTheirIds) {
    const std::pair<int, int> ranges[] = {
        {1000, 1046}, {1100, 1115}, {1200, 1257}, {1300, 1336}, {1400, 1456}, {1500, 1531},
        {1600, 1653}, {1700, 1720}, {1739, 1754}, {1760, 1766}, {1780, 1784}, {1800, 1830},
        {1840, 1856}, {1900, 1917}, {1920, 1921}, {1935, 1937}, {1965, 1970}};
    for (int id = 1000; id <= 1999; ++id) {
        bool inRange = false;
        for (const auto& [first, last] : ranges)
            inRange = inRange || (id >= first && id <= last);
        EXPECT_EQ(findText(Language::English, id).has_value(), inRange) << id;
        EXPECT_EQ(findText(Language::Chinese, id).has_value(), inRange && id != 1628) << id;
    }
    EXPECT_FALSE(findText(Language::English, 999).has_value());
    EXPECT_EQ(loadText(1999), "");
}

TEST_F(StringTable, TheTableIsSortedByIdForLookup) {
    const auto& table = text::kStringTable;
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].baseId, table[i].baseId);
}

TEST_F(StringTable, TheMakerIsNamedInBothLanguages) {
    EXPECT_FALSE(findText(Language::English, 1305)->empty());
    EXPECT_FALSE(findText(Language::Chinese, 1305)->empty());
    EXPECT_NE(findText(Language::English, 1305), findText(Language::Chinese, 1305));
}

struct TextCase {
    int id;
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
    testing::Values(TextCase{1000, "&File", "文件(&F)"}, TextCase{1104, "None", "无"},
                    TextCase{1112, "Incorrect File Type.", "文件类型不正确。"},
                    TextCase{1229, "Frequency is out of range.", "频率超出范围。"},
                    TextCase{1600, "Cannot Open Communication Port.", "无法打开通信端口。"},
                    TextCase{1653, "Now Writting !", "正在写入！"}));

} // namespace
} // namespace orvel
