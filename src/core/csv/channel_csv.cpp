// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/channel_csv.h"

#include "csv/csv_records.h"
#include "csv/list_encoding.h"
#include "image/channel_record.h"
#include "image/tone_list.h"
#include "text/string_table.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory_resource>
#include <set>
#include <unordered_set>

namespace orvel::csv {
namespace {

using namespace std::string_view_literals;

// One of kColumns, named as written there and found when the program is compiled.
struct Column {
    consteval Column(const char* name) : index(indexOf(name)) {}
    std::size_t index;

  private:
    static consteval std::size_t indexOf(std::string_view name) {
        const auto at = std::find(kColumns.begin(), kColumns.end(), name);
        if (at == kColumns.end())
            throw "not a column of the file";
        return static_cast<std::size_t>(at - kColumns.begin());
    }
};

// ---- numbers as text, never through floating point ----

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal number ("145.125", "88.5", "5") as an integer scaled by 10^decimals.
// Nothing when the text is not such a number or has non-zero digits beyond the scale.
std::optional<std::int64_t> parseScaled(std::string_view text, int decimals) {
    const char* at = text.data(); // a pointer, as the reader's positions are (see NextOf)
    const char* const end = at + text.size();
    std::int64_t whole = 0;
    bool digits = false;
    for (; at != end && isDigit(*at); ++at) {
        if (whole > 1'000'000'000)
            return std::nullopt;
        whole = whole * 10 + (*at - '0');
        digits = true;
    }
    std::int64_t fraction = 0;
    int taken = 0;
    if (at != end && *at == '.') {
        for (++at; at != end && isDigit(*at); ++at) {
            digits = true;
            if (taken < decimals) {
                fraction = fraction * 10 + (*at - '0');
                ++taken;
            } else if (*at != '0') {
                return std::nullopt;
            }
        }
    }
    if (!digits || at != end)
        return std::nullopt;
    for (; taken < decimals; ++taken)
        fraction *= 10;
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    return whole * scale + fraction;
}

// A number of at least zero, scaled by 10^decimals, written with that many decimals into out.
void writeScaled(std::string& out, std::int64_t value, int decimals) {
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    char digits[20];
    const auto written = [&digits](std::int64_t number) {
        return std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr);
    };
    out.assign(written(value / scale));
    out += '.';
    const std::string_view fraction = written(value % scale);
    out.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    out += fraction;
}

// Frequencies are written with six decimals; the image holds units of 10 Hz (five).
void writeMHz(std::string& out, Frequency f) {
    writeScaled(out, f, 5);
    out += '0';
}

std::string formatMHz(Frequency f) {
    std::string text;
    writeMHz(text, f);
    return text;
}

// The words a file may use are English: only A-Z have a case here (the same in every locale,
// and no call into the locale for each character).
constexpr char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerLetter(x) == lowerLetter(y);
           });
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lowerLetter(c);
    return out;
}

// ---- the radio's tones ----

// A CTCSS tone in tenths of a hertz and its list position.
std::optional<int> ctcssPosition(std::int64_t tenths) {
    static const std::vector<std::int64_t> tones = [] {
        std::vector<std::int64_t> list;
        for (int position = tone::kFirstCtcss; position < tone::kFirstDcsNormal; ++position)
            list.push_back(parseScaled(toneListText(position), 1).value_or(-1));
        return list;
    }();
    const auto at = std::find(tones.begin(), tones.end(), tenths);
    if (at == tones.end())
        return std::nullopt;
    return tone::kFirstCtcss + static_cast<int>(at - tones.begin());
}

// A DCS code as written ("023", "23") and its index 0-106 in the list.
std::optional<int> dcsIndex(std::string_view text) {
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; }))
        return std::nullopt;
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (int k = 0; k < tone::kFirstDcsInverted - tone::kFirstDcsNormal; ++k)
            list.push_back(toneListText(tone::kFirstDcsNormal + k).substr(1, 3));
        return list;
    }();
    std::string code(3 - text.size(), '0');
    code += text;
    const auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end())
        return std::nullopt;
    return static_cast<int>(at - codes.begin());
}

// One side of a channel's signalling as the files describe it.
struct Signal {
    enum Kind { None, Ctcss, Dcs } kind = None;
    int position = 0; // list position (for DCS: of the normal-polarity code)
    bool reversed = false;
};

