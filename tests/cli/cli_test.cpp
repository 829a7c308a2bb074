// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built orvel-cli and checks its output files, streams and exit statuses.

#include "cli_runner.h"
#include "csv/channel_csv.h"
#include "datafile/container.h"
#include "image/band.h"
#include "image/channel_cells.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "image/tone_list.h"
#include "memory_files.h"
#include "settings/embedded_message.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel {
namespace {

using testing_support::CliRunOptions;
using testing_support::runCli;
using Result = testing_support::CliResult;

// Builds the label that SCOPED_TRACE and failure messages show: the tool name and its arguments
// joined by single spaces. Arguments with spaces in them are not quoted, so the label is for
// reading and cannot be pasted back into a shell.
std::string describe(const QStringList& args) {
    return "orvel-cli " + args.join(u' ').toStdString();
}

using orvel::test_files::createFile;
using orvel::test_files::fileContents;
using testing_support::decodeDataFile;
using testing_support::toQByteArray;

// The image of a new radio of the band, as the window creates it.
MemoryImage newImage(int bandIndex) {
    // The variant byte follows the band index: index 0 gives the VHF variant and any other index
    // the UHF one. For example, newImage(2) stores kVariantUhf and band index byte 2, and then
    // builds the default image for the 400-470 MHz limits of index 2.
    MemoryImage image;
    image.write(ident::kModelVariant, bandIndex == 0 ? ident::kVariantVhf : ident::kVariantUhf);
    image.write(ident::kBandIndex, static_cast<Byte>(bandIndex));
    // The limits come from the same index as the band index byte just written, so the edges, the
    // index and the variant in the image agree.
    buildDefaultImage(image, bandLimitsFromIndex(bandIndex));
    return image;
}

// Writes all kEmbeddedMessageLength bytes. Positions past the end of the given text get 0xFF, so a
// short message leaves nothing of a longer one behind, and a longer text is cut off. The bytes are
// copied as they are: "\xC9" is one byte here, not a UTF-8 sequence.
void writeMessage(MemoryImage& image, std::string_view bytes) {
    for (int i = 0; i < kEmbeddedMessageLength; ++i)
        image.write(kEmbeddedMessage + i, i < int(bytes.size()) ? Byte(bytes[i]) : Byte{0xFF});
}

// Makes every write beyond limit bytes of a file fail, as a full disk would.
std::function<void()> fileSizeLimit(rlim_t limit) {
    // Runs in the child process before the tool starts, through childSetup. SIGXFSZ is ignored
    // because its default action ends the process; ignored, a write past the limit fails with an
    // error that the tool can report. The current limits are read first so that only the soft
    // limit is lowered, to limit bytes, and the hard limit stays as it was.
    return [limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    };
}

// The fixture that the tests below share. MemoryFilesTest supplies dir_, a temporary folder, and
// path(), which names a file in it.
class CliTest : public testing_support::MemoryFilesTest {
  protected:
    // Lists every name in the temporary folder, hidden and system entries included, so that any
    // leftover file such as a save's temporary file makes an exact comparison fail. QDir sorts by
    // name by default, which is why the expected lists are written in alphabetical order.
    QStringList entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

// Each way of choosing the band must give a decodable data file with the right identity, every
// channel empty, and exactly the bytes that saving that image writes.
TEST_F(CliTest, NewWritesTheDefaultImageOfTheBand) {
    // One `new` invocation: its extra options, the expected variant byte, band index byte and band
    // limits.
    struct Case {
        QStringList options;
        Byte variant;
        int bandIndex;
        BandLimits limits;
    };
    // Without options band 0 is used (134-176). Band 0 gives variant '1' and bands 1 to 4 give
    // '2'. --edges replaces the limits but keeps the band index: "--band 3 --edges=405-455" still
    // stores index 3. Both "--band N" and "--band=N" are accepted.
    const Case cases[] = {
        {{}, '1', 0, {134, 176}},
        {{"--band", "0"}, '1', 0, {134, 176}},
        {{"--band", "1"}, '2', 1, {350, 390}},
        {{"--band", "2"}, '2', 2, {400, 470}},
        {{"--band", "3"}, '2', 3, {400, 480}},
        {{"--band=4"}, '2', 4, {430, 520}},
        {{"--edges", "136-174"}, '1', 0, {136, 174}},
        {{"--band", "3", "--edges=405-455"}, '2', 3, {405, 455}},
        {{"--band", "4", "--edges", "350-520"}, '2', 4, {350, 520}},
        {{"--edges", "134-176"}, '1', 0, {134, 176}},
    };
    // Counts the cases so that each one writes to a file of its own.
    int n = 0;
    for (const Case& c : cases) {
        // n is incremented here, so it is already 1 when the output option is chosen for the first
        // case. Odd n uses "-o", so the cases alternate "-o", "--output", "-o" and so on.
        const QString out = path(QStringLiteral("new%1.dat").arg(n++));
        // Both spellings of the output option.
        const QStringList args =
            QStringList{"new"} + c.options + QStringList{n % 2 ? "-o" : "--output", out};
        SCOPED_TRACE(describe(args));

        // A successful `new` prints nothing on either stream and exits 0.
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");

        // ASSERT stops only this loop pass when the file does not decode, so the checks below
        // never read an empty result.
        const auto file = decodeDataFile(out);
        ASSERT_TRUE(file) << "the written file does not decode";
        EXPECT_EQ(file->bandLimits, c.limits);
        EXPECT_EQ(file->image.read(ident::kModelVariant), c.variant);
        EXPECT_EQ(file->image.read(ident::kBandIndex), c.bandIndex);
        // The model name must be in the image byte for byte, at ident::kModelName onward.
        for (std::size_t i = 0; i < ident::kModelNameBytes.size(); ++i)
            EXPECT_EQ(file->image.read(ident::kModelName + Address(i)), ident::kModelNameBytes[i]);
        // A new image has no channel in use, from 1 through kChannelCount.
        for (int channel = 1; channel <= kChannelCount; ++channel)
            EXPECT_TRUE(isChannelEmpty(file->image, channel)) << "channel " << channel;
        // Byte for byte what saving that image writes.
        EXPECT_EQ(fileContents(out), toQByteArray(writeDataFile(file->image)));
    }
}

TEST_F(CliTest, InfoShowsIdentityBandChannelCountAndMessage) {
    // A band 2 (400-470 MHz) image with three channels in use, at 435.5 MHz, so the expected
    // "Channels in use" count is 3.
    MemoryImage radio = newImage(2);
    for (const int channel : {1, 7, 128})
        commitChannelRx(radio, bandLimitsFromIndex(2), channel, "435.5");
    // The info output shows this 0xC9 byte as U+00C9. Each message byte becomes the character of
    // the same value.
    writeMessage(radio, "HI CAF\xC9");

    // Only the band edges are programmed: the identity is repaired as the window repairs it
    // when it opens the file, the rest is shown as the bytes are.
    MemoryImage blank;
    // Every byte except the band edges keeps MemoryImage's default contents. The expected text
    // shows the repaired identity (variant 2, band index 0) and the edges 136-174 read from the
    // image.
    writeBandEdges(blank, {136, 174});

    // Control characters reach no terminal: C0, DEL and C1 (0x81 is U+0081) are escaped.
    MemoryImage controls = newImage(0);
    // ESC, BEL, DEL, 0x81 and 0x9D are expected as \xNN escapes. 0xA0 is not a control character
    // and is printed as U+00A0. Without the escapes, the ESC [2J sequence would clear the screen
    // of a terminal showing the output.
    writeMessage(controls, "A\x1B[2J\x07\x7F\x81\x9D\xA0Z");

    // A data file name, the image saved under it, and the exact standard output that info must
    // print for it.
    struct Case {
        const char* name;
        MemoryImage image;
        std::string expected;
    };
    const Case cases[] = {
        {"radio.dat", radio,
         "Model: OR VEL (variant 2)\n"
         "Band index: 2\n"
         "Band: 400-470 MHz\n"
         "Channels in use: 3\n"
         "Embedded message: HI CAF\u00C9\n"},
        {"blank.dat", blank,
         "Model: OR VEL (variant 2)\n"
         "Band index: 0\n"
         "Band: 136-174 MHz\n"
         "Channels in use: 0\n"
         "Embedded message: \n"},
        {"controls.dat", controls,
         "Model: OR VEL (variant 1)\n"
         "Band index: 0\n"
         "Band: 134-176 MHz\n"
         "Channels in use: 0\n"
         "Embedded message: A\\x1B[2J\\x07\\x7F\\x81\\x9D\u00A0Z\n"},
    };
    // Each image is saved with writeDataFile, the same writer the tool uses, so a failure points
    // at info and not at the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createFile(path(c.name), toQByteArray(writeDataFile(c.image)));
        const Result result = runCli({"info", path(c.name)});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);
    }
}

