// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/channel_csv.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "image/tone_list.h"
#include "text/string_table.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::csv {
namespace {

// Band edges in MHz; refusals for frequencies outside it quote them as "the band is 136-174 MHz".
constexpr BandLimits k136to174{136, 174};
// The 22 columns the export writes, in their order, without the line end; export tests add "\r\n"
// after it.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,"
    "TxStopFreq";

// A fresh image for the 136-174 MHz band with no channel in use, so exporting it gives the header
// alone.
MemoryImage defaultImage() {
    MemoryImage image;
    buildDefaultImage(image, k136to174);
    return image;
}

// Searches tone list positions 1-50 for the exact text. If the text is not there, it reports a
// failure and returns ToneCode{}, the same value the cases use for no tone, so only the failure
// message shows the mistake.
ToneCode ctcss(const char* text) {
    for (int p = 1; p <= 50; ++p)
        if (toneListText(p) == text)
            return toneCodeFromPosition(p);
    ADD_FAILURE() << "no tone " << text;
    return {};
}

// Searches from position 51 to the end of the tone list, the part after the CTCSS tones; each text
// ends in the polarity letter N or I.
ToneCode dcs(const char* text) { // "D023N"
    for (int p = 51; p < toneListCount; ++p)
        if (toneListText(p) == text)
            return toneCodeFromPosition(p);
    ADD_FAILURE() << "no code " << text;
    return {};
}

ChannelEdit simplexChannel(Frequency receive) {
    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = receive;
    edit.transmit = receive;
    edit.raster = rasterOfShownFrequency(receive);
    return edit;
}

// Finds a column by its name in kColumns, the export's column order, so a row from channelRow can
// be read by name.
std::string field(const std::vector<std::string>& row, std::string_view column) {
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i] == column)
            return row[i];
    ADD_FAILURE() << "no column " << column;
    return {};
}

// ByLocation puts each row into the channel its Location column names.
ChannelCsvImport readByLocation(const std::string& text) {
    return readChannelCsv(text, k136to174, Placement::ByLocation);
}

// ---- tones: every combination the radio can hold, both ways ----

struct ToneCase {
    const char* label;
    ToneCode encode;
    ToneCode decode;
    // Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode as written
    const char* columns;
};

class ToneMapping : public testing::TestWithParam<ToneCase> {};

// Joins the seven tone columns with commas, in the order the cases' columns strings use.
std::string toneColumns(const std::vector<std::string>& row) {
    std::string out = field(row, "Tone");
    for (const char* c :
         {"rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode"})
        out += "," + field(row, c);
    return out;
}

TEST_P(ToneMapping, ExportWritesTheColumnsAndImportReadsThemBack) {
    const ToneCase& c = GetParam();
    ChannelEdit edit = simplexChannel(14'600'000);
    edit.encode = c.encode;
    edit.decode = c.decode;
    EXPECT_EQ(toneColumns(channelRow(1, edit)), c.columns);

    // The same columns are read back as the only row of a small list. Its location 7 does not
    // matter, only the tones read from it.
    const std::string text = "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                             "RxDtcsCode,CrossMode\n7,146.000000," +
                             std::string(c.columns) + "\n";
    const ChannelCsvImport list = readByLocation(text);
    // The streamed message is evaluated only when the assertion fails, that is when refused is not
    // empty, so front() always has a row to name.
    ASSERT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.channels[0].edit.encode, c.encode);
    EXPECT_EQ(list.channels[0].edit.decode, c.decode);
}