Signal signalOf(ToneCode code) {
    const int position = positionFromToneCode(code);
    if (position >= tone::kFirstCtcss && position < tone::kFirstDcsNormal)
        return {Signal::Ctcss, position, false};
    if (position >= tone::kFirstDcsNormal && position < tone::kFirstDcsInverted)
        return {Signal::Dcs, position, false};
    if (position >= tone::kFirstDcsInverted && position < toneListCount)
        return {Signal::Dcs, position - (tone::kFirstDcsInverted - tone::kFirstDcsNormal), true};
    return {}; // None, or a code past the list's end
}

ToneCode toneCodeOf(const Signal& s) {
    switch (s.kind) {
    case Signal::Ctcss:
        return toneCodeFromPosition(s.position);
    case Signal::Dcs:
        return toneCodeFromPosition(
            s.reversed ? s.position + (tone::kFirstDcsInverted - tone::kFirstDcsNormal)
                       : s.position);
    case Signal::None:
        break;
    }
    return {};
}

// ---- writing ----

// What the tone and code columns hold when a side does not use them.
constexpr std::string_view kPlaceholderTone = "88.5", kPlaceholderCode = "023";

// One channel's fields: views of constant words and of the texts made for it here. Filled
// again for each row of a file, its texts keep their storage: a row costs no allocation.
struct ChannelFields {
    std::array<std::string_view, kColumns.size()> fields;
    std::string location, name, frequency, offset, rTone, cTone, txCode, rxCode, cross, power,
        txStopFrequency;
};

void fillChannelFields(int channel, const ChannelEdit& edit, ChannelFields& row) {
    row.fields = {};
    // views are taken once the texts are complete, as writing to a text may move it
    const auto set = [&row](Column column, std::string_view value) {
        row.fields[column.index] = value;
    };
    row.location.assign(std::to_string(channel));
    row.name.assign(edit.name, 0, edit.name.find_last_not_of(' ') + 1);
    writeMHz(row.frequency, edit.receive);
    std::string_view duplex;
    row.txStopFrequency.clear();
    if (edit.txStop) {
        duplex = "off";
        writeMHz(row.offset, 0);
        // one of zero or below has no MHz form: left empty, it reads back as the receive one
        if (edit.transmit > 0)
            writeMHz(row.txStopFrequency, edit.transmit);
    } else if (edit.transmit == edit.receive) {
        duplex = "";
        writeMHz(row.offset, 0);
    } else if (edit.transmit > edit.receive) {
        duplex = "+";
        writeMHz(row.offset, edit.transmit - edit.receive);
    } else if (edit.transmit > 0) {
        duplex = "-";
        writeMHz(row.offset, edit.receive - edit.transmit);
    } else { // a transmit frequency below zero has no offset form
        duplex = "split";
        writeMHz(row.offset, 0);
    }

    const Signal tx = signalOf(edit.encode);
    const Signal rx = signalOf(edit.decode);
    row.rTone =
        tx.kind == Signal::Ctcss ? toneListText(tx.position) : std::string(kPlaceholderTone);
    row.cTone =
        rx.kind == Signal::Ctcss ? toneListText(rx.position) : std::string(kPlaceholderTone);
    // a DCS code as listed ("D023N"), without its letters
    const auto dcsCode = [](std::string& out, int position) {
        out.assign(toneListText(position), 1, 3);
    };
    if (tx.kind == Signal::Dcs)
        dcsCode(row.txCode, tx.position);
    else
        row.txCode = kPlaceholderCode;
    if (rx.kind == Signal::Dcs)
        dcsCode(row.rxCode, rx.position);
    else
        row.rxCode = kPlaceholderCode;
    row.cross = "Tone->Tone";
    const auto side = [](const Signal& s) {
        return s.kind == Signal::Ctcss ? "Tone" : s.kind == Signal::Dcs ? "DTCS" : "";
    };
    std::string_view mode;
    if (tx.kind == Signal::None && rx.kind == Signal::None) {
        mode = "";
    } else if (tx.kind == Signal::Ctcss && rx.kind == Signal::None) {
        mode = "Tone";
    } else if (tx.kind == Signal::Ctcss && rx.kind == Signal::Ctcss && tx.position == rx.position) {
        mode = "TSQL";
        row.rTone = row.cTone;
    } else if (tx.kind == Signal::Dcs && rx.kind == Signal::Dcs && tx.position == rx.position) {
        mode = "DTCS";
    } else {
        mode = "Cross";
        ((row.cross = side(tx)) += "->") += side(rx);
        if (tx.kind == Signal::Dcs && rx.kind != Signal::Dcs)
            row.rxCode = row.txCode;
        if (rx.kind == Signal::Dcs && tx.kind != Signal::Dcs)
            row.txCode = row.rxCode;
    }
    const int power = std::clamp(edit.power, 0, 2);
    writeScaled(row.power, kPowerCentiwatts[static_cast<std::size_t>(power)] / 10, 1);
    row.power += 'W';

    static constexpr std::array<std::string_view, 4> polarities{"NN", "NR", "RN", "RR"};
    set("Location", row.location);
    set("Name", row.name);
    set("Frequency", row.frequency);
    set("Duplex", duplex);
    set("Offset", row.offset);
    set("Tone", mode);
    set("rToneFreq", row.rTone);
    set("cToneFreq", row.cTone);
    set("DtcsCode", row.txCode);
    set("DtcsPolarity", polarities[(tx.reversed ? 2u : 0u) + (rx.reversed ? 1u : 0u)]);
    set("RxDtcsCode", row.rxCode);
    set("CrossMode", row.cross);
    set("Mode", edit.narrow ? "NFM" : "FM");
    set("TStep", rasterOfShownFrequency(edit.receive) == Raster::Khz5 ? "5.00" : "6.25");
    set("Skip", edit.scanned ? "" : "S");
    set("Power", row.power);
    set("TxStopFreq", row.txStopFrequency);
}