// The channel listing is tab-separated. It has one row per channel in use, in channel order, and
// the header is printed even when no channel is in use.
TEST_F(CliTest, ChannelsListsEveryChannelInUseWithItsGridTexts) {
    const BandLimits band = bandLimitsFromIndex(0);
    MemoryImage image = newImage(0);
    // Channel 3 receives at 145.125 and transmits at 145.725. The name "rpt1" is listed as "RPT1",
    // in capitals.
    commitChannelRx(image, band, 3, "145.125");
    commitChannelTx(image, band, 3, "145.725");
    writeChannelName(image, 3, "rpt1");
    commitChannelRx(image, band, 10, "146.52");
    // The first CTCSS tone is listed as 67.0 in the Encode column. Decode is left unset and is
    // listed as None.
    commitChannelTone(image, 10, ToneSlot::Encode, tone::kFirstCtcss);
    // Power 0 is listed as Low. Channels whose power is not set are listed as High.
    commitChannelPower(image, 10, 0);
    commitChannelScan(image, 10, true);
    // A tab inside a name would add a column, so the listing prints it as the escape \x09.
    writeChannelName(image, 10, "A\tB");
    // 134 is the lower edge of band 0 (134-176) and is accepted. With no TX set, TX is listed
    // equal to RX, as it is for channel 10.
    commitChannelRx(image, band, 128, "134");
    createFile(path("in.dat"), toQByteArray(writeDataFile(image)));
    // A second file with no channel in use, for the header-only case.
    createFile(path("none.dat"), toQByteArray(writeDataFile(newImage(0))));

    const Result result = runCli({"channels", path("in.dat")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Frequencies are listed with five decimals, e.g. 145.125 becomes 145.12500. Channel 128 ends
    // in an empty Name field.
    EXPECT_EQ(result.out, "CH\tRX\tTX\tDecode\tEncode\tPower\tScan\tName\n"
                          "3\t145.12500\t145.72500\tNone\tNone\tHigh\tno\tRPT1\n"
                          "10\t146.52000\t146.52000\tNone\t67.0\tLow\tyes\tA\\x09B\n"
                          "128\t134.00000\t134.00000\tNone\tNone\tHigh\tno\t\n");

    // With no channel in use only the header line is printed, and the exit status is still 0.
    const Result none = runCli({"channels", path("none.dat")});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "CH\tRX\tTX\tDecode\tEncode\tPower\tScan\tName\n");
}

// Export writes the channels in use as a CSV list with CRLF line endings and a fixed header of 22
// columns.
TEST_F(CliTest, ExportWritesTheChannelsInUseAsACsvList) {
    const BandLimits band = bandLimitsFromIndex(0);
    MemoryImage image = newImage(0);
    commitChannelRx(image, band, 3, "145.125");
    commitChannelTx(image, band, 3, "145.725");
    writeChannelName(image, 3, "rpt1");
    commitChannelRx(image, band, 10, "146.52");
    commitChannelTone(image, 10, ToneSlot::Encode, tone::kFirstCtcss);
    commitChannelPower(image, 10, 0);
    commitChannelScan(image, 10, true);
    createFile(path("in.dat"), toQByteArray(writeDataFile(image)));

    // Nothing goes to standard error. The list is written only to the file named by -o.
    const Result result = runCli({"export", path("in.dat"), "-o", path("list.csv")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Channel 3: TX 145.725 minus RX 145.125 gives Duplex "+" and Offset 0.600000. Its scan is
    // off, so Skip is "S". Channel 10 has the same RX and TX, so Duplex is empty and Offset 0. Its
    // encode tone gives Tone "Tone" with rToneFreq 67.0. High power is written as 5.0W and low as
    // 1.0W.
    EXPECT_EQ(
        fileContents(path("list.csv")),
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
        "RPT2CALL,DVCODE,TxStopFreq\r\n"
        "3,RPT1,145.125000,+,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,5.0W,,,,,,\r\n"
        "10,,146.520000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,1.0W,,,,,,"
        "\r\n");
}

// A list with one row the radio cannot hold (line 4: 67.1 Hz is no CTCSS tone of the radio).
const QByteArray kListWithARefusedRow =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\r\n"
    "1,simplx,146.520000,,0.000000,,88.5,FM,1.0W\r\n"
    "5,RPT,147.000000,+,0.600000,Tone,100.0,NFM,High\r\n"
    "7,bad,146.000000,,0.000000,Tone,67.1,FM,Low\r\n";

// Without --partial one refused row refuses the whole list and the data file stays byte for byte
// as it was. With --partial the other rows are stored and the refused row is still reported.
TEST_F(CliTest, ImportRefusingARowWritesNothingUnlessPartial) {
    const QByteArray original = toQByteArray(writeDataFile(newImage(0)));
    createFile(path("in.dat"), original);
    createFile(path("list.csv"), kListWithARefusedRow);

    // Status 2 with the line number and reason, plus a note that nothing was written.
    const Result refused = runCli({"import", path("list.csv"), "--into", path("in.dat")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Line 4: CTCSS tone the radio does not have (67.1)"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("nothing was written"), std::string::npos) << refused.err;
    EXPECT_EQ(fileContents(path("in.dat")), original);

    // The same list again, now with --partial, into the unchanged file.
    const Result partial =
        runCli({"import", path("list.csv"), "--into", path("in.dat"), "--partial"});
    EXPECT_EQ(partial.status, 0) << partial.err;
    EXPECT_NE(partial.err.find("Line 4:"), std::string::npos) << partial.err;
    // The summary goes to standard output and counts stored channels and rows left out separately:
    // 2 and 1 here.
    EXPECT_EQ(partial.out, "2 channels stored, 1 row left out\n");
    const auto file = decodeDataFile(path("in.dat"));
    ASSERT_TRUE(file);
    // "simplx" is stored as "SIMPL": names are put in capitals and cut to five characters.
    EXPECT_EQ(channelGridRow(file->image, 1)[GridColumn::Rx], "146.52000");
    EXPECT_EQ(readChannelName(file->image, 1), "SIMPL");
    // Row 5 has Duplex "+" and Offset 0.6 from 147.0, so TX is 147.60000. Its tone of 100.0
    // becomes the encode tone.
    EXPECT_EQ(channelGridRow(file->image, 5)[GridColumn::Tx], "147.60000");
    EXPECT_EQ(channelGridRow(file->image, 5)[GridColumn::Encode], "100.0");
    // Channel 7, the refused row's location, is left empty.
    EXPECT_TRUE(isChannelEmpty(file->image, 7));
    // Locations that the list does not name stay empty.
    for (int channel : {2, 3, 4, 6, 8, 128})
        EXPECT_TRUE(isChannelEmpty(file->image, channel)) << channel;
}

// What a list needs to be stored as the user meant: --at 1 for one numbered from 0, and a
// line naming every name that had to change.
TEST_F(CliTest, ImportSaysWhatALocationZeroAndChangedNamesNeed) {
    // A list numbered from 0 is refused with status 2. The message names the option that would
    // store it.
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    // Location 0 does not exist on the radio, so the message suggests --at 1, which places the
    // rows in file order from channel 1.
    createFile(path("zero.csv"), "Location,Frequency\n0,146.0\n1,146.5\n");
    const Result zero = runCli({"import", path("zero.csv"), "--into", path("in.dat")});
    EXPECT_EQ(zero.status, 2);
    EXPECT_NE(zero.err.find("numbers its locations from 0; --at 1 stores its rows"),
              std::string::npos)
        << zero.err;

    // The ü (UTF-8 C3 BC) has no place in a radio name and is dropped: "Zürich" becomes "ZRICH".
    // CADY11 and CADY12 are both cut to "CADY1", so each clash names the channel that holds the
    // same name.
    createFile(path("names.csv"), "Location,Name,Frequency\n1,Z\xC3\xBCrich,146.0\n"
                                  "2,CADY11,146.0\n3,CADY12,146.0\n");
    const Result names = runCli({"import", path("names.csv"), "--into", path("in.dat")});
    EXPECT_EQ(names.status, 0) << names.err;
    // Every diagnostic line begins with the tool name and the list's path.
    const std::string prefix = "orvel-cli: " + path("names.csv").toStdString() + ": ";
    EXPECT_EQ(names.err, prefix + "3 names changed to fit the radio:\n" + prefix +
                             "Line 2: \"Z\xC3\xBCrich\" -> \"ZRICH\"\n" + prefix +
                             "Line 3: \"CADY11\" -> \"CADY1\", the same name as channel 3\n" +
                             prefix +
                             "Line 4: \"CADY12\" -> \"CADY1\", the same name as channel 2\n");
}

// With --at the rows go to consecutive channels in file order, here 41 and 42. The list needs no
// Location column. -o leaves the --into file untouched.
TEST_F(CliTest, ImportAtPlacesRowsInFileOrderAndOutputLeavesTheInputAlone) {
    const BandLimits band = bandLimitsFromIndex(0);
    MemoryImage image = newImage(0);
    // Channel 40 is in use before the import and must keep its frequency.
    commitChannelRx(image, band, 40, "150");
    const QByteArray original = toQByteArray(writeDataFile(image));
    createFile(path("in.dat"), original);
    // The list begins with a UTF-8 byte-order mark and uses tabs as separators. Its unknown column
    // Extra is reported as not used and is not an error.
    createFile(path("list.csv"), "\xEF\xBB\xBFName\tFrequency\tExtra\n"
                                 "A\t146.000000\tx\n"
                                 "B\t146.500000\ty\n");

    const Result result = runCli({"import", path("list.csv"), "--into", path("in.dat"), "--at",
                                  "41", "-o", path("out.dat")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("columns not used: Extra"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "2 channels stored\n");
    // The input file is byte for byte as before. Only out.dat receives the import.
    EXPECT_EQ(fileContents(path("in.dat")), original);
    const auto file = decodeDataFile(path("out.dat"));
    ASSERT_TRUE(file);
    EXPECT_EQ(channelGridRow(file->image, 40)[GridColumn::Rx], "150.00000");
    EXPECT_EQ(channelGridRow(file->image, 41)[GridColumn::Rx], "146.00000");
    EXPECT_EQ(readChannelName(file->image, 41), "A");
    EXPECT_EQ(channelGridRow(file->image, 42)[GridColumn::Rx], "146.50000");
}

// With --at a refused row takes no channel: --partial stores the other rows while channels
// are left.
TEST_F(CliTest, ImportAtPartialStoresTheRowsThatFitInTheChannelsLeft) {
    // A refused row takes no channel, so later rows move up into its place.
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    // From --at 127: A goes to 127. UHF is refused, since 446.0 is outside band 0. B goes to 128.
    // C finds no channel after 128. This gives "2 channels stored, 2 rows left out".
    createFile(path("list.csv"), "Name,Frequency\nA,146.0\nUHF,446.0\nB,146.5\nC,147.0\n");
    const Result result =
        runCli({"import", path("list.csv"), "--into", path("in.dat"), "--at", "127", "--partial"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "2 channels stored, 2 rows left out\n");
    EXPECT_NE(result.err.find("Line 3: frequency is outside the band"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Line 5: no channel left after 128 (C)"), std::string::npos)
        << result.err;
    const auto file = decodeDataFile(path("in.dat"));
    ASSERT_TRUE(file);
    EXPECT_EQ(readChannelName(file->image, 127), "A");
    EXPECT_EQ(readChannelName(file->image, 128), "B");
}

// Wrong usage exits 1, a list or file that cannot be used exits 2, and a file that cannot be read
// exits 3. In every case the --into file is left as it was.
TEST_F(CliTest, ImportRefusesWrongUsageAndFilesThatAreNotLists) {
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("list.csv"), kListWithARefusedRow);
    createFile(path("notes.csv"), "just,some,words\n1,2,3\n");
    // UTF-16 without its byte-order mark
    createFile(path("utf16.csv"), QByteArray("L\0o\0c\0,\0F\0r\0e\0q\0u\0e\0n\0c\0y\0\n\0", 28));
    struct Case {
        QStringList args;
        int status;
        const char* message;
    };
    // --at accepts 1 to 128: 0 and 129 are usage errors. --partial takes no value. The UTF-16 list
    // is built with an explicit length of 28 so that its NUL bytes are kept.
    const Case cases[] = {
        {{"import", path("list.csv")}, 1, "--into"},
        {{"import", path("list.csv"), "--into", path("in.dat"), "--at", "0"}, 1, "--at"},
        {{"import", path("list.csv"), "--into", path("in.dat"), "--at", "129"}, 1, "--at"},
        {{"import", path("list.csv"), "--into", path("in.dat"), "--partial=yes"}, 1, "no value"},
        {{"import", path("notes.csv"), "--into", path("in.dat")}, 2, "Frequency column"},
        {{"import", path("utf16.csv"), "--into", path("in.dat")}, 2, "not UTF-8 text: it has NUL"},
        {{"import", path("missing.csv"), "--into", path("in.dat")}, 3, "missing.csv"},
        {{"export", path("in.dat")}, 1, "-o"},
    };
    // Read once before the loop, so each case is compared against the file as it was at the start.
    const QByteArray original = fileContents(path("in.dat"));
    for (const Case& c : cases) {
        const Result result = runCli(c.args);
        EXPECT_EQ(result.status, c.status) << describe(c.args) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << describe(c.args) << result.err;
        EXPECT_EQ(fileContents(path("in.dat")), original) << describe(c.args);
    }
}

// Channel 12 in use (RX and TX 145.50000) in a new VHF image.
MemoryImage imageWithChannel12() {
    // ChannelEdit frequencies are in units of 10 Hz: 14'550'000 × 10 Hz = 145.50000 MHz, as the
    // listing shows it.
    MemoryImage image = newImage(0);
    ChannelEdit edit;
    edit.inUse = true;
    edit.receive = 14'550'000;
    edit.transmit = 14'550'000;
    // Stores RX and TX through the same editor used below for the changed copy.
    storeChannelEdit(image, 12, edit);
    return image;
}

// The status follows diff: 0 when no field differs and 1 when one does. There is one line per
// difference, and nothing is written to standard error.
TEST_F(CliTest, DiffPrintsOneLinePerDifferenceAndExitsAsDiffDoes) {
    MemoryImage a = imageWithChannel12();
    a.write(0x820, 0x30); // a deviation tuning value
    MemoryImage b = a;
    // Load, change and store again, so that only TX differs: 14'610'000 is 146.10000 MHz.
    ChannelEdit edit = loadChannelEdit(b, 12);
    edit.transmit = 14'610'000;
    storeChannelEdit(b, 12, edit);
    writeMessage(b, "HELLO");
    MemoryImage tuned = a; // differs only where no field reads
    tuned.write(0x820, 0x40);
    createFile(path("a.dat"), toQByteArray(writeDataFile(a)));
    createFile(path("b.dat"), toQByteArray(writeDataFile(b)));
    createFile(path("tuned.dat"), toQByteArray(writeDataFile(tuned)));

    // Swapping the files swaps the two sides of each arrow. a against tuned prints nothing and
    // exits 0 because no field reads 0x820. --bytes shows that byte's old and new values.
    const struct {
        QStringList args;
        int status;
        std::string out;
    } cases[] = {
        {{"diff", path("a.dat"), path("a.dat")}, 0, ""},
        {{"diff", path("a.dat"), path("b.dat")},
         1,
         "channel 12: TX 145.50000 → 146.10000\nmessage: \"\" → \"HELLO\"\n"},
        {{"diff", path("b.dat"), path("a.dat")},
         1,
         "channel 12: TX 146.10000 → 145.50000\nmessage: \"HELLO\" → \"\"\n"},
        {{"diff", path("a.dat"), path("tuned.dat")}, 0, ""},
        {{"diff", "--bytes", path("a.dat"), path("tuned.dat")}, 1, "byte 0x820: 0x30 → 0x40\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.args));
        const Result result = runCli(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// With diff, wrong usage exits 2, not 1, and a file or port that cannot be read exits 3. --port
// takes the place of one of the two files and may come before or after the other one.
TEST_F(CliTest, DiffExitsWith2OnWrongUsageAnd3OnTrouble) {
    createFile(path("a.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("text.dat"), "not a data file\n");
    const QString a = path("a.dat");
    const struct {
        QStringList args;
        int status;
        std::string message;
    } cases[] = {
        {{"diff", a}, 2, "missing B.dat"},
        {{"diff", a, a, a}, 2, "unexpected argument"},
        {{"diff", "--port", path("ttyNONE"), a, a}, 2, "unexpected argument"},
        {{"diff", a, a, "--output", path("x")}, 2, "unknown option"},
        {{"diff", a, path("missing.dat")}, 3, "cannot read"},
        {{"diff", path("text.dat"), a}, 3, "Incorrect File Type."},
        {{"diff", "--port", path("ttyNONE"), a}, 3, "Cannot Open Communication Port."},
        {{"diff", a, "--port", path("ttyNONE")}, 3, "Cannot Open Communication Port."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.args));
        const Result result = runCli(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// unpack writes the raw image and pack writes it back into a data file. The round trip gives the
// same bytes as saving the image directly.
TEST_F(CliTest, UnpackAndPackConvertBetweenDataFileAndImage) {
    MemoryImage image = newImage(4);
    commitChannelRx(image, bandLimitsFromIndex(4), 5, "446.00625");
    writeChannelName(image, 5, "PMR");
    const Bytes dataFile = writeDataFile(image);
    createFile(path("in.dat"), toQByteArray(dataFile));
    // A file already at the output path, with other contents, must be replaced by the unpacked
    // image.
    createFile(path("image.bin"), "an older file in the way");

    const Result unpack = runCli({"unpack", path("in.dat"), "-o", path("image.bin")});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_EQ(unpack.err + unpack.out, "");
    // The output is exactly the image's exportBytes, with nothing added.
    EXPECT_EQ(fileContents(path("image.bin")), toQByteArray(image.exportBytes()));

    const Result pack = runCli({"pack", path("image.bin"), "--output", path("again.dat")});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.err + pack.out, "");
    // Packing the unpacked image reproduces the original data file byte for byte.
    EXPECT_EQ(fileContents(path("again.dat")), toQByteArray(dataFile));

    // Any image of the right size is packed as it is, exactly as a save writes it.
    MemoryImage edited = image;
    writeChannelName(edited, 5, "EDIT");
    edited.write(0xE00, 0x42);
    createFile(path("edited.bin"), toQByteArray(edited.exportBytes()));
    const Result packEdited = runCli({"pack", path("edited.bin"), "-o", path("edited.dat")});
    ASSERT_EQ(packEdited.status, 0) << packEdited.err;
    EXPECT_EQ(fileContents(path("edited.dat")), toQByteArray(writeDataFile(edited)));
}

// The window fills in a missing model identity (a variant byte other than '1' or '2') when it
// opens a file; unpack must not, or pack then unpack would change such images.
TEST_F(CliTest, PackThenUnpackGivesBackAnyImage) {
    // A fixed seed, so a failing round happens again on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyByte(0, 255), digit(0, 9);
    // Sixteen random images, each packed and then unpacked.
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        ImageBytes bytes;
        for (Byte& b : bytes)
            b = Byte(anyByte(random));
        // The reader refuses band edges that are not decimal digits; the rest is free.
        for (int i = 0; i < ident::kBandEdgesLength; ++i)
            bytes[ident::kBandEdges + i] = Byte(digit(random) << 4 | digit(random));
        // Draws the variant byte again until it is neither kVariantVhf nor kVariantUhf, so that
        // each image needs the identity repair that unpack must not apply.
        do
            bytes[ident::kModelVariant] = Byte(anyByte(random));
        while (bytes[ident::kModelVariant] == ident::kVariantVhf ||
               bytes[ident::kModelVariant] == ident::kVariantUhf);
        createFile(path("image.bin"), toQByteArray(bytes));

        const Result pack = runCli({"pack", path("image.bin"), "-o", path("packed.dat")});
        ASSERT_EQ(pack.status, 0) << pack.err;
        const Result unpack = runCli({"unpack", path("packed.dat"), "-o", path("again.bin")});
        ASSERT_EQ(unpack.status, 0) << unpack.err;
        // The unpacked bytes must equal the random bytes exactly, variant byte included.
        EXPECT_EQ(fileContents(path("again.bin")), toQByteArray(bytes));
    }
    // The commands that load a file as the window does still see the repaired identity.
    const Result info = runCli({"info", path("packed.dat")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("Model: OR VEL (variant 2)\nBand index: 0\n", 0), 0u) << info.out;
}

// Help goes to standard output with status 0, both for the tool and for each command. Asking for
// help writes no file.
TEST_F(CliTest, HelpGoesToStandardOutput) {
    struct Case {
        QStringList args;
        std::string shows;
    };
    const Case cases[] = {
        {{"--help"}, "Usage: orvel-cli COMMAND"},
        {{"-h"}, "Usage: orvel-cli COMMAND"},
        {{"new", "--help"}, "Usage: orvel-cli new [--band N] [--edges LOWER-UPPER] -o OUT.dat"},
        {{"info", "-h"}, "Usage: orvel-cli info FILE.dat"},
        {{"channels", "--help"}, "Usage: orvel-cli channels FILE.dat"},
        {{"unpack", "--help"}, "Usage: orvel-cli unpack FILE.dat -o IMAGE.bin"},
        {{"pack", path("image.bin"), "--help"}, "Usage: orvel-cli pack IMAGE.bin -o OUT.dat"},
        {{"ports", "--help"}, "Usage: orvel-cli ports\n"},
        {{"read", "--help"}, "Usage: orvel-cli read --port DEVICE -o OUT.dat [--retries N]"},
        {{"write", "--help"},
         "Usage: orvel-cli write --port DEVICE FILE.dat [--verify] [--repeat] [--log FILE]"},
    };
    // Every command's help usage line must appear. For pack, --help is honoured even after a file
    // argument.
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.args));
        const Result result = runCli(c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find(c.shows), std::string::npos) << result.out;
    }
    // The general help lists each command on a line that begins with two spaces and the command
    // name, followed by a space.
    const std::string toolHelp = runCli({"--help"}).out;
    for (const char* command :
         {"new", "info", "channels", "unpack", "pack", "ports", "read", "write"})
        EXPECT_NE(toolHelp.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    // No file was created by any help request.
    EXPECT_TRUE(entries().isEmpty());
}

// Each wrong command line exits 1 with the usage text on standard error and nothing on standard
// output. No output file appears.
TEST_F(CliTest, WrongUsageExitsWithStatus1AndWritesNothing) {
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("in.bin"), toQByteArray(newImage(0).exportBytes()));
    const QString in = path("in.dat"), bin = path("in.bin"), out = path("out.dat");
    // --edges must be two whole numbers "LOWER-UPPER" with LOWER below UPPER, inside what the
    // band's model type allows. For band 0, 134-176 is accepted in the test of new, while 133-170
    // and 140-177 are refused. --retries accepts 0 to 100: -1, 101, "two" and "" are refused.
    const QStringList cases[] = {
        {},
        {"bogus"},
        {"--bogus"},
        {"new"},
        {"new", "-o"},
        {"new", "--output"},
        {"new", "-o", ""},
        {"new", "-o", out, "extra"},
        {"new", "-o", out, "--output", path("out2.dat")},
        {"new", "--frequency", "145", "-o", out},
        {"new", "-x", "-o", out},
        {"new", "--band", "5", "-o", out},
        {"new", "--band", "-1", "-o", out},
        {"new", "--band", "1x", "-o", out},
        {"new", "--band", "", "-o", out},
        {"new", "--band", "1", "--band", "2", "-o", out},
        {"new", "--edges", "174-136", "-o", out},
        {"new", "--edges", "136-136", "-o", out},
        {"new", "--edges", "136-1000", "-o", out},
        // Only the edges the model information window allows for the band's model type.
        {"new", "--edges", "0-999", "-o", out},
        {"new", "--edges", "440-450", "-o", out},
        {"new", "--edges", "133-170", "-o", out},
        {"new", "--edges", "140-177", "-o", out},
        {"new", "--band", "2", "--edges", "136-174", "-o", out},
        {"new", "--band", "1", "--edges", "349-400", "-o", out},
        {"new", "--band", "3", "--edges", "400-521", "-o", out},
        {"new", "--edges", "136", "-o", out},
        {"new", "--edges", "136-174-200", "-o", out},
        {"new", "--edges", "136.5-174", "-o", out},
        {"new", "--edges", "-136-174", "-o", out},
        {"new", "--edges", " 136-174", "-o", out},
        {"info"},
        {"info", in, in},
        {"info", "-o", out, in},
        {"channels"},
        {"channels", "--band", "1", in},
        {"unpack", in},
        {"unpack", "-o", out},
        {"pack", bin},
        {"pack", "-o", out},
        {"pack", bin, bin, "-o", out},
        {"ports", "extra"},
        {"ports", "--port", "/dev/ttyS0"},
        {"read", "-o", out},
        {"read", "--port", "", "-o", out},
        {"read", "--port", "/dev/ttyS0"},
        {"read", "--port", "/dev/ttyS0", "-o", out, in},
        {"read", "--port", "/dev/ttyS0", "-o", out, "--retries", "-1"},
        {"read", "--port", "/dev/ttyS0", "-o", out, "--retries", "101"},
        {"read", "--port", "/dev/ttyS0", "-o", out, "--retries", "two"},
        {"read", "--port", "/dev/ttyS0", "-o", out, "--retries", ""},
        {"write", in},
        {"write", "--port", "/dev/ttyS0"},
        {"write", "--port", "/dev/ttyS0", in, in},
        {"write", "--port", "/dev/ttyS0", in, "-o", out},
        {"write", "--port", "/dev/ttyS0", in, "--retries", "1.5"},
    };
    // Each case runs in the same folder, so a file left by one case would also show up in every
    // later case's entries().
    for (const QStringList& args : cases) {
        SCOPED_TRACE(describe(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: orvel-cli"), std::string::npos) << result.err;
        // Only the two inputs may be in the folder: out.dat and out2.dat were never created.
        EXPECT_EQ(entries(), (QStringList{"in.bin", "in.dat"}));
    }
}

// Each broken input must exit 2 with "Incorrect File Type." after its path, from info, channels
// and unpack alike. An existing output file is left untouched.
TEST_F(CliTest, AnInputThatIsNotADataFileExitsWithStatus2) {
    const Bytes valid = writeDataFile(newImage(0));
    // The container is changed before it is compressed, so the fault is in the container and not
    // in the compressed form.
    Bytes badSignature = buildContainer(newImage(0));
    badSignature[0] = 'X';
    // One byte short of a whole container.
    Bytes shortContainer = buildContainer(newImage(0));
    shortContainer.pop_back();

    struct Case {
        const char* name;
        Bytes contents;
    };
    const Case cases[] = {
        {"empty.dat", {}},
        {"text.dat", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e', '\n'}},
        {"truncated.dat", Bytes(valid.begin(), valid.begin() + std::ptrdiff_t(valid.size() / 2))},
        {"signature.dat", eliminatorCompress(badSignature)},
        {"short.dat", eliminatorCompress(shortContainer)},
        {"no-band-edges.dat", writeDataFile(MemoryImage{})}, // erased: edges are 0xFF
    };
    // Must survive every failed unpack unchanged.
    const QByteArray existing = "an existing output file";
    createFile(path("out.bin"), existing);

    for (const Case& c : cases) {
        const QString input = path(c.name);
        createFile(input, toQByteArray(c.contents));
        // Three commands that read a data file. Only unpack takes an output.
        for (const QString command : {"info", "channels", "unpack"}) {
            QStringList args{command, input};
            if (command == "unpack")
                args << "-o" << path("out.bin");
            SCOPED_TRACE(describe(args));
            const Result result = runCli(args);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find(input.toStdString() + ": Incorrect File Type."),
                      std::string::npos)
                << result.err;
            EXPECT_EQ(fileContents(path("out.bin")), existing);
        }
        // The broken input is removed, so afterwards only the untouched out.bin may remain.
        QFile::remove(input);
        EXPECT_EQ(entries(), QStringList{"out.bin"});
    }
}

// Only an image of exactly 4096 bytes is packed. Sizes from 0 up to 100'000, including one byte
// either side of 4096 and 4096 plus 16, exit 2 with a message naming the file and 4096.
TEST_F(CliTest, PackRefusesAFileThatIsNotExactly4096Bytes) {
    const QByteArray existing = "an existing output file";
    createFile(path("out.dat"), existing);
    for (const qsizetype size : {0, 1, 4095, 4097, 4112, 100'000}) {
        const QString input = path(QStringLiteral("image%1.bin").arg(size));
        // Every byte is 0x11. Only the size differs between cases.
        createFile(input, QByteArray(size, '\x11'));
        const QStringList args{"pack", input, "-o", path("out.dat")};
        SCOPED_TRACE(describe(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(input.toStdString() + ": "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("4096"), std::string::npos) << result.err;
        EXPECT_EQ(fileContents(path("out.dat")), existing);
        QFile::remove(input);
        EXPECT_EQ(entries(), QStringList{"out.dat"});
    }
}

// A missing file and a folder both exit 3 with the path and the system's reason. This holds for
// every command that reads a file, and the existing output is left as it was.
TEST_F(CliTest, AnUnreadableInputExitsWithStatus3) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    const QByteArray existing = "an existing output file";
    createFile(path("out"), existing);
    struct Case {
        QString input;
        // Only a part of the reason is matched, because the system's full wording can vary.
        std::string reason; // a part of the system's reason
    };
    const Case cases[] = {
        {path("missing.dat"), "No such file or directory"},
        {path("folder"), "directory"},
    };
    for (const Case& c : cases) {
        for (const QStringList& args :
             {QStringList{"info", c.input}, QStringList{"channels", c.input},
              QStringList{"unpack", c.input, "-o", path("out")},
              QStringList{"pack", c.input, "-o", path("out")}}) {
            SCOPED_TRACE(describe(args));
            const Result result = runCli(args);
            EXPECT_EQ(result.status, 3);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find(c.input.toStdString()), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
            EXPECT_EQ(fileContents(path("out")), existing);
        }
    }
    EXPECT_EQ(entries(), (QStringList{"folder", "out"}));
}

// An output in a folder that does not exist, or an output that is itself a folder, exits 3 with
// "cannot write" and the path.
TEST_F(CliTest, AnOutputThatCannotBeWrittenExitsWithStatus3) {
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("in.bin"), toQByteArray(newImage(0).exportBytes()));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    const QStringList inputs[] = {{"new"}, {"unpack", path("in.dat")}, {"pack", path("in.bin")}};

    for (const QString& output : {path("no-such-dir/out.dat"), path("folder")}) {
        for (const QStringList& input : inputs) {
            const QStringList args = input + QStringList{"-o", output};
            SCOPED_TRACE(describe(args));
            const Result result = runCli(args);
            EXPECT_EQ(result.status, 3);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find("cannot write " + output.toStdString() + ": "),
                      std::string::npos)
                << result.err;
            // No temporary file may be left inside the folder that was named as the output.
            EXPECT_TRUE(QDir(path("folder")).isEmpty());
        }
    }
    EXPECT_EQ(entries(), (QStringList{"folder", "in.bin", "in.dat"}));
}

// An output that is one of the inputs, under its own name or through a link, is refused as cp
// refuses it: status 2, nothing written. A data file updated in place on purpose is not.
TEST_F(CliTest, AnOutputThatIsAnInputIsRefused) {
    // Three inputs, one of each kind, that every case compares afterwards.
    const QByteArray data = toQByteArray(writeDataFile(newImage(0)));
    const QByteArray image = toQByteArray(newImage(0).exportBytes());
    const QByteArray list = "Location,Name,Frequency\r\n1,ONE,146.520000\r\n";
    createFile(path("a.dat"), data);
    createFile(path("b.bin"), image);
    createFile(path("c.csv"), list);
    // A symbolic link to a.dat.
    ASSERT_TRUE(QFile::link(path("a.dat"), path("link.dat")));
    // A hard link gives a.dat a second name for the same file. QFile only makes symbolic links, so
    // the system call is used.
    ASSERT_EQ(::link(QFile::encodeName(path("a.dat")).constData(),
                     QFile::encodeName(path("hard.dat")).constData()),
              0);
    // Every way an output can meet an input: the same name, a symbolic link, a hard link, or an
    // input reached through a link. This includes a --log that is the data file being written to
    // the radio.
    const QStringList commands[] = {
        {"export", path("a.dat"), "-o", path("a.dat")},
        {"export", path("a.dat"), "-o", path("link.dat")},
        {"unpack", path("a.dat"), "-o", path("hard.dat")},
        {"print", path("link.dat"), "-o", path("a.dat")},
        {"pack", path("b.bin"), "-o", path("b.bin")},
        {"import", path("c.csv"), "--into", path("a.dat"), "-o", path("c.csv")},
        {"write", "--port", path("ttyNONE"), path("a.dat"), "--log", path("hard.dat")},
    };
    // Each refusal exits 2 with the same message and changes no file. entries() shows that no file
    // was added.
    for (const QStringList& args : commands) {
        SCOPED_TRACE(describe(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("are the same file; nothing was written"), std::string::npos)
            << result.err;
        EXPECT_EQ(fileContents(path("a.dat")), data);
        EXPECT_EQ(fileContents(path("b.bin")), image);
        EXPECT_EQ(fileContents(path("c.csv")), list);
        EXPECT_EQ(entries(), (QStringList{"a.dat", "b.bin", "c.csv", "hard.dat", "link.dat"}));
    }

    // -o names the --into file through a link, so this is an update in place: it exits 0 and a.dat
    // changes.
    const Result inPlace =
        runCli({"import", path("c.csv"), "--into", path("a.dat"), "-o", path("link.dat")});
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_NE(fileContents(path("a.dat")), data);
}

// With the size limit lowered to 64 bytes, each save fails partway. It must exit 3 and leave the
// existing out file, and no temporary file, behind.
TEST_F(CliTest, AWriteFailingPartWayLeavesTheExistingOutputAsItWas) {
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("in.bin"), toQByteArray(newImage(0).exportBytes()));
    const QByteArray existing = "an existing output file";
    createFile(path("out"), existing);
    const QStringList inputs[] = {{"new"}, {"unpack", path("in.dat")}, {"pack", path("in.bin")}};

    for (const QStringList& input : inputs) {
        const QStringList args = input + QStringList{"-o", path("out")};
        SCOPED_TRACE(describe(args));
        // The 64-byte limit is set in the child alone, through childSetup.
        const Result result = runCli(args, CliRunOptions().childSetup(fileSizeLimit(64)));
        EXPECT_EQ(result.status, 3);
        EXPECT_NE(result.err.find("cannot write " + path("out").toStdString() + ": "),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(fileContents(path("out")), existing);
        EXPECT_EQ(entries(), (QStringList{"in.bin", "in.dat", "out"}));
    }
}

// The radio commands without a radio: what they refuse before they open the port, and a port
// that cannot be opened. (With a simulated radio: tests/e2e.)

TEST_F(CliTest, PortsListsThePortsAndTheFourComItems) {
    // The port list includes COM1 to COM4, each at the start of a line and followed by a tab.
    const Result result = runCli({"ports"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const char* item : {"\nCOM1\t", "\nCOM2\t", "\nCOM3\t", "\nCOM4\t"})
        EXPECT_NE(result.out.find(item), std::string::npos) << result.out;
}

// ttyNONE does not exist in the temporary folder. Opening it fails with status 3, naming the port,
// and no file is created or changed.
TEST_F(CliTest, APortThatCannotBeOpenedExitsWithStatus3AndWritesNothing) {
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    const QByteArray existing = "an existing output file";
    createFile(path("out.dat"), existing);
    const QString port = path("ttyNONE");
    for (const QStringList& args :
         {QStringList{"read", "--port", port, "-o", path("out.dat")},
          QStringList{"read", "--port", port, "-o", path("new.dat"), "--retries", "0"},
          QStringList{"write", "--port", port, path("in.dat")}}) {
        SCOPED_TRACE(describe(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Cannot Open Communication Port."), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(port.toStdString()), std::string::npos) << result.err;
        EXPECT_EQ(fileContents(path("out.dat")), existing);
        EXPECT_EQ(entries(), (QStringList{"in.dat", "out.dat"}));
    }
}

// The output folder is checked first: the error is about the output, and the port is never opened.
TEST_F(CliTest, ReadIntoAMissingFolderFailsBeforeThePortIsOpened) {
    const QString output = path("no-such-dir/out.dat");
    const Result result = runCli({"read", "--port", path("ttyNONE"), "-o", output});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("cannot write " + output.toStdString()), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("Cannot Open Communication Port."), std::string::npos);
}

// The file and its VFO record are checked first: a port that does not exist is never reached.
TEST_F(CliTest, WriteRefusesABadFileOrVfoRecordBeforeThePort) {
    // Each case changes one VFO setting of a valid image. write must refuse it with status 4 and
    // name the setting, before it opens the port. A file that is not a data file exits 2.
    struct Case {
        const char* name;
        std::function<void(MemoryImage&)> change;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"step9", [](MemoryImage& m) { m.writeBits(0x00D, 0x0F, 9); }, 4,
         "The following setting is incorrect. \"VFO Step\""},
        {"rxErased", [](MemoryImage& m) { m.write(0x002, 0xFF); }, 4,
         "The following setting is incorrect. \"VFO RX Frequency\""},
        {"offsetErased", [](MemoryImage& m) { m.write(0x007, 0xFF); }, 4,
         "The following setting is incorrect. \"VFO Offset Frequency\""},
        {"duplex3", [](MemoryImage& m) { m.writeBits(0x00C, 0xC0, 0xC0); }, 4,
         "The following setting is incorrect. \"VFO Duplex\""},
        // The first failing check in the radio's order is the one named.
        {"stepAndRx",
         [](MemoryImage& m) {
             // Two faults at once: an erased byte at 0x000 and a step of 15. The expected message
             // names the step only, so the step is checked before RX.
             m.write(0x000, 0xFF);
             m.writeBits(0x00D, 0x0F, 15);
         },
         4, "\"VFO Step\""},
        {"notADataFile", [](MemoryImage& m) { m.fill(0xFF); }, 2, "Incorrect File Type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage image = newImage(0);
        c.change(image);
        const QString input = path(QStringLiteral("%1.dat").arg(c.name));
        createFile(input, toQByteArray(writeDataFile(image)));
        const Result result = runCli({"write", "--port", path("ttyNONE"), input});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // "Cannot Open" must be absent: the port was never reached.
        EXPECT_EQ(result.err.find("Cannot Open"), std::string::npos) << result.err;
    }
}

// ---- outputs and inputs that are not plain files ----

bool isFifo(const QString& path) {
    // Follows symbolic links, and returns false when stat fails.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// "-o -" and "--output=-" send the data to standard output, byte for byte as the file would hold
// it. No file named "-" is created.
TEST_F(CliTest, DashAsOutputWritesToStandardOutput) {
    const MemoryImage image = newImage(2);
    createFile(path("in.dat"), toQByteArray(writeDataFile(image)));
    createFile(path("in.bin"), toQByteArray(image.exportBytes()));
    createFile(path("list.csv"), "Location,Frequency\r\n5,440.0\r\n");
    MemoryImage imported = image;
    // The expected import result is built with the same library calls the tool uses.
    csv::storeImportedChannels(imported, csv::readChannelCsv("Location,Frequency\n5,440.0\n",
                                                             bandLimitsFromIndex(2),
                                                             csv::Placement::ByLocation));
    struct Case {
        QStringList args;
        QByteArray out;
        std::string err;
    };
    // For import, the "1 channel stored" summary moves to standard error. Standard output then
    // holds only the data file.
    const Case cases[] = {
        {{"new", "--band", "2", "-o", "-"}, toQByteArray(writeDataFile(image)), ""},
        {{"pack", path("in.bin"), "--output=-"}, toQByteArray(writeDataFile(image)), ""},
        {{"unpack", path("in.dat"), "-o", "-"}, toQByteArray(image.exportBytes()), ""},
        {{"export", path("in.dat"), "-o", "-"},
         QByteArray::fromStdString(csv::exportChannelsCsv(image)),
         ""},
        // The summary moves to standard error, out of the data's way.
        {{"import", path("list.csv"), "--into", path("in.dat"), "-o", "-"},
         toQByteArray(writeDataFile(imported)),
         "1 channel stored\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.args));
        const Result result = runCli(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(QByteArray::fromStdString(result.out), c.out);
        EXPECT_EQ(result.err, c.err);
    }
    // Only the three inputs remain: no file called "-" and no temporary file.
    EXPECT_EQ(entries(), (QStringList{"in.bin", "in.dat", "list.csv"}));
}

// A pipe (or a device) named as output stays what it is; as input it is refused at once
// instead of waiting for a writer that never comes.
TEST_F(CliTest, PipesAreNeitherReplacedNorWaitedFor) {
    // A pipe given as output, or as input, exits 3 with "not a regular file". As output it is not
    // replaced, and as input it is not opened to wait for a writer.
    createFile(path("in.bin"), toQByteArray(newImage(0).exportBytes()));
    createFile(path("in.dat"), toQByteArray(writeDataFile(newImage(0))));
    // Mode 0600: only the test's user can use the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    for (const QStringList& args :
         {QStringList{"pack", path("in.bin"), "-o", path("pipe")},
          QStringList{"new", "-o", path("pipe")},
          QStringList{"export", path("in.dat"), "-o", path("pipe")},
          QStringList{"info", path("pipe")}, QStringList{"pack", path("pipe"), "-o", "-"},
          QStringList{"import", path("pipe"), "--into", path("in.dat")}}) {
        SCOPED_TRACE(describe(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(path("pipe").toStdString() + ": not a regular file"),
                  std::string::npos)
            << result.err;
        // Still a FIFO, so no save renamed a regular file over it.
        EXPECT_TRUE(isFifo(path("pipe")));
    }
    EXPECT_EQ(entries(), (QStringList{"in.bin", "in.dat", "pipe"}));
}

// A name whose bytes are not UTF-8 (a Latin-1 name on an old disk) is the file written and
// read, not a look-alike.
TEST_F(CliTest, FileNamesAreTakenByteForByte) {
    // The byte 0xE9 on its own is not valid UTF-8. Written as "\351" in printf's octal, it reaches
    // the tool unchanged.
    const QByteArray name = "caf\xE9.dat";
    const QByteArray native = QFile::encodeName(dir_.path()) + '/' + name;
    // QProcess passes its arguments as UTF-8; the shell passes printf's bytes.
    const auto runInShell = [&](const QString& command) {
        QProcess shell;
        shell.setWorkingDirectory(dir_.path());
        // sh -c sets $0 to the third argument, so the scripts below call the tool through "$0".
        shell.start("/bin/sh", {"-c", command, QStringLiteral(ORVEL_CLI_PATH)});
        EXPECT_TRUE(shell.waitForFinished(60'000));
        return shell.exitCode();
    };
    // exec replaces the shell, so the shell's exit code is the tool's.
    EXPECT_EQ(runInShell(R"sh(exec "$0" new --band 3 -o "$(printf 'caf\351.dat')")sh"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(native.constData(), &info), 0) << "not written under its own name";
    // No file may exist under the name with U+FFFD in place of the byte.
    EXPECT_NE(::stat(QFile::encodeName(path("caf\uFFFD.dat")).constData(), &info), 0);
    // info must read the same file back and report band 3's 400-480.
    EXPECT_EQ(runInShell(R"sh("$0" info "$(printf 'caf\351.dat')" | grep -q '400-480')sh"), 0);
    ::unlink(native.constData()); // the temporary folder's removal would not find it
}

// The temporary file of a save has a short name of its own: a name of the greatest length
// can be saved over.
TEST_F(CliTest, AFileWithTheLongestNameCanBeWrittenAgain) {
    // A name of 255 characters, the longest a name in one folder can have on common Linux file
    // systems. Two rounds, so the second replaces an existing file.
    const QString name = path(QString(255, u'x'));
    for (int round = 0; round < 2; ++round) {
        const Result result = runCli({"new", "--band", QString::number(round), "-o", name});
        EXPECT_EQ(result.status, 0) << result.err;
    }
    const auto file = decodeDataFile(name);
    ASSERT_TRUE(file);
    // Band 1's limits show that the second round's file replaced the first.
    EXPECT_EQ(file->bandLimits, bandLimitsFromIndex(1));
}

// A flush to the disk that fails is a failed write: the old file stays.
TEST_F(CliTest, AFailedFlushToTheDiskKeepsTheOldFile) {
    // The preloaded library makes fdatasync fail. The save must then exit 3 and leave the old file
    // and no temporary file.
    const QByteArray existing = "an existing output file";
    createFile(path("out.dat"), existing);
    // verify_asan_link_order=0 lets AddressSanitizer start even though another library is loaded
    // ahead of its runtime.
    const Result result = runCli(
        {"new", "-o", path("out.dat")},
        CliRunOptions().environment({QStringLiteral("LD_PRELOAD=" FAIL_FDATASYNC_PATH),
                                     QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")}));
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("cannot write " + path("out.dat").toStdString() + ": "),
              std::string::npos)
        << result.err;
    EXPECT_EQ(fileContents(path("out.dat")), existing);
    EXPECT_EQ(entries(), QStringList{"out.dat"});
}

// A save through a symbolic link replaces the file it names; the owner stays (root may give
// it back).
TEST_F(CliTest, AWriteKeepsLinksAndOwner) {
    // A save through a symbolic link must leave the link a link and put the new contents in the
    // file it points to.
    createFile(path("real.dat"), "old");
    ASSERT_TRUE(QFile::link(path("real.dat"), path("link.dat")));
    // Only root can give the file another owner, so the owner check runs only as root.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path("real.dat")).constData(), 4321, 4321), 0);
    }
    const Result result = runCli({"new", "-o", path("link.dat")});
    EXPECT_EQ(result.status, 0) << result.err;
    // Still a link, and real.dat decodes as a data file: the save followed the link instead of
    // replacing the link itself.
    EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());
    EXPECT_TRUE(decodeDataFile(path("real.dat")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path("real.dat")).constData(), &info), 0);
    if (root) {
        EXPECT_EQ(info.st_uid, 4321u);
    }
}

// Whether process pid waits for a lock, as /proc/locks shows it ("->").
bool waitsForALock(qint64 pid) {
    // In /proc/locks a line with "->" describes a process blocked waiting for a lock. The pid is
    // matched with a space on each side so that, for example, pid 12 does not match 123. If
    // /proc/locks cannot be read, the result is false.
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The pid written as text, with spaces around it.
    const QByteArray waiting = " " + QByteArray::number(pid) + " ";
    for (const QByteArray& line : locks.readAll().split('\n'))
        if (line.contains("->") && line.contains(waiting))
            return true;
    return false;
}

// Two updates of one file, one after the other: the import waits while another program holds
// the file's lock, then reads what that program wrote, so neither update is lost.
TEST_F(CliTest, ImportWaitsForAnotherUpdateOfTheSameFile) {
    // This holds the lock that the import must wait for, replaces the file while the import waits,
    // and then releases the lock. Both updates must be in the result.
    const BandLimits band = bandLimitsFromIndex(0);
    createFile(path("radio.dat"), toQByteArray(writeDataFile(newImage(0))));
    createFile(path("list.csv"), "Location,Frequency\n5,145.0\n");

    // Not inherited by orvel-cli, which would then hold the lock too.
    const int held = ::open(QFile::encodeName(path("radio.dat")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // An exclusive flock on the file that the import will open.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QProcess import;
    import.start(QStringLiteral(ORVEL_CLI_PATH),
                 {"import", path("list.csv"), "--into", path("radio.dat")});
    // The wait loop below checks the lock table and the process state, ending when the import
    // waits or has exited.
    ASSERT_TRUE(import.waitForStarted());
    // Polled until the import waits or has ended: no time limit of its own.
    while (!waitsForALock(import.processId()) && import.state() == QProcess::Running)
        import.waitForFinished(10);
    // Still running here means the import is blocked on the lock, not finished early.
    EXPECT_EQ(import.state(), QProcess::Running) << "the import did not wait for the lock";

    // The other program's update, written as every save writes: a new file renamed over it.
    MemoryImage other = newImage(0);
    // Channel 9 marks the other program's update.
    commitChannelRx(other, band, 9, "146.0");
    createFile(path("other.tmp"), toQByteArray(writeDataFile(other)));
    // The file the lock was taken on moves to old.dat, and the new file takes the name radio.dat.
    // The import must read the file now under the name, not the one it first opened.
    ASSERT_TRUE(QFile::rename(path("radio.dat") + "", path("old.dat")));
    ASSERT_TRUE(QFile::rename(path("other.tmp"), path("radio.dat")));
    ::close(held);

    // Closing the descriptor released the lock. The import then has 60 seconds to finish.
    ASSERT_TRUE(import.waitForFinished(60'000));
    EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    const auto file = decodeDataFile(path("radio.dat"));
    ASSERT_TRUE(file);
    // Channel 9 present means the import read the replaced file instead of the old one.
    EXPECT_FALSE(isChannelEmpty(file->image, 9)) << "the other update was lost";
    EXPECT_FALSE(isChannelEmpty(file->image, 5)) << "the import's update was lost";
}

// A port named with a slash is a path from the working folder, not a name under /dev.
TEST_F(CliTest, ARelativePortPathIsTakenFromTheWorkingFolder) {
    // The port "P/missing" contains a slash. With the working folder set to the temporary folder,
    // the error must show the path under it and must not mention /dev/P.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("P"));
    const Result result = runCli({"read", "--port", "P/missing", "-o", "out.dat", "--retries", "0"},
                                 CliRunOptions().workingDir(dir_.path()));
    EXPECT_EQ(result.status, 3);
    // The path in the error message is the port resolved against the working folder.
    EXPECT_NE(result.err.find(path("P/missing").toStdString()), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("/dev/P"), std::string::npos) << result.err;
}

} // namespace
} // namespace orvel
