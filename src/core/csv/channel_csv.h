// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Channel lists as CHIRP-style CSV files: the 21 columns that CHIRP writes and repeater
// directories (RepeaterBook among them) export, and one of Orvel's own after them, which other
// programs ignore. Writing gives every channel in use, in channel order, with CRLF line ends.
// Reading is lenient about the file's form (columns by header name, quotes, a UTF-8 BOM, UTF-16
// with its BOM, LF or CRLF, commas, semicolons or tabs between fields (the one the header line
// uses most; with semicolons numbers may have a decimal comma), missing and unknown columns, the
// older tone modes DTCS-R and TSQL-R) and strict about the values: a row the radio cannot hold
// exactly is refused with its reason. Reading takes time linear in the text's length, whatever
// its shape.
//
// Power: the radio's levels have no stated wattage; the files carry these nominal values:
// Low 1.0W, Mid 2.5W, High 5.0W. A file's wattage picks the nearest level (a value exactly
// between two levels picks the higher one); the words Low, Mid (or Med) and High are taken
// as well, and an empty Power column means High.
//
// Fields the files have no column for (option signalling, beat shift, VOX, BCL) are not
// written and an imported channel has them Off. A channel with TX stop is written with
// Duplex "off", which other programs read as a channel that does not transmit; its transmit
// frequency, which Duplex "off" cannot carry, goes in the column TxStopFreq. A list without
// that column (or with it empty) gives such a channel transmit equal to receive.

#include "image/band.h"
#include "image/channel_edit.h"
#include "image/memory_image.h"
#include "text/text_id.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::csv {

inline constexpr std::array<std::string_view, 22> kColumns{
    "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
    "Mode",      "TStep",     "Skip",      "Power",        "Comment",    "URCALL",
    "RPT1CALL",  "RPT2CALL",  "DVCODE",    "TxStopFreq"};

// Nominal watts of Low, Mid and High, in hundredths of a watt.
inline constexpr std::array<int, 3> kPowerCentiwatts{100, 250, 500};

// The fields of one channel in use, one per column (channel is its Location).
std::vector<std::string> channelRow(int channel, const ChannelEdit& edit);

// The whole file: header and one row per channel in use, every line ended by CRLF.
std::string exportChannelsCsv(const MemoryImage& image);

// Why a row cannot be stored; refusalText names its text.
enum class Refusal {
    BadLocation,      // Location is not a channel number 1-128
    NoChannelLeft,    // placed in file order past channel 128
    LocationTaken,    // an earlier row of the file already went to this channel
    BadFrequency,     // Frequency or Offset is not a number of MHz
    OutOfBand,        // receive or transmit frequency outside the band
    OffRaster,        // not on the 5 kHz or 6.25 kHz raster
    BadDuplex,        // Duplex not one of "", +, -, split, off
    BadToneMode,      // Tone not one of "", Tone, TSQL, DTCS, Cross
    BadCrossMode,     // CrossMode not one the list knows
    ToneNotAvailable, // a CTCSS tone the radio does not have
    CodeNotAvailable, // a DCS code the radio does not have
    BadPolarity,      // DtcsPolarity not two of N and R
    BadMode,          // Mode other than FM and NFM
    BadPower,         // Power neither watts nor Low, Mid, High
    ExtraFields,      // more fields than the header has columns (a decimal comma?)
};
Text refusalText(Refusal refusal);

struct RefusedRow {
    int line = 0; // 1-based line of the file where the row starts
    Refusal reason = Refusal::BadFrequency;
    std::string value; // the offending text as the file has it
    bool operator==(const RefusedRow&) const = default;
};

struct ImportedChannel {
    int line = 0;
    int channel = 0;
    ChannelEdit edit;
    std::string fileName; // the Name as the file has it
    bool operator==(const ImportedChannel&) const = default;
};

enum class Placement {
    ByLocation, // each row to the channel its Location names
    FileOrder,  // rows in file order from a chosen channel on
};

struct ChannelCsvImport {
    // false: no header line naming a Frequency column (nor, for a paste, rows in the columns
    // channelRow writes); nothing read
    bool isList = false;
    std::vector<ImportedChannel> channels;
    std::vector<RefusedRow> refused;
    std::vector<std::string> unknownColumns; // header names not used, each once, in file order
};

// Reads a CSV text into channels for a radio of the given band. With FileOrder, the first
// row stored goes to firstChannel, the next to firstChannel + 1, and so on: a refused row takes
// no channel, and rows are stored while channels are left.
ChannelCsvImport readChannelCsv(std::string_view text, BandLimits limits, Placement placement,
                                int firstChannel = 1);

// One way of placing a list's rows on channels, as readChannelCsv takes it.
struct Placing {
    Placement placement = Placement::ByLocation;
    int firstChannel = 1;
};
// Reads the text once and places its rows each of the given ways: one list per way, in
// their order, each the same as readChannelCsv gives for that way.
std::vector<ChannelCsvImport> readChannelCsvEachWay(std::string_view text, BandLimits limits,
                                                    std::span<const Placing> ways);

// Whether the text starts (after blank lines) with a header line naming a Frequency column,
// as readChannelCsv requires; reads no further than that line.
bool hasChannelCsvHeader(std::string_view text);

// Whether a text that is no list has NUL bytes, which no text in UTF-8 has: UTF-16 or UTF-32
// without a byte-order mark, most likely, or no text at all.
bool hasUnknownEncoding(std::string_view text);

// Text pasted from the clipboard, placed in file order from firstChannel: a list with a header
// line as readChannelCsv reads it, or rows without one in the columns channelRow writes (what a
// spreadsheet gives back of copied rows when their header row was left out). Rows without a
// header count as such when the first one starts with a channel number and has a number in the
// Frequency column.
ChannelCsvImport readPastedChannels(std::string_view text, BandLimits limits, int firstChannel);
// Whether readPastedChannels reads the text as a list; reads no further than its first line.
bool isPastableChannelText(std::string_view text);

// Whether the list numbers its locations from 0 (a row for Location 0 was refused): placing
// its rows in file order from channel 1 is what the user most likely wants.
bool numbersLocationsFromZero(const ChannelCsvImport& list);

// Every name the radio cannot hold as the file writes it (letter case aside), one short text
// each, in the current language: "Line 4: \"Zürich\" -> \"ZRICH\"". When several imported
// channels end up with one name, the first changed row of them names the others
// (", the same name as channels 9-12, 20") and each later one the first of them
// (", the same name as channel 9"). Long names are cut short.
std::vector<std::string> changedNames(const ChannelCsvImport& list);

// The columns a list has and the import does not use, for a message in the current language:
// the first few by name, each cut short, then how many more there are.
std::string unknownColumnsText(const std::vector<std::string>& columns);

// A value from a list as a message shows it: at most a few dozen characters, a longer one
// cut with "…".
std::string shownValue(std::string_view value);

// Stores every imported channel as the channel dialog stores a channel. Channels the list
// does not name keep what they hold.
void storeImportedChannels(MemoryImage& image, const ChannelCsvImport& list);

// The current language's line a report shows for a refused row, its value cut short:
// "Line 7: tone the radio does not have (69.4)".
std::string refusedRowText(const RefusedRow& row);

} // namespace orvel::csv