// What a reader would split or trim of its leading blank is quoted.
bool needsQuotes(std::string_view text) {
    static constexpr CharacterSet kSplitting = characterSet(",\"\r\n\t");
    if (!text.empty() && text.front() == ' ')
        return true;
    for (const char c : text)
        if (kSplitting[static_cast<unsigned char>(c)])
            return true;
    return false;
}

} // namespace

std::vector<std::string> channelRow(int channel, const ChannelEdit& edit) {
    ChannelFields row;
    fillChannelFields(channel, edit, row);
    return {row.fields.begin(), row.fields.end()};
}

std::string exportChannelsCsv(const MemoryImage& image) {
    std::string out;
    auto line = [&out](const auto& fields) {
        bool first = true;
        for (const std::string_view text : fields) {
            if (!first)
                out += ',';
            first = false;
            if (needsQuotes(text)) {
                out += '"';
                for (char c : text) {
                    if (c == '"')
                        out += '"';
                    out += c;
                }
                out += '"';
            } else {
                out += text;
            }
        }
        out += "\r\n";
    };
    line(kColumns);
    ChannelFields row;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (isChannelEmpty(image, channel))
            continue;
        fillChannelFields(channel, loadChannelEdit(image, channel), row);
        line(row.fields);
    }
    return out;
}

Text refusalText(Refusal refusal) {
    // In the order of Refusal.
    static constexpr Text kTexts[] = {Text::CsvLocationNotAChannel,  Text::CsvNoChannelLeft,
                                      Text::CsvChannelAlreadyGiven,  Text::CsvFrequencyNotANumber,
                                      Text::CsvFrequencyOutsideBand, Text::CsvFrequencyOffRaster,
                                      Text::CsvUnknownDuplex,        Text::CsvUnknownToneMode,
                                      Text::CsvUnknownCrossMode,     Text::CsvUnknownCtcssTone,
                                      Text::CsvUnknownDcsCode,       Text::CsvUnknownDcsPolarity,
                                      Text::CsvUnknownMode,          Text::CsvUnknownPower,
                                      Text::CsvMoreFieldsThanColumns};
    static_assert(std::size(kTexts) == static_cast<std::size_t>(Refusal::ExtraFields) + 1);
    return kTexts[static_cast<int>(refusal)];
}

namespace {

// Unknown columns a message names; the others it counts.
constexpr std::size_t kColumnsNamed = 5;

// A text of the string table, in the current language, with its %1 filled in.
std::string textWith(Text textId, std::string_view argument) {
    std::string text(loadText(textId));
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// "Line 7: ", in the current language.
std::string lineText(int line) {
    return textWith(Text::CsvLine, std::to_string(line));
}

} // namespace

std::string shownValue(std::string_view value) {
    // Counted in characters: a cut never splits one.
    constexpr int kShownCharacters = 40;
    int characters = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const bool startsACharacter = (static_cast<unsigned char>(value[at]) & 0xC0) != 0x80;
        if (startsACharacter && characters++ == kShownCharacters)
            return std::string(value.substr(0, at)) + "…";
    }
    return std::string(value);
}

std::string refusedRowText(const RefusedRow& row) {
    std::string text = lineText(row.line);
    text += loadText(refusalText(row.reason));
    if (!row.value.empty())
        text += " (" + shownValue(row.value) + ")";
    return text;
}

