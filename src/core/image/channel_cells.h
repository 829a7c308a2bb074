// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a channel looks in the main window's grid, and the rules by which an edited cell is
// written back into the image: frequencies clamped into the band and snapped onto the
// 5 kHz or 6.25 kHz raster, the transmit frequency kept as a shift direction and offset.

#include "band.h"
#include "channel_record.h"
#include "frequency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvel {

// Grid columns 1-6; column 0 holds the channel number.
enum class GridColumn { Rx = 1, Tx, Decode, Encode, Power, Scan };
inline constexpr int kGridDataColumns = 6;

// The six display texts of a channel, indexed by GridColumn - 1. Empty channels show "".
struct ChannelGridRow {
    std::array<std::string, kGridDataColumns> cells;
    std::string& operator[](GridColumn c) { return cells[static_cast<int>(c) - 1]; }
    const std::string& operator[](GridColumn c) const { return cells[static_cast<int>(c) - 1]; }
    bool operator==(const ChannelGridRow&) const = default;
};

// The cells a commit changes; cells left unset keep the text they showed.
struct ChannelRowUpdate {
    std::array<std::optional<std::string>, kGridDataColumns> cells;
    std::optional<std::string>& operator[](GridColumn c) { return cells[static_cast<int>(c) - 1]; }
    const std::optional<std::string>& operator[](GridColumn c) const {
        return cells[static_cast<int>(c) - 1];
    }
    bool changesNothing() const;
};

enum class ToneSlot { Decode, Encode };

// Receive +/- offset by the shift direction (11 reads as minus); may be negative.
Frequency transmitFrequency(const MemoryImage& image, Address record);

// "Low", "Mid" or "High" (a stored 3 shows as High), in the current language.
std::string powerText(int power);
// "yes" or "no", in the current language.
std::string scanText(bool scanned);

ChannelGridRow channelGridRow(const MemoryImage& image, int channel);

struct SnappedFrequency {
    Frequency frequency;
    Raster raster;
    bool operator==(const SnappedFrequency&) const = default;
};

// A channel's receive frequency fitted to the band: at or above the upper edge it becomes the
// upper edge less 5 kHz, below the lower edge the lower edge; inside, whichever raster point
// is nearer, 5 kHz winning a tie.
SnappedFrequency frequencySnap(EnteredFrequency frequency, BandLimits limits);

struct Shift {
    ShiftDirection direction;
    Frequency offset;
    bool operator==(const Shift&) const = default;
};
Shift shiftFromFrequencies(Frequency receive, Frequency transmit);
// Writes the direction into byte 12 bits 7-6 and the offset into bytes 4-7 of a record.
void writeShift(MemoryImage& image, Address record, Shift shift);

// An entry that reads as 0 erases the channel; an entry for an empty channel creates it
// (transmit = receive, no tones, High power, not scanned); an entry for a channel in use
// keeps its transmit frequency, moved onto the new raster.
ChannelRowUpdate commitChannelRx(MemoryImage& image, BandLimits limits, int channel,
                                 std::string_view text);
// An entry that reads as 0 changes nothing; so does any entry for an empty channel.
ChannelRowUpdate commitChannelTx(MemoryImage& image, BandLimits limits, int channel,
                                 std::string_view text);
ChannelRowUpdate commitChannelTone(MemoryImage& image, int channel, ToneSlot slot, int position);
ChannelRowUpdate commitChannelPower(MemoryImage& image, int channel, int power);
ChannelRowUpdate commitChannelScan(MemoryImage& image, int channel, bool scanned);

// Erases a channel the way the grid and a band change do: record 0xFF with byte 13 = 0x0F,
// marked empty and not scanned. Its name stays.
void eraseChannel(MemoryImage& image, int channel);

} // namespace orvel