// rToneFreq and DtcsCode hold the encode side, and cToneFreq and RxDtcsCode the decode side. In
// DtcsPolarity the first letter is for encode and the second for decode, with R for a code ending
// in I. Columns a mode does not use still hold 88.5, 023, NN and Tone->Tone. For example,
// DtcsToDtcs sends D023N and decodes D754I, giving 023, NR and 754.
const ToneCase kToneCases[] = {
    {"None", {}, {}, ",88.5,88.5,023,NN,023,Tone->Tone"},
    {"Tone", ctcss("100.0"), {}, "Tone,100.0,88.5,023,NN,023,Tone->Tone"},
    {"Tsql", ctcss("123.0"), ctcss("123.0"), "TSQL,123.0,123.0,023,NN,023,Tone->Tone"},
    {"DtcsNN", dcs("D754N"), dcs("D754N"), "DTCS,88.5,88.5,754,NN,754,Tone->Tone"},
    {"DtcsNR", dcs("D017N"), dcs("D017I"), "DTCS,88.5,88.5,017,NR,017,Tone->Tone"},
    {"DtcsRN", dcs("D023I"), dcs("D023N"), "DTCS,88.5,88.5,023,RN,023,Tone->Tone"},
    {"DtcsRR", dcs("D365I"), dcs("D365I"), "DTCS,88.5,88.5,365,RR,365,Tone->Tone"},
    {"ToneToTone", ctcss("67.0"), ctcss("254.1"), "Cross,67.0,254.1,023,NN,023,Tone->Tone"},
    {"ToneToDtcs", ctcss("88.5"), dcs("D125I"), "Cross,88.5,88.5,125,NR,125,Tone->DTCS"},
    {"DtcsToTone", dcs("D125I"), ctcss("97.4"), "Cross,88.5,97.4,125,RN,125,DTCS->Tone"},
    {"NoneToTone", {}, ctcss("71.9"), "Cross,88.5,71.9,023,NN,023,->Tone"},
    {"NoneToDtcs", {}, dcs("D047N"), "Cross,88.5,88.5,047,NN,047,->DTCS"},
    {"DtcsToNone", dcs("D047I"), {}, "Cross,88.5,88.5,047,RN,047,DTCS->"},
    {"DtcsToDtcs", dcs("D023N"), dcs("D754I"), "Cross,88.5,88.5,023,NR,754,DTCS->DTCS"},
};
// Each instance is named after its label.
INSTANTIATE_TEST_SUITE_P(EveryCombination, ToneMapping, testing::ValuesIn(kToneCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ToneImport, OnlyTheToneColumnSaysWhichColumnsCount) {
    // placeholders the radio does not have (69.4 Hz, code 999) sit in unused columns
    const std::string text =
        "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n"
        "1,146.000000,Tone,100.0,69.4,999,XX,999,bogus\n"
        "2,146.000000,Cross,69.4,88.5,999,NN,999,Tone->\n"
        "3,146.000000,Cross,100.0,69.4,999,NN,999,Tone->\n"
        "4,146.000000,DTCS,69.4,69.4,023,RR,999,bogus\n";
    const ChannelCsvImport list = readByLocation(text);
    ASSERT_EQ(list.refused.size(), 1u);
    EXPECT_EQ(list.refused[0], (RefusedRow{3, Refusal::ToneNotAvailable, "69.4"}));
    ASSERT_EQ(list.channels.size(), 3u);
    EXPECT_EQ(list.channels[0].edit.encode, ctcss("100.0"));
    EXPECT_EQ(list.channels[0].edit.decode, ToneCode{});
    EXPECT_EQ(list.channels[1].channel, 3); // "Tone->" is transmit only, like "Tone"
    EXPECT_EQ(list.channels[1].edit.encode, ctcss("100.0"));
    EXPECT_EQ(list.channels[1].edit.decode, ToneCode{});
    // DTCS takes the one DtcsCode for both sides and RR makes both inverted; the 999 in RxDtcsCode
    // is ignored.
    EXPECT_EQ(list.channels[2].edit.encode, dcs("D023I"));
    EXPECT_EQ(list.channels[2].edit.decode, dcs("D023I"));
}

// Older lists name reversed DCS polarity in the tone mode; the radio has no reverse tone
// squelch, so TSQL-R sends and decodes the tone as TSQL does.
TEST(ToneImport, OlderListsToneModesDtcsRAndTsqlR) {
    // DTCS-R flips each letter of the polarity, and an empty polarity reads as NN. So row 1
    // becomes D023I both ways and row 2's NR becomes inverted encode, normal decode. The mode name
    // is read case-insensitively. TSQL-R takes cToneFreq's 100.0 for both sides, leaving
    // rToneFreq's 88.5 unused.
    const ChannelCsvImport list =
        readByLocation("Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity\n"
                       "1,146.0,DTCS-R,88.5,88.5,023,\n"
                       "2,146.0,dtcs-r,88.5,88.5,754,NR\n"
                       "3,146.0,TSQL-R,88.5,100.0,023,NN\n");
    ASSERT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    ASSERT_EQ(list.channels.size(), 3u);
    EXPECT_EQ(list.channels[0].edit.encode, dcs("D023I"));
    EXPECT_EQ(list.channels[0].edit.decode, dcs("D023I"));
    EXPECT_EQ(list.channels[1].edit.encode, dcs("D754I"));
    EXPECT_EQ(list.channels[1].edit.decode, dcs("D754N"));
    EXPECT_EQ(list.channels[2].edit.encode, ctcss("100.0"));
    EXPECT_EQ(list.channels[2].edit.decode, ctcss("100.0"));
}

// ---- power ----

TEST(PowerImport, WattsPickTheNearestLevelAndWordsNameIt) {
    // An empty field gives High (2). Watts go to the nearest level, with the changes at 1.75 and
    // 3.75 W, so 1.74W is Low and 3.75W High. A number without "W" is read as watts, anything
    // above the top goes to High, and words are read case-insensitively, with both Mid and Med for
    // level 1.
    const std::pair<const char*, int> cases[] = {
        {"", 2},     {"1.0W", 0}, {"0.5W", 0},  {"1.74W", 0}, {"1.75W", 1},
        {"2.5W", 1}, {"3.74", 1}, {"3.75W", 2}, {"4.0W", 2},  {"50W", 2},
        {"low", 0},  {"Mid", 1},  {"Med", 1},   {"HIGH", 2},
    };
    for (const auto& [text, level] : cases) {
        const ChannelCsvImport list =
            readByLocation("Location,Frequency,Power\n1,146.000000," + std::string(text) + "\n");
        ASSERT_EQ(list.channels.size(), 1u) << text;
        EXPECT_EQ(list.channels[0].edit.power, level) << text;
    }
}

// ---- export ----

TEST(Export, WritesTheHeaderAndOneCrlfLinePerChannelInUseInChannelOrder) {
    MemoryImage image = defaultImage();
    // Channel 9 is stored before channel 2, so the output order follows channel numbers rather
    // than the order of storing. Receive 146.94 with transmit 146.34 is written as duplex "-" with
    // offset 0.600000. Power 1 becomes 2.5W, narrow becomes NFM, and Skip is "S" because the
    // channel is not scanned. The name's trailing blank is dropped.
    ChannelEdit repeater = simplexChannel(14'694'000);
    repeater.transmit = 14'634'000;
    repeater.encode = ctcss("100.0");
    repeater.power = 1;
    repeater.narrow = true;
    repeater.name = "W1AW ";
    storeChannelEdit(image, 9, repeater);
    // 146.00625 MHz lies on the 6.25 kHz raster, which shows in the TStep column. With TX stop
    // set, its transmit frequency is kept only in the last column.
    ChannelEdit stopped = simplexChannel(14'600'625);
    stopped.transmit = 14'560'625;
    stopped.txStop = true;
    stopped.power = 0;
    stopped.scanned = true;
    storeChannelEdit(image, 2, stopped);

    // Duplex "off" with no offset, as other programs read a channel that does not transmit;
    // the transmit frequency it keeps in the last column
    EXPECT_EQ(exportChannelsCsv(image),
              kHeader + "\r\n" +
                  "2,,146.006250,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,1.0W,,,,,,"
                  "145.606250\r\n"
                  "9,W1AW,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,"
                  "2.5W,,,,,,\r\n");
}

TEST(Export, AnImageWithoutChannelsGivesTheHeaderOnly) {
    EXPECT_EQ(exportChannelsCsv(defaultImage()), kHeader + "\r\n");
}

// ---- files as other programs write them ----

TEST(Import, ReadsAFullExportWithEveryDuplexForm) {
    // Rows end one field short of the header, before TxStopFreq, and are still read. "split" takes
    // the Offset column as the transmit frequency itself. "off" sets TX stop with transmit equal
    // to receive. Names are upper-cased and cut to five characters, and Skip "S" clears scanning.
    const std::string text =
        kHeader +
        "\r\n"
        "1,SIMPL,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"
        "2,RPT+,147.150000,+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,4.0W,,,,,\r\n"
        "3,rpt-,146.940000,-,0.600000,TSQL,88.5,131.8,023,NN,023,Tone->Tone,NFM,5.00,S,1.0W,,,,,"
        "\r\n"
        "4,SPLIT,145.500000,split,140.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,Low,,,,,"
        "\r\n"
        "5,RX "
        "ONLY,162.550000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,High,,,,,\r\n";
    const ChannelCsvImport list = readByLocation(text);
    EXPECT_TRUE(list.refused.empty());
    EXPECT_TRUE(list.unknownColumns.empty());
    ASSERT_EQ(list.channels.size(), 5u);

    struct Expected {
        int channel;
        Frequency rx, tx;
        bool txStop, narrow, scanned;
        int power;
        const char* name;
    };
    // Power levels follow the Power column: 5.0W and 4.0W give 2, while 1.0W and Low give 0.
    const Expected expected[] = {
        {1, 14'652'000, 14'652'000, false, false, true, 2, "SIMPL"},
        {2, 14'715'000, 14'775'000, false, false, true, 2, "RPT+"},
        {3, 14'694'000, 14'634'000, false, true, false, 0, "RPT-"},
        {4, 14'550'000, 14'000'000, false, false, true, 0, "SPLIT"},
        {5, 16'255'000, 16'255'000, true, false, true, 2, "RX ON"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        const ChannelEdit& e = list.channels[i].edit;
        EXPECT_EQ(list.channels[i].channel, expected[i].channel);
        EXPECT_EQ(list.channels[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(e.receive, expected[i].rx) << i;
        EXPECT_EQ(e.transmit, expected[i].tx) << i;
        EXPECT_EQ(e.txStop, expected[i].txStop) << i;
        EXPECT_EQ(e.narrow, expected[i].narrow) << i;
        EXPECT_EQ(e.scanned, expected[i].scanned) << i;
        EXPECT_EQ(e.power, expected[i].power) << i;
        EXPECT_EQ(e.name, expected[i].name) << i;
    }
    // With TSQL the tone comes from cToneFreq (131.8) for both sides; rToneFreq's 88.5 is not
    // used.
    EXPECT_EQ(list.channels[2].edit.encode, ctcss("131.8"));
    EXPECT_EQ(list.channels[2].edit.decode, ctcss("131.8"));
}

// A channel with TX stop keeps its transmit frequency in the column TxStopFreq, read with
// Duplex "off" only; lists without the column read as they always did.
struct TxStopCase {
    const char* label;
    const char* row; // Location,Frequency,Duplex,Offset,TxStopFreq
    Frequency transmit;
    bool txStop;
    // When set, the row must give exactly this refusal and no channel.
    std::optional<RefusedRow> refused;
};

class TxStop : public testing::TestWithParam<TxStopCase> {};

TEST_P(TxStop, TheTransmitFrequencyComesFromTheColumnWithDuplexOffOnly) {
    const TxStopCase& c = GetParam();
    const ChannelCsvImport list =
        readByLocation(std::string("Location,Frequency,Duplex,Offset,TxStopFreq\n") + c.row);
    if (c.refused) {
        EXPECT_EQ(list.refused, std::vector<RefusedRow>{*c.refused});
        EXPECT_TRUE(list.channels.empty());
        return;
    }
    ASSERT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.channels[0].edit.transmit, c.transmit);
    EXPECT_EQ(list.channels[0].edit.txStop, c.txStop);
}

const TxStopCase kTxStopCases[] = {
    {"Kept", "1,146.000000,off,0.000000,145.600000", 14'560'000, true, {}},
    {"OtherRaster", "1,146.000000,OFF,,146.00625", 14'600'625, true, {}},
    {"EmptyIsReceive", "1,146.000000,off,0.000000,", 14'600'000, true, {}},
    {"IgnoredWithAnOffset", "1,146.000000,+,0.600000,150.000000", 14'660'000, false, {}},
    {"IgnoredSimplex", "1,146.000000,,,150.000000", 14'600'000, false, {}},
    {"NotANumber", "1,146.000000,off,,x", 0, true, RefusedRow{2, Refusal::BadFrequency, "x"}},
    {"OffRaster", "1,146.000000,off,,146.001", 0, true,
     RefusedRow{2, Refusal::OffRaster, "146.001000"}},
    {"OutOfBand", "1,146.000000,off,,446.0", 0, true,
     RefusedRow{2, Refusal::OutOfBand, "446.000000 MHz; the band is 136-174 MHz"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, TxStop, testing::ValuesIn(kTxStopCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Import, ReadsRepeaterBooksThirteenColumnFormWithTrailingComma) {
    const std::string text =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "Mode,TStep,Comment,\r\n"
        "1,W1AW,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,FM,5.00,\"Newington, CT W1AW\",\r\n"
        "2,KB1XYZ,147.315000,+,0.600000,DTCS,88.5,88.5,073,NN,NFM,5.00,\"Hartford, "
        "\"\"N\"\"\",\r\n";
    // The header's trailing comma names an empty column, which is not listed as unknown, and the
    // quoted Comment fields with commas and doubled quotes do not split. With no Skip or Power
    // column, a channel is scanned and High. 147.315 + 0.600 gives 14'791'500, and "KB1XYZ" is cut
    // to five characters.
    const ChannelCsvImport list = readByLocation(text);
    EXPECT_TRUE(list.refused.empty());
    EXPECT_TRUE(list.unknownColumns.empty());
    ASSERT_EQ(list.channels.size(), 2u);
    EXPECT_EQ(list.channels[0].edit.transmit, 14'634'000);
    EXPECT_EQ(list.channels[0].edit.encode, ctcss("100.0"));
    EXPECT_EQ(list.channels[0].edit.name, "W1AW");
    EXPECT_TRUE(list.channels[0].edit.scanned);
    EXPECT_EQ(list.channels[0].edit.power, 2);
    EXPECT_EQ(list.channels[1].edit.transmit, 14'791'500);
    EXPECT_EQ(list.channels[1].edit.decode, dcs("D073N"));
    EXPECT_TRUE(list.channels[1].edit.narrow);
    EXPECT_EQ(list.channels[1].edit.name, "KB1XY");
}

TEST(Import, ToleratesBomTabsQuotedHeadersLfAndUnknownColumns) {
    const std::string text = "\xEF\xBB\xBF\r\n\"frequency\"\t\"Location\"\tBand\tNAME\tBand\n"
                             "\n"
                             "  145.00625\t12\t2m\tab.c/d\t2m\n";
    const ChannelCsvImport list = readByLocation(text);
    EXPECT_TRUE(list.isList);
    EXPECT_EQ(list.unknownColumns, std::vector<std::string>{"Band"});
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.channels[0].line, 4);
    EXPECT_EQ(list.channels[0].channel, 12);
    EXPECT_EQ(list.channels[0].edit.receive, 14'500'625);
    EXPECT_EQ(list.channels[0].edit.raster, Raster::Khz6_25);
    EXPECT_EQ(list.channels[0].edit.name, "ABCD"); // '.' and '/' are not name characters
}

// The form spreadsheets save in many countries: semicolons between fields, decimal commas.
TEST(Import, ReadsSemicolonListsWithDecimalCommas) {
    const ChannelCsvImport list =
        readByLocation("Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;Power\r\n"
                       "1;\"Rpt, A\";145,500;+;0,6;Tone;88,5;2,5W\r\n"
                       "2;B;146.52;;;;;Low\r\n");
    ASSERT_TRUE(list.isList);
    ASSERT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    ASSERT_EQ(list.channels.size(), 2u);
    // "145,500" reads as 145.5 MHz, and the offset "0,6" gives 146.1 MHz. "88,5" and "2,5W" are
    // read with decimal commas as well, 2.5 W being level 1.
    EXPECT_EQ(list.channels[0].edit.receive, 14'550'000);
    EXPECT_EQ(list.channels[0].edit.transmit, 14'610'000);
    EXPECT_EQ(list.channels[0].edit.encode, ctcss("88.5"));
    EXPECT_EQ(list.channels[0].edit.power, 1);
    EXPECT_EQ(list.channels[0].edit.name, "RPT A"); // a comma is no name character
    EXPECT_EQ(list.channels[1].edit.receive, 14'652'000);
    // The separator the header uses most wins: here commas, and a comma is no decimal point.
    const ChannelCsvImport commas = readByLocation("Location,Frequency,Name\n1,145,500,X\n");
    // "145,500" splits into two fields, so the row has four fields for three columns.
    ASSERT_EQ(commas.refused.size(), 1u);
    EXPECT_EQ(commas.refused[0].reason, Refusal::ExtraFields);
}

// A row may end with a separator of its own (a trailing comma): that is no extra field.
TEST(Import, ATrailingSeparatorIsNoExtraField) {
    const ChannelCsvImport list = readByLocation("Location,Frequency\n1,146.0,\n2,146.5,,\n");
    EXPECT_TRUE(list.refused.empty());
    EXPECT_EQ(list.channels.size(), 2u);
}

// How a field's text is taken: quotes, doubled quotes, blanks, line ends inside quotes (the
// rows after them keep their line numbers), CR line ends, a quote left open.
struct FieldCase {
    const char* label;
    const char* rows; // after the header line "Location,Frequency,Name"
    std::vector<std::pair<int, std::string>> channels; // line and Name as the file has it
};

class Fields : public testing::TestWithParam<FieldCase> {};

// fileName holds the Name as the file has it, before the radio's name rules change it.
TEST_P(Fields, TheNameIsTakenAsTheFileMeansIt) {
    const FieldCase& c = GetParam();
    const ChannelCsvImport list = readByLocation(std::string("Location,Frequency,Name\n") + c.rows);
    EXPECT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    std::vector<std::pair<int, std::string>> channels;
    for (const ImportedChannel& channel : list.channels)
        channels.emplace_back(channel.line, channel.fileName);
    EXPECT_EQ(channels, c.channels);
}

const FieldCase kFieldCases[] = {
    {"Plain", "1,145,a b\n2,145,c\n", {{2, "a b"}, {3, "c"}}},
    {"BlanksAroundTrimmed", "1,145,  a b \t\n2,145,c", {{2, "a b"}, {3, "c"}}},
    {"QuotedKeepsBlanksAndSeparators", "1,145,\" a, b \"\n", {{2, " a, b "}}},
    {"DoubledQuotes", "1,145,\"a\"\"b\"\"\"\n2,145,\"\"\"\"\n", {{2, "a\"b\""}, {3, "\""}}},
    {"QuoteInsideUnquotedText", "1,145,a\"b\"\n", {{2, "a\"b\""}}},
    {"BlanksBeforeTheQuote", "1,145,  \"x \"\n", {{2, "x "}}},
    {"TextAfterTheClosingQuoteDropped", "1,145,\"ab\"cd\n2,145,x", {{2, "ab"}, {3, "x"}}},
    {"BlankQuotedTextThenAQuote", "1,145,\"\" \"x\"\n", {{2, "x"}}},
    {"LineEndsInsideQuotes", "1,145,\"a\nb\r\nc\"\n2,145,d\n", {{2, "a\nb\r\nc"}, {5, "d"}}},
    {"CrLineEnds", "1,145,a\r2,145,b\r\n3,145,c\r", {{2, "a"}, {3, "b"}, {4, "c"}}},
    {"QuoteLeftOpen", "1,145,\"a,b\n2,145,c", {{2, "a,b\n2,145,c"}}},
};
INSTANTIATE_TEST_SUITE_P(Forms, Fields, testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A header of many unknown columns is read in linear time: 450,000 columns would take
// minutes if each were compared with the others.
TEST(Import, AHeaderOfManyUnknownColumnsIsReadInLinearTime) {
    std::string text = "Location,Frequency";
    // A check of each column against all the others would make about 10^11 comparisons here
    // (450,000 squared, halved). The data row has only two fields, fewer than the header's
    // columns, and is still read.
    constexpr int kColumnsCount = 450'000;
    for (int i = 0; i < kColumnsCount; ++i)
        text += ",c" + std::to_string(i);
    text += "\n1,146.0\n";
    const ChannelCsvImport list = readByLocation(text);
    EXPECT_EQ(list.unknownColumns.size(), std::size_t{kColumnsCount});
    EXPECT_EQ(list.channels.size(), 1u);
}

TEST(Import, ListsNumberedFromZeroAreRecognised) {
    // "0" and "00" both read as location zero. 129 lies outside the channels at the other end, and
    // an empty location is no number, so neither counts.
    EXPECT_TRUE(numbersLocationsFromZero(readByLocation("Location,Frequency\n0,146.0\n")));
    EXPECT_TRUE(numbersLocationsFromZero(readByLocation("Location,Frequency\n00,146.0\n")));
    EXPECT_FALSE(numbersLocationsFromZero(readByLocation("Location,Frequency\n129,146.0\n")));
    EXPECT_FALSE(numbersLocationsFromZero(readByLocation("Location,Frequency\n,146.0\n")));
}

// No name changes unseen: each one the radio cannot hold as written is listed, with the
// channel whose name it became. Letter case alone is no change.
TEST(Import, NamesThatChangeAreListed) {
    const ChannelCsvImport list = readByLocation("Location,Name,Frequency\n"
                                                 "1,\xE4\xB8\xAD\xE7\xBB\xA7,146.0\n"
                                                 "2,Z\xC3\xBCrich,146.0\n"
                                                 "3,CADY11,146.0\n"
                                                 "4,CADY12,146.0\n"
                                                 "5,home,146.0\n");
    EXPECT_EQ(
        changedNames(list),
        (std::vector<std::string>{"Line 2: \"\xE4\xB8\xAD\xE7\xBB\xA7\" -> \"\"",
                                  "Line 3: \"Z\xC3\xBCrich\" -> \"ZRICH\"",
                                  "Line 4: \"CADY11\" -> \"CADY1\", the same name as channel 4",
                                  "Line 5: \"CADY12\" -> \"CADY1\", the same name as channel 3"}));
}

// Many names that become one: each line names one change, and the other channels of that
// name are named once, on the first such line.
TEST(Import, NamesSharedByManyChannelsAreListedOneShortLineEach) {
    std::string text = "Location,Name,Frequency\n1,TAC-1,146.0\n";
    // TAC-10 to TAC-19 go to channels 2-4 (n - 8) and 7-13 (n - 6), leaving 5 and 6 free so the
    // report must write ranges. Each name is cut to "TAC-1", which is channel 1's name.
    for (int n = 10; n <= 19; ++n)
        text += std::to_string(n < 13 ? n - 8 : n - 6) + ",TAC-" + std::to_string(n) + ",146.0\n";
    // Channels that follow one another are joined into ranges, here 3-4 and 7-13, and channel 2 is
    // left out because it is the line's own.
    std::vector<std::string> expected{
        "Line 3: \"TAC-10\" -> \"TAC-1\", the same name as channels 1, 3-4, 7-13"};
    for (int n = 11; n <= 19; ++n)
        expected.push_back("Line " + std::to_string(n - 7) + ": \"TAC-" + std::to_string(n) +
                           "\" -> \"TAC-1\", the same name as channel 1");
    EXPECT_EQ(changedNames(readByLocation(text)), expected);
}

TEST(Import, WithoutAFrequencyColumnReadsNothing) {
    // Without a Frequency column the text is no list at all, and nothing is refused; an empty text
    // is no list either.
    const ChannelCsvImport list = readByLocation("Location,Name\n1,X\n");
    EXPECT_FALSE(list.isList);
    EXPECT_TRUE(list.channels.empty());
    EXPECT_TRUE(list.refused.empty());
    EXPECT_FALSE(readByLocation("").isList);
}

// In file order a refused row takes no channel: the rows stored fill the channels from the
// chosen one on, and only rows the radio could hold are left over past 128.
TEST(Import, FileOrderStoresRowsInTheFreeChannelsAndRefusesOnlyRowsPast128) {
    const std::string text = "Location,Frequency,Name\n"
                             "1,146.000000,A\n"
                             "999,bad,B\n"
                             "1,146.100000,C\n"
                             "1,146.200000,D\n"
                             "1,146.300000,E\n"
                             "1,446.000000,F\n";
    const ChannelCsvImport list = readChannelCsv(text, k136to174, Placement::FileOrder, 126);
    std::vector<std::pair<int, std::string>> stored;
    for (const ImportedChannel& c : list.channels)
        stored.emplace_back(c.channel, c.fileName);
    EXPECT_EQ(stored,
              (std::vector<std::pair<int, std::string>>{{126, "A"}, {127, "C"}, {128, "D"}}));
    EXPECT_EQ(list.refused, (std::vector<RefusedRow>{{3, Refusal::BadFrequency, "bad"},
                                                     {6, Refusal::NoChannelLeft, "E"},
                                                     {7, Refusal::OutOfBand,
                                                      "446.000000 MHz; the band is 136-174 MHz"}}));
}

// A real list of 137 rows for both bands, read into a VHF radio from channel 1: its 62 VHF
// rows take channels 1-62, whatever lies between them.
TEST(Import, FileOrderLeavesNoGapsForRowsOfAnotherBand) {
    std::string text = "Location,Frequency\n";
    // Rows 44-118 are the 75 UHF rows; rows 1-43 and 119-137 give the 62 VHF ones.
    for (int row = 1; row <= 137; ++row)
        text += std::to_string(row) + (row > 43 && row <= 118 ? ",446.000000\n" : ",146.000000\n");
    const ChannelCsvImport list = readChannelCsv(text, k136to174, Placement::FileOrder, 1);
    ASSERT_EQ(list.channels.size(), 62u);
    // The VHF rows take channels 1-62 in a row, and the UHF rows take none.
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(list.channels[static_cast<std::size_t>(i)].channel, i + 1);
    ASSERT_EQ(list.refused.size(), 75u);
    for (const RefusedRow& row : list.refused)
        EXPECT_EQ(row.reason, Refusal::OutOfBand) << row.line;
}

TEST(Import, OneReadingPlacesTheRowsEachWayAsSeparateReadingsDo) {
    // rows a way refuses for their place but another stores, a value no way can store, a
    // location taken, an extra field, and more rows than channels
    std::string text = "Name,Location,Frequency\n"
                       "A,0,146.000000\n"
                       "B,2,bad\n"
                       "C,2,146.100000\n"
                       "D,2,146.200000\n"
                       "E,3,146.300000,5\n"
                       "F,x,146.400000\n";
    for (int row = 0; row < 130; ++row)
        text += "G," + std::to_string(row % 5 + 1) + ",147.000000\n";
    // The first and last ways are the same, so a way asked for twice gets a result of its own each
    // time.
    const Placing ways[] = {{Placement::ByLocation, 1},
                            {Placement::FileOrder, 1},
                            {Placement::FileOrder, 127},
                            {Placement::ByLocation, 1}};
    // The text is read once for all the ways; each result must equal a separate readChannelCsv
    // with that way.
    const std::vector<ChannelCsvImport> lists = readChannelCsvEachWay(text, k136to174, ways);
    ASSERT_EQ(lists.size(), std::size(ways));
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        const ChannelCsvImport alone =
            readChannelCsv(text, k136to174, ways[i].placement, ways[i].firstChannel);
        EXPECT_TRUE(lists[i].isList);
        EXPECT_EQ(lists[i].channels, alone.channels);
        EXPECT_EQ(lists[i].refused, alone.refused);
        EXPECT_EQ(lists[i].unknownColumns, alone.unknownColumns);
    }
    // A's location 0 is refused by location, but in file order it takes the first channel.
    EXPECT_EQ(lists[1].channels.front().channel, 1); // A, refused by its location 0
    // A is refused for location 0 and B for its frequency, so C is the first row stored by
    // location.
    EXPECT_EQ(lists[0].channels.front().fileName, "C");
    // A text with no Frequency column gives no channels for any way.
    EXPECT_TRUE(readChannelCsvEachWay("Name\nA\n", k136to174, ways).front().channels.empty());
}

TEST(Import, TheHeaderAloneTellsWhetherTheTextIsAList) {
    // The first line that is not blank decides. A byte-order mark, empty lines or a line of blanks
    // may come before it. The separator may be a comma, a semicolon or a tab, and names may be
    // quoted or in lower case. A header without a line end still counts.
    for (const char* text : {"Location,Frequency\n", "\xEF\xBB\xBF\r\n\n \nfrequency;Name\n1;x\n",
                             "\"Frequency\"\tName"}) {
        EXPECT_TRUE(hasChannelCsvHeader(text)) << text;
        EXPECT_TRUE(readByLocation(text).isList) << text;
    }
    // A Frequency header after a line that is no header does not count, and neither does a header
    // without Frequency.
    for (const char* text : {"", "\n\n", "Location,Name\n1,146.0\n", "1,146.0\nFrequency\n"}) {
        EXPECT_FALSE(hasChannelCsvHeader(text)) << text;
        EXPECT_FALSE(readByLocation(text).isList) << text;
    }
}

// ---- encodings ----

// The bytes of a UTF-16 text, with the byte-order mark first.
std::string utf16(std::u16string_view text, bool bigEndian) {
    // Each UTF-16 code unit becomes two bytes in the chosen order. A character outside the BMP
    // arrives as a surrogate pair.
    std::string bytes;
    for (const char16_t unit : std::u16string(1, u'\uFEFF') + std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// What spreadsheets on Windows save as "Unicode text": UTF-16 with its byte-order mark, tabs
// between the fields. It reads as the same list in UTF-8 does, characters outside the BMP too.
TEST(Encodings, Utf16ListsWithTheirByteOrderMarkReadAsUtf8Ones) {
    // The two texts hold the same characters, among them a Comment character outside the BMP that
    // UTF-16 stores as a surrogate pair.
    const std::string utf8 = "Location\tName\tFrequency\tComment\r\n"
                             "1\tZ\xC3\xBCrich\t146.520000\t\xF0\x9F\x98\x80\r\n"
                             "2\tb\xC3\xA9\t147.000000\t\r\n";
    const std::u16string text = u"Location\tName\tFrequency\tComment\r\n"
                                u"1\tZ\u00FCrich\t146.520000\t\U0001F600\r\n"
                                u"2\tb\u00E9\t147.000000\t\r\n";
    const ChannelCsvImport expected = readByLocation(utf8);
    ASSERT_EQ(expected.channels.size(), 2u);
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = utf16(text, bigEndian);
        EXPECT_TRUE(hasChannelCsvHeader(bytes)) << bigEndian;
        const ChannelCsvImport list = readByLocation(bytes);
        EXPECT_EQ(list.channels, expected.channels) << bigEndian;
        EXPECT_TRUE(list.refused.empty()) << bigEndian;
        EXPECT_FALSE(hasUnknownEncoding(bytes)) << bigEndian;
    }
    // A UTF-8 byte-order mark gives the same channels as none.
    EXPECT_EQ(readByLocation("\xEF\xBB\xBF" + utf8).channels, expected.channels);
}

// Without its mark UTF-16 is no list, and the NUL bytes tell what the trouble is.
TEST(Encodings, Utf16WithoutItsMarkIsAnUnknownEncoding) {
    // substr(2) drops the two-byte mark. The NUL high bytes of the ASCII characters are what make
    // hasUnknownEncoding true; plain ASCII text has no NULs and is not flagged.
    const std::string bytes = utf16(u"Location,Frequency\r\n1,146.0\r\n", false).substr(2);
    EXPECT_FALSE(hasChannelCsvHeader(bytes));
    EXPECT_FALSE(readByLocation(bytes).isList);
    EXPECT_TRUE(hasUnknownEncoding(bytes));
    EXPECT_FALSE(hasUnknownEncoding("Freq,Name\n146.0,A\n"));
    // A lone surrogate spoils one character, not the list.
    std::string spoilt = utf16(u"Location,Frequency,Name\n1,146.0,A", false);
    // Adds the unit 0xD800, a high surrogate with no low one after it, then a newline. The name
    // "A" gets U+FFFD, whose UTF-8 form is EF BF BD, in its place.
    spoilt += std::string("\x00\xD8\n\x00", 4);
    const ChannelCsvImport list = readByLocation(spoilt);
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.channels[0].fileName, "A\xEF\xBF\xBD");
}

// ---- messages stay short ----

TEST(Messages, LongValuesAreCutAndUnknownColumnsCounted) {
    // The refusal text is compared in English.
    setLanguage(Language::English);
    const std::string huge(1'000'000, '9');
    // The frequency has over a million digits; the report keeps its first 40 characters and
    // appends the mark of the cut.
    const ChannelCsvImport list = readByLocation("Location,Frequency\n1,1" + huge + "\n");
    ASSERT_EQ(list.refused.size(), 1u);
    EXPECT_EQ(refusedRowText(list.refused[0]),
              "Line 2: frequency is not a number (1" + std::string(39, '9') + "\xE2\x80\xA6)");
    // counted in characters: a cut never splits one
    std::string chinese;
    for (int i = 0; i < 50; ++i)
        chinese += "\xE4\xB8\xAD";
    // Fifty three-byte characters are cut after 40 characters, which is 120 bytes. Exactly 40
    // characters are not cut, and an empty value stays empty.
    EXPECT_EQ(shownValue(chinese), chinese.substr(0, 40 * 3) + "\xE2\x80\xA6");
    EXPECT_EQ(shownValue(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(shownValue(""), "");

    std::vector<std::string> columns;
    for (int i = 0; i < 100'000; ++i)
        columns.push_back("c" + std::to_string(i));
    // The first five names are shown and the rest counted: 100,000 - 5 = 99,995.
    EXPECT_EQ(unknownColumnsText(columns), "c0, c1, c2, c3, c4 and 99995 more");
    columns.resize(5);
    columns[1] = std::string(100, 'n');
    // Each name is cut as a value is, 100 characters to 40 plus the mark. Five names need no "and
    // ... more".
    EXPECT_EQ(unknownColumnsText(columns),
              "c0, " + std::string(40, 'n') + "\xE2\x80\xA6, c2, c3, c4");
}

// ---- pasted text ----

// The clipboard's text: a list with a header, or rows without one in the columns Copy writes
// (a spreadsheet gives them back so when the header row was not selected).
struct PasteCase {
    const char* label;
    std::string text;
    std::vector<std::pair<int, Frequency>> channels; // channel and receive frequency stored
    std::size_t refused;
};

class Pasted : public testing::TestWithParam<PasteCase> {};

TEST_P(Pasted, TextIsReadAsAListOrNotAtAll) {
    const PasteCase& c = GetParam();
    // Pasted rows fill channels from 20 on in their order, not at their locations 7 and 9.
    const ChannelCsvImport list = readPastedChannels(c.text, k136to174, 20);
    // isPastableChannelText must tell, without reading the rows, what readPastedChannels decides
    // about isList.
    EXPECT_EQ(isPastableChannelText(c.text), list.isList);
    std::vector<std::pair<int, Frequency>> channels;
    for (const ImportedChannel& channel : list.channels)
        channels.emplace_back(channel.channel, channel.edit.receive);
    EXPECT_EQ(channels, c.channels);
    EXPECT_EQ(list.refused.size(), c.refused);
    // In these cases a list is read exactly when a row was stored or refused.
    EXPECT_EQ(list.isList, !c.channels.empty() || c.refused > 0);
}

// Joins channelRow's fields with tabs and ends with CRLF, as Copy's rows look. Dropping the last
// field, TxStopFreq, gives the rows of an older copy.
std::string copiedRow(int channel, Frequency receive, bool withTxStopColumn = true) {
    std::vector<std::string> fields = channelRow(channel, simplexChannel(receive));
    if (!withTxStopColumn)
        fields.pop_back();
    std::string line;
    for (const std::string& f : fields)
        line += (line.empty() ? "" : "\t") + f;
    return line + "\r\n";
}

// Rows without a header must start with a channel number and have the frequency third, in
// channelRow's order. The 446 MHz row is refused for its band but still counts toward the list.
// "Freq" is no header name the reader knows, so that text is neither a headed list nor such rows.
const PasteCase kPasteCases[] = {
    {"WithHeader",
     "Location\tFrequency\n7\t146.0\n9\t147.0\n",
     {{20, 14'600'000}, {21, 14'700'000}},
     0},
    {"CopiedRowsWithoutHeader",
     copiedRow(7, 14'600'000) + copiedRow(9, 14'700'000) + copiedRow(3, 44'600'000),
     {{20, 14'600'000}, {21, 14'700'000}},
     1},
    {"RowsOfAnOlderCopy", copiedRow(7, 14'652'000, false), {{20, 14'652'000}}, 0},
    {"CommaSeparatedRows", "4,A,146.5\n", {{20, 14'650'000}}, 0},
    {"TheGridsColumns", "146.52000\t146.52000\tNone\tNone\tHigh\tYes\n", {}, 0},
    {"AHeaderThatSaysFreq", "Freq\tName\n146.52\tA\n", {}, 0},
    {"NoChannelNumberFirst", "A\tB\t146.5\n", {}, 0},
    {"NoFrequencyThird", "4\tA\tB\n", {}, 0},
    {"Words", "just some words", {}, 0},
    {"Empty", "", {}, 0},
};
INSTANTIATE_TEST_SUITE_P(Forms, Pasted, testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A file is read with its header only: rows without one are no list there.
TEST(Pasted, FilesNeedTheirHeader) {
    // The same rows that paste as a list are no list when read as a file.
    EXPECT_FALSE(readByLocation(copiedRow(7, 14'600'000)).isList);
    EXPECT_FALSE(hasChannelCsvHeader(copiedRow(7, 14'600'000)));
}

// ---- refusals ----

struct RefusalCase {
    const char* label;
    const char* row; // Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,
                     // DtcsPolarity,RxDtcsCode,CrossMode,Mode,Power
    Refusal reason;
    // The value the refusal quotes, as written or as the reader formats it.
    const char* value;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, TheRowIsListedWithItsLineAndReasonAndNothingIsStored) {
    const RefusalCase& c = GetParam();
    const std::string text = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                             "DtcsPolarity,RxDtcsCode,CrossMode,Mode,Power\r\n"
                             "5,146.000000,,,,,,,,,,,\r\n" +
                             std::string(c.row) + "\r\n";
    const ChannelCsvImport list = readByLocation(text);
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.refused, (std::vector<RefusedRow>{{3, c.reason, c.value}}));
}

// 174.000000 is refused, so the band's upper edge is excluded. A transmit frequency is quoted as
// computed: 173 + 1 gives 174.000000. 146000000 is read as MHz. Values too fine for the raster are
// quoted as written, while computed ones get six decimals. A DCS code must be one the radio has,
// and 089 is not octal. Each polarity letter must be N or R. "->" has no side at all.
const RefusalCase kRefusalCases[] = {
    {"LocationZero", "0,146.000000,,,,,,,,,,,", Refusal::BadLocation, "0"},
    {"Location129", "129,146.000000,,,,,,,,,,,", Refusal::BadLocation, "129"},
    {"LocationText", "x1,146.000000,,,,,,,,,,,", Refusal::BadLocation, "x1"},
    {"LocationTaken", "5,146.100000,,,,,,,,,,,", Refusal::LocationTaken, "5"},
    {"FrequencyText", "6,146.0.0,,,,,,,,,,,", Refusal::BadFrequency, "146.0.0"},
    {"FrequencyEmpty", "6,,,,,,,,,,,,", Refusal::BadFrequency, ""},
    {"OffsetText", "6,146.000000,+,abc,,,,,,,,,", Refusal::BadFrequency, "abc"},
    {"BelowBand", "6,135.995000,,,,,,,,,,,", Refusal::OutOfBand,
     "135.995000 MHz; the band is 136-174 MHz"},
    {"UpperEdge", "6,174.000000,,,,,,,,,,,", Refusal::OutOfBand,
     "174.000000 MHz; the band is 136-174 MHz"},
    {"TransmitAboveBand", "6,173.000000,+,1.000000,,,,,,,,,", Refusal::OutOfBand,
     "174.000000 MHz; the band is 136-174 MHz"},
    {"SplitOutsideBand", "6,146.000000,split,446.000000,,,,,,,,,", Refusal::OutOfBand,
     "446.000000 MHz; the band is 136-174 MHz"},
    // A frequency in Hz: the message names the band in MHz.
    {"Hertz", "6,146000000,,,,,,,,,,,", Refusal::OutOfBand,
     "146000000.000000 MHz; the band is 136-174 MHz"},
    // One field more than the header: 146,5 MHz written with a decimal comma.
    {"ExtraField", "6,146,,,,,,,,,,,,5", Refusal::ExtraFields, "5"},
    {"OffRaster", "6,146.001000,,,,,,,,,,,", Refusal::OffRaster, "146.001000"},
    {"FinerThan10Hz", "6,146.0000001,,,,,,,,,,,", Refusal::OffRaster, "146.0000001"},
    {"TransmitOffRaster", "6,146.000000,+,0.001000,,,,,,,,,", Refusal::OffRaster, "146.001000"},
    {"Duplex", "6,146.000000,x,,,,,,,,,,", Refusal::BadDuplex, "x"},
    {"ToneMode", "6,146.000000,,,DCS,,,,,,,,", Refusal::BadToneMode, "DCS"},
    {"CrossMode", "6,146.000000,,,Cross,,,,,,DTCS->DCS,,", Refusal::BadCrossMode, "DTCS->DCS"},
    {"CrossNoneToNone", "6,146.000000,,,Cross,,,,,,->,,", Refusal::BadCrossMode, "->"},
    {"Ctcss", "6,146.000000,,,Tone,69.4,,,,,,,", Refusal::ToneNotAvailable, "69.4"},
    {"CtcssReceive", "6,146.000000,,,Cross,88.5,1500.0,,,,Tone->Tone,,", Refusal::ToneNotAvailable,
     "1500.0"},
    {"DcsCode", "6,146.000000,,,DTCS,,,020,NN,,,,", Refusal::CodeNotAvailable, "020"},
    {"DcsNotOctal", "6,146.000000,,,Cross,,,,NN,089,->DTCS,,", Refusal::CodeNotAvailable, "089"},
    {"Polarity", "6,146.000000,,,DTCS,,,023,NI,,,,", Refusal::BadPolarity, "NI"},
    {"ModeAm", "6,146.000000,,,,,,,,,,AM,", Refusal::BadMode, "AM"},
    {"ModeDv", "6,146.000000,,,,,,,,,,DV,", Refusal::BadMode, "DV"},
    {"Power", "6,146.000000,,,,,,,,,,,strong", Refusal::BadPower, "strong"},
};
INSTANTIATE_TEST_SUITE_P(EveryReason, Refusals, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Refusals, StoringTheOtherRowsLeavesChannelsTheFileDoesNotNameAsTheyWere) {
    // Channels 3 and 4 are in use as KEEP. The file names channel 1, which is stored, and channel
    // 4, whose row is refused for its band.
    MemoryImage image = defaultImage();
    ChannelEdit kept = simplexChannel(15'000'000);
    kept.name = "KEEP";
    storeChannelEdit(image, 3, kept);
    storeChannelEdit(image, 4, kept);
    const MemoryImage before = image;

    const ChannelCsvImport list = readByLocation("Location,Frequency,Name\n"
                                                 "1,146.000000,ONE\n"
                                                 "4,446.000000,FOUR\n");
    ASSERT_EQ(list.refused.size(), 1u);
    // Only list.channels is written, so the refused row changes nothing.
    storeImportedChannels(image, list);

    EXPECT_EQ(loadChannelEdit(image, 1).receive, 14'600'000);
    EXPECT_EQ(readChannelName(image, 1), "ONE");
    // Checks every channel but 1, including 3, which the file does not name, and 4, whose row was
    // refused.
    for (int channel = 2; channel <= kChannelCount; ++channel)
        EXPECT_EQ(loadChannelEdit(image, channel), loadChannelEdit(before, channel)) << channel;
    // Block 4 is compared byte for byte, beyond what the edit and the name read.
    EXPECT_EQ(image.readBlock(4), before.readBlock(4));
    EXPECT_EQ(readChannelName(image, 4), "KEEP");
}

TEST(Refusals, TheReportLineNamesLineReasonAndValue) {
    setLanguage(Language::English);
    EXPECT_EQ(refusedRowText({7, Refusal::ToneNotAvailable, "69.4"}),
              "Line 7: CTCSS tone the radio does not have (69.4)");
    EXPECT_EQ(refusedRowText({12, Refusal::NoChannelLeft, ""}),
              "Line 12: no channel left after 128");
    EXPECT_EQ(refusedRowText({3, Refusal::ExtraFields, ""}),
              "Line 3: more fields than the header has columns (a decimal comma?)");
    // Casts each integer from 0 to ExtraFields's value back to a Refusal and requires a Chinese
    // text for each.
    for (int r = 0; r <= static_cast<int>(Refusal::ExtraFields); ++r)
        EXPECT_FALSE(findText(Language::Chinese, refusalText(static_cast<Refusal>(r))).empty())
            << r;
}

// ---- round trip ----

TEST(RoundTrip, ExportThenImportIntoADefaultImageGivesTheSameChannels) {
    // The 14 tone cases go to channels 9, 18 and on up to 126. Each is at 136.000 + n × 0.375 MHz.
    // Power, bandwidth and scanning vary with n.
    MemoryImage source = defaultImage();
    int channel = 1;
    for (const ToneCase& c : kToneCases) { // every tone combination, spread over the band
        ChannelEdit edit = simplexChannel(13'600'000 + channel * 37'500);
        edit.encode = c.encode;
        edit.decode = c.decode;
        edit.power = channel % 3;
        edit.narrow = channel % 2 == 0;
        edit.scanned = channel % 4 != 0;
        edit.name = channel % 5 == 0 ? "" : "CH" + std::to_string(channel) + "  ";
        // Names are padded or cut to five characters: "CH1  " stays as it is, and "CH10  " becomes
        // "CH10 ". Every fifth name is empty.
        edit.name.resize(edit.name.empty() ? 0 : 5, ' ');
        storeChannelEdit(source, channel * 9, edit);
        ++channel;
    }
    // Channel 2 is on the 6.25 kHz raster with a +0.6 MHz offset. Its name uses punctuation the
    // radio holds.
    ChannelEdit plus = simplexChannel(14'500'625);
    plus.transmit = 14'560'625;
    plus.name = " *+-["; // a leading blank survives the reader's trimming
    storeChannelEdit(source, 2, plus);
    // Receive 173.995 near the band's top and transmit 136.0 at its bottom edge, far apart.
    ChannelEdit minus = simplexChannel(17'399'500);
    minus.transmit = 13'600'000;
    minus.name = "]^_`Z";
    storeChannelEdit(source, 128, minus);
    ChannelEdit stopped = simplexChannel(16'255'000);
    stopped.transmit = 15'000'625; // kept while TX stop is set, on the other raster
    stopped.raster = Raster::Khz6_25;
    stopped.txStop = true;
    stopped.name = "\\ A  ";
    storeChannelEdit(source, 127, stopped);

    const ChannelCsvImport list = readByLocation(exportChannelsCsv(source));
    ASSERT_TRUE(list.refused.empty()) << refusedRowText(list.refused.front());
    MemoryImage target = defaultImage();
    storeImportedChannels(target, list);

    for (int n = 1; n <= kChannelCount; ++n) {
        // Comparing the whole edit covers frequencies, tones, power, bandwidth, scanning and TX
        // stop.
        EXPECT_EQ(loadChannelEdit(target, n), loadChannelEdit(source, n)) << n;
        // names are written without the blanks the dialog pads them with
        std::string name = readChannelName(source, n);
        // For an all-blank or empty name, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_EQ(readChannelName(target, n), name) << n;
        EXPECT_EQ(isChannelEmpty(target, n), isChannelEmpty(source, n)) << n;
        EXPECT_EQ(isChannelScanned(target, n), isChannelScanned(source, n)) << n;
    }
}

} // namespace
} // namespace orvel::csv