std::string unknownColumnsText(const std::vector<std::string>& columns) {
    std::string text;
    for (std::size_t i = 0; i < std::min(columns.size(), kColumnsNamed); ++i)
        (text += i == 0 ? "" : ", ") += shownValue(columns[i]);
    if (columns.size() > kColumnsNamed)
        text += textWith(Text::AndNMore, std::to_string(columns.size() - kColumnsNamed));
    return text;
}

namespace {

// ---- reading ----

// The column a header names, letter case aside.
std::optional<std::size_t> columnNamed(std::string_view name) {
    // which columns have a name of each length and first letter: a header name is compared
    // with those only, and most names of a wide header with none
    constexpr std::size_t kLongest = 12;
    static_assert(kColumns.size() <= 32);
    static constexpr auto candidates = [] {
        std::array<std::array<std::uint32_t, 26>, kLongest + 1> masks{};
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            const auto first = static_cast<std::size_t>(lowerLetter(kColumns[i][0]) - 'a');
            masks.at(kColumns[i].size()).at(first) |= std::uint32_t{1} << i;
        }
        return masks;
    }();
    if (name.empty() || name.size() > kLongest)
        return std::nullopt;
    const char first = lowerLetter(name[0]);
    if (first < 'a' || first > 'z')
        return std::nullopt;
    for (std::uint32_t mask = candidates[name.size()][static_cast<std::size_t>(first - 'a')];
         mask != 0; mask &= mask - 1) {
        const auto column = static_cast<std::size_t>(std::countr_zero(mask));
        if (equalIgnoringCase(kColumns[column], name))
            return column;
    }
    return std::nullopt;
}

struct RowError {
    Refusal reason;
    std::string value;
};

// For each of kColumns, the field that holds it (npos: the file lacks the column).
using ColumnFields = std::array<std::size_t, kColumns.size()>;

// A row's values by column name, empty for a column the file lacks.
class RowView {
  public:
    RowView(const ColumnFields& columns, const Record& record, bool decimalComma)
        : columns_(columns), record_(record), decimalComma_(decimalComma) {}
    std::string_view operator[](Column column) const {
        const std::size_t field = columns_[column.index];
        if (field >= record_.fields.size())
            return {};
        return record_.fields[field];
    }
    // A number's text, its decimal comma (in a list separated by semicolons) made a point.
    std::string number(Column column) const {
        std::string text((*this)[column]);
        if (decimalComma_)
            std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }

  private:
    const ColumnFields& columns_;
    const Record& record_;
    bool decimalComma_;
};

std::optional<Signal> readCtcss(std::string_view text, RowError& error) {
    const auto tenths = parseScaled(text, 1);
    const auto position = tenths ? ctcssPosition(*tenths) : std::nullopt;
    if (!position) {
        error = {Refusal::ToneNotAvailable, std::string(text)};
        return std::nullopt;
    }
    return Signal{Signal::Ctcss, *position, false};
}

std::optional<Signal> readDcs(std::string_view text, bool reversed, RowError& error) {
    const auto index = dcsIndex(text);
    if (!index) {
        error = {Refusal::CodeNotAvailable, std::string(text)};
        return std::nullopt;
    }
    return Signal{Signal::Dcs, tone::kFirstDcsNormal + *index, reversed};
}

// The column a side's tone is read from.
enum class ToneSource { None, RToneFreq, CToneFreq, DtcsCode, RxDtcsCode, TransmitCode };

// Fills edit's tones from the row; false with error set when the row cannot be held.
bool readTones(const RowView& row, ChannelEdit& edit, RowError& error) {
    std::string_view mode = row["Tone"];
    // Older lists: DTCS-R is DTCS with the polarities reversed; TSQL-R (squelch that opens
    // without the tone) the radio cannot do, and reads as TSQL, which sends the same tone.
    const bool dtcsReversed = equalIgnoringCase(mode, "dtcs-r");
    if (dtcsReversed)
        mode = "dtcs";
    else if (equalIgnoringCase(mode, "tsql-r"))
        mode = "tsql";
    ToneSource txFrom = ToneSource::None, rxFrom = ToneSource::None;
    if (mode.empty()) {
    } else if (equalIgnoringCase(mode, "tone")) {
        txFrom = ToneSource::RToneFreq;
    } else if (equalIgnoringCase(mode, "tsql")) {
        txFrom = rxFrom = ToneSource::CToneFreq;
    } else if (equalIgnoringCase(mode, "dtcs")) {
        txFrom = ToneSource::DtcsCode;
        rxFrom = ToneSource::TransmitCode;
    } else if (equalIgnoringCase(mode, "cross")) {
        const std::string cross = lower(row["CrossMode"]);
        const auto arrow = cross.find("->");
        const std::string tx = arrow == std::string::npos ? "" : cross.substr(0, arrow);
        const std::string rx = arrow == std::string::npos ? "" : cross.substr(arrow + 2);
        const auto valid = [](const std::string& s) {
            return s.empty() || s == "tone"sv || s == "dtcs"sv;
        };
        if (arrow == std::string::npos || !valid(tx) || !valid(rx) || (tx.empty() && rx.empty())) {
            error = {Refusal::BadCrossMode, std::string(row["CrossMode"])};
            return false;
        }
        txFrom = tx == "tone"sv   ? ToneSource::RToneFreq
                 : tx == "dtcs"sv ? ToneSource::DtcsCode
                                  : ToneSource::None;
        rxFrom = rx == "tone"sv   ? ToneSource::CToneFreq
                 : rx == "dtcs"sv ? ToneSource::RxDtcsCode
                                  : ToneSource::None;
    } else {
        error = {Refusal::BadToneMode, std::string(row["Tone"])};
        return false;
    }
    bool txReversed = false, rxReversed = false;
    if (txFrom == ToneSource::DtcsCode || rxFrom == ToneSource::RxDtcsCode) {
        std::string polarity = lower(row["DtcsPolarity"]);
        if (polarity.empty())
            polarity = "nn";
        if (polarity.size() != 2 || (polarity[0] != 'n' && polarity[0] != 'r') ||
            (polarity[1] != 'n' && polarity[1] != 'r')) {
            error = {Refusal::BadPolarity, std::string(row["DtcsPolarity"])};
            return false;
        }
        txReversed = (polarity[0] == 'r') != dtcsReversed;
        rxReversed = (polarity[1] == 'r') != dtcsReversed;
    }
    const auto read = [&row, &error](ToneSource from, bool reversed) -> std::optional<Signal> {
        switch (from) {
        case ToneSource::RToneFreq:
            return readCtcss(row.number("rToneFreq"), error);
        case ToneSource::CToneFreq:
            return readCtcss(row.number("cToneFreq"), error);
        case ToneSource::DtcsCode:
            return readDcs(row["DtcsCode"], reversed, error);
        case ToneSource::RxDtcsCode:
            return readDcs(row["RxDtcsCode"], reversed, error);
        case ToneSource::None:
        case ToneSource::TransmitCode:
            break;
        }
        return Signal{};
    };
    const auto tx = read(txFrom, txReversed);
    if (!tx)
        return false;
    auto rx = read(rxFrom, rxReversed);
    if (!rx)
        return false;
    if (rxFrom == ToneSource::TransmitCode)
        rx = Signal{tx->kind, tx->position, rxReversed};
    edit.encode = toneCodeOf(*tx);
    edit.decode = toneCodeOf(*rx);
    return true;
}

bool onRaster(Frequency f) {
    return f % 500 == 0 || f % 625 == 0;
}

std::optional<int> readPower(std::string_view text) {
    if (text.empty() || equalIgnoringCase(text, "high"))
        return 2;
    if (equalIgnoringCase(text, "mid") || equalIgnoringCase(text, "med") ||
        equalIgnoringCase(text, "medium"))
        return 1;
    if (equalIgnoringCase(text, "low"))
        return 0;
    std::string_view number = text;
    if (!number.empty() && (number.back() == 'W' || number.back() == 'w'))
        number.remove_suffix(1);
    const auto centiwatts = parseScaled(trim(number), 2);
    if (!centiwatts)
        return std::nullopt;
    int best = 0;
    for (int level = 1; level < 3; ++level) // nearest level; at a tie the higher one
        if (std::llabs(*centiwatts - kPowerCentiwatts[static_cast<std::size_t>(level)]) <=
            std::llabs(*centiwatts - kPowerCentiwatts[static_cast<std::size_t>(best)]))
            best = level;
    return best;
}

// The channel a row describes, or why it cannot be held.
std::optional<ChannelEdit> readRow(const RowView& row, BandLimits limits, RowError& error) {
    ChannelEdit edit;
    edit.inUse = true;
    const std::string frequencyText = row.number("Frequency");
    const auto receive = parseScaled(frequencyText, 5);
    if (!receive || *receive == 0) {
        // a number with finer digits than 10 Hz is a number still, but off every raster
        if (parseScaled(frequencyText, 9))
            error = {Refusal::OffRaster, std::string(frequencyText)};
        else
            error = {Refusal::BadFrequency, std::string(frequencyText)};
        return std::nullopt;
    }
    edit.receive = *receive;

    const std::string_view duplex = row["Duplex"];
    const bool offsetUsed = duplex == "+" || duplex == "-" || equalIgnoringCase(duplex, "split");
    const bool off = equalIgnoringCase(duplex, "off");
    // Duplex "off" carries no offset: Orvel's own column holds the transmit frequency then
    const std::string offsetText = off ? row.number("TxStopFreq") : row.number("Offset");
    std::optional<std::int64_t> offset =
        offsetText.empty() ? std::optional<std::int64_t>(0) : parseScaled(offsetText, 5);
    if ((offsetUsed || off) && !offset) {
        error = {parseScaled(offsetText, 9) ? Refusal::OffRaster : Refusal::BadFrequency,
                 std::string(offsetText)};
        return std::nullopt;
    }
    if (duplex.empty()) {
        edit.transmit = edit.receive;
    } else if (duplex == "+") {
        edit.transmit = edit.receive + *offset;
    } else if (duplex == "-") {
        edit.transmit = edit.receive - *offset;
    } else if (equalIgnoringCase(duplex, "split")) {
        edit.transmit = *offset;
    } else if (off) {
        edit.transmit = offsetText.empty() ? edit.receive : *offset;
        edit.txStop = true;
    } else {
        error = {Refusal::BadDuplex, std::string(duplex)};
        return std::nullopt;
    }
    const Frequency lowerEdge = frequencyFromMHz(limits.lower);
    const Frequency upperEdge = frequencyFromMHz(limits.upper);
    for (const Frequency f : {edit.receive, edit.transmit}) {
        if (f < lowerEdge || f >= upperEdge) { // in Hz or kHz, perhaps: name the band
            error = {Refusal::OutOfBand, formatMHz(std::max<Frequency>(f, 0)) +
                                             " MHz; the band is " + std::to_string(limits.lower) +
                                             "-" + std::to_string(limits.upper) + " MHz"};
            return std::nullopt;
        }
        if (!onRaster(f)) {
            error = {Refusal::OffRaster, formatMHz(f)};
            return std::nullopt;
        }
    }
    // the dialog keeps the raster of the transmit frequency, committed last
    edit.raster = rasterOfShownFrequency(edit.transmit);

    if (!readTones(row, edit, error))
        return std::nullopt;

    const std::string_view mode = row["Mode"];
    if (equalIgnoringCase(mode, "nfm"))
        edit.narrow = true;
    else if (!mode.empty() && !equalIgnoringCase(mode, "fm")) {
        error = {Refusal::BadMode, std::string(mode)};
        return std::nullopt;
    }

    const auto power = readPower(row.number("Power"));
    if (!power) {
        error = {Refusal::BadPower, std::string(row["Power"])};
        return std::nullopt;
    }
    edit.power = *power;

    edit.scanned = !equalIgnoringCase(row["Skip"], "s");

    for (const char c : row["Name"]) {
        if (edit.name.size() == static_cast<std::size_t>(kChannelNameShownLength))
            break;
        if (const auto accepted = channelNameCharacter(static_cast<unsigned char>(c)))
            edit.name += *accepted;
    }
    return edit;
}

// The header line: which field holds each column, and the names not used. Pasted rows without
// a header have the columns of channelRow, and their first line is a row.
struct Header {
    Record record;
    ColumnFields columns;
    std::size_t width = 0;                   // the fields a row may have
    std::vector<std::string> unknownColumns; // each once, in file order
    bool firstLineIsRow = false;
    bool hasFrequency() const { return columns[Column("Frequency").index] != std::string::npos; }
};

// Reads the first line with text as the header; false when the text has none.
bool readHeader(RecordReader& reader, std::size_t firstLineFields, Header& header) {
    // The lists of fields are sized once (a line may have hundreds of thousands): the header's
    // for the first line, the records' for the header.
    header.record.fields.reserve(firstLineFields);
    while (reader.next(header.record) && blank(header.record)) {
    }
    if (blank(header.record))
        return false;
    header.columns.fill(std::string::npos);
    header.width = header.record.fields.size();
    // the names not used, each once; a header may have thousands, so the set's entries come
    // from one growing buffer rather than an allocation each
    std::pmr::monotonic_buffer_resource unknownEntries;
    std::pmr::unordered_set<std::string_view> unknown(&unknownEntries);
    const std::vector<std::string_view>& names = header.record.fields;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        if (name.empty())
            continue; // a trailing delimiter
        const auto known = columnNamed(name);
        if (!known) {
            if (unknown.empty()) { // sized once, for a header of thousands of names
                unknown.reserve(names.size());
                header.unknownColumns.reserve(names.size());
            }
            if (unknown.insert(name).second)
                header.unknownColumns.emplace_back(name);
            continue;
        }
        std::size_t& field = header.columns[*known];
        if (field == std::string::npos) // the first of repeated columns counts
            field = i;
    }
    return true;
}

// Whether a line reads as a row that channelRow writes: a channel number first, and a number
// in the Frequency column.
bool looksLikeChannelRow(const Record& record) {
    const auto field = [&record](Column column) {
        return column.index < record.fields.size() ? record.fields[column.index]
                                                   : std::string_view();
    };
    const auto location = parseScaled(field("Location"), 0);
    return location && *location >= 1 && *location <= kChannelCount &&
           parseScaled(field("Frequency"), 9);
}

// Reads the header, or, where rows may come without one, takes a first line that reads as a
// row for the first row; false when the text is no list.
bool startList(RecordReader& reader, std::size_t firstLineFields, bool rowsWithoutHeader,
               Header& header) {
    if (!readHeader(reader, firstLineFields, header))
        return false;
    if (header.hasFrequency())
        return true;
    if (!rowsWithoutHeader || !looksLikeChannelRow(header.record))
        return false;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        header.columns[i] = i;
    header.width = kColumns.size();
    header.unknownColumns.clear();
    header.firstLineIsRow = true;
    return true;
}

// Whether the text starts a list; reads no further than its first line.
bool startsAList(std::string_view text, bool rowsWithoutHeader) {
    std::string decoded;
    text = utf8ListText(text, decoded);
    const auto [delimiter, firstLineFields] = detectDelimiter(text);
    RecordReader reader(text, delimiter);
    Header header;
    return startList(reader, firstLineFields, rowsWithoutHeader, header);
}

// One way of placing rows, as the rows come.
struct PlacingState {
    Placing way;
    ChannelCsvImport& result;
    int next = way.firstChannel;
    std::array<bool, kChannelCount + 1> taken{};
};

// Places one row each way.
void placeRow(const Header& header, const Record& record, bool decimalComma, BandLimits limits,
              std::vector<PlacingState>& states) {
    const RowView row(header.columns, record, decimalComma);
    // A field past the header's columns (other than a trailing separator) is a value that
    // belongs nowhere: "6,F,145,5" is 145,5 MHz with a decimal comma.
    const auto extra =
        std::find_if(record.fields.begin() +
                         static_cast<std::ptrdiff_t>(std::min(header.width, record.fields.size())),
                     record.fields.end(), [](std::string_view f) { return !f.empty(); });
    if (extra != record.fields.end()) {
        for (PlacingState& state : states)
            state.result.refused.push_back(
                {record.line, Refusal::ExtraFields, std::string(*extra)});
        return;
    }
    // the row's values are read when a way first needs them, and once
    bool valuesRead = false;
    std::optional<ChannelEdit> edit;
    RowError error{Refusal::BadFrequency, {}};
    for (PlacingState& state : states) {
        ChannelCsvImport& result = state.result;
        const bool byLocation = state.way.placement == Placement::ByLocation;
        int channel = state.next;
        if (byLocation) {
            const auto location = parseScaled(row["Location"], 0);
            if (!location || *location < 1 || *location > kChannelCount) {
                result.refused.push_back(
                    {record.line, Refusal::BadLocation, std::string(row["Location"])});
                continue;
            }
            channel = static_cast<int>(*location);
            if (state.taken[static_cast<std::size_t>(channel)]) {
                result.refused.push_back(
                    {record.line, Refusal::LocationTaken, std::to_string(channel)});
                continue;
            }
        }
        if (!valuesRead) {
            edit = readRow(row, limits, error);
            valuesRead = true;
        }
        if (!edit) {
            result.refused.push_back({record.line, error.reason, error.value});
            continue;
        }
        // in file order a refused row takes no channel: the next row stored gets it
        if (!byLocation) {
            if (channel < 1 || channel > kChannelCount) {
                result.refused.push_back(
                    {record.line, Refusal::NoChannelLeft, std::string(row["Name"])});
                continue;
            }
            ++state.next;
        }
        state.taken[static_cast<std::size_t>(channel)] = true;
        result.channels.push_back({record.line, channel, *edit, std::string(row["Name"])});
    }
}

std::vector<ChannelCsvImport> readList(std::string_view text, BandLimits limits,
                                       std::span<const Placing> ways, bool rowsWithoutHeader) {
    std::vector<ChannelCsvImport> results(ways.size());
    std::string decoded;
    text = utf8ListText(text, decoded);
    const auto [delimiter, firstLineFields] = detectDelimiter(text);
    RecordReader reader(text, delimiter);
    Header header;
    if (!startList(reader, firstLineFields, rowsWithoutHeader, header))
        return results;
    std::vector<PlacingState> states;
    states.reserve(ways.size());
    for (std::size_t i = 0; i < ways.size(); ++i) {
        results[i].isList = true;
        results[i].unknownColumns = header.unknownColumns;
        states.push_back({ways[i], results[i]});
    }
    const bool decimalComma = delimiter == ';';
    if (header.firstLineIsRow)
        placeRow(header, header.record, decimalComma, limits, states);
    Record record;
    record.fields.reserve(header.width);
    while (reader.next(record))
        if (!blank(record))
            placeRow(header, record, decimalComma, limits, states);
    return results;
}

// "9-12, 20": channel numbers in order, runs of them as ranges.
std::string channelRanges(std::vector<int> channels) {
    std::sort(channels.begin(), channels.end());
    std::string text;
    for (std::size_t first = 0; first < channels.size();) {
        std::size_t last = first;
        while (last + 1 < channels.size() && channels[last + 1] == channels[last] + 1)
            ++last;
        (text += text.empty() ? "" : ", ") += std::to_string(channels[first]);
        if (last > first)
            (text += '-') += std::to_string(channels[last]);
        first = last + 1;
    }
    return text;
}

} // namespace

bool hasChannelCsvHeader(std::string_view text) {
    return startsAList(text, false);
}

bool hasUnknownEncoding(std::string_view text) {
    std::string decoded;
    return utf8ListText(text, decoded).find('\0') != std::string_view::npos;
}

std::vector<ChannelCsvImport> readChannelCsvEachWay(std::string_view text, BandLimits limits,
                                                    std::span<const Placing> ways) {
    return readList(text, limits, ways, false);
}

ChannelCsvImport readChannelCsv(std::string_view text, BandLimits limits, Placement placement,
                                int firstChannel) {
    const Placing way{placement, firstChannel};
    return std::move(readList(text, limits, {&way, 1}, false).front());
}

ChannelCsvImport readPastedChannels(std::string_view text, BandLimits limits, int firstChannel) {
    const Placing way{Placement::FileOrder, firstChannel};
    return std::move(readList(text, limits, {&way, 1}, true).front());
}

bool isPastableChannelText(std::string_view text) {
    return startsAList(text, true);
}

bool numbersLocationsFromZero(const ChannelCsvImport& list) {
    return std::any_of(list.refused.begin(), list.refused.end(), [](const RefusedRow& row) {
        return row.reason == Refusal::BadLocation && parseScaled(row.value, 0) == 0;
    });
}

std::vector<std::string> changedNames(const ChannelCsvImport& list) {
    const auto stored = [](const ImportedChannel& c) {
        std::string name = c.edit.name;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        return name;
    };
    std::map<std::string, std::vector<int>> channelsByName; // each name's channels, in list order
    for (const ImportedChannel& c : list.channels)
        channelsByName[stored(c)].push_back(c.channel);
    // The first changed row of a shared name names the other channels; the later ones name
    // the first channel only, so that each line stays short however many share the name.
    std::set<std::string> sharedNamesTold;
    std::vector<std::string> texts;
    for (const ImportedChannel& c : list.channels) {
        const std::string wanted = upperCaseName(trim(c.fileName));
        const std::string name = stored(c);
        if (wanted == name)
            continue;
        std::string text =
            lineText(c.line) + "\"" + shownValue(c.fileName) + "\" -> \"" + name + "\"";
        const std::vector<int>& sharing = channelsByName[name];
        if (!name.empty() && sharing.size() > 1) {
            if (sharedNamesTold.insert(name).second) {
                std::vector<int> others;
                std::copy_if(sharing.begin(), sharing.end(), std::back_inserter(others),
                             [&c](int channel) { return channel != c.channel; });
                text += textWith(others.size() == 1 ? Text::SameNameAsChannel
                                                    : Text::SameNameAsChannels,
                                 channelRanges(others));
            } else {
                text += textWith(Text::SameNameAsChannel, std::to_string(sharing.front()));
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

void storeImportedChannels(MemoryImage& image, const ChannelCsvImport& list) {
    for (const ImportedChannel& imported : list.channels)
        storeChannelEdit(image, imported.channel, imported.edit);
}

} // namespace orvel::csv
