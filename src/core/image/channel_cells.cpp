// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_cells.h"

#include "text/string_table.h"
#include "tone_list.h"

#include <cstdlib>

namespace orvel {

namespace {

// A frequency that is a multiple of 500 (5 kHz) counts as the 5 kHz raster; anything else counts
// as 6.25 kHz. For example, 145.0125 MHz is 14501250, which leaves 250 over, so it is 6.25 kHz.
Raster rasterOf(Frequency receive) {
    return receive % 500 == 0 ? Raster::Khz5 : Raster::Khz6_25;
}

void writeRaster(MemoryImage& image, Address rec, Raster raster) {
    image.writeBits(rec + record::kModes, record::kRasterMask, static_cast<Byte>(raster));
}

// The distance is measured in the entered value's own nanoMHz units, so digits finer than 10 Hz
// still decide which raster point is nearer.
std::int64_t distance(EnteredFrequency value, Frequency candidate) {
    return std::llabs(value.nanoMHz - EnteredFrequency::fromFrequency(candidate).nanoMHz);
}

std::string committedText(Frequency f) {
    return formatFrequency(f, FrequencyPattern::Committed);
}
} // namespace

// True only when every cell is unset, so the grid has nothing to redraw.
bool ChannelRowUpdate::changesNothing() const {
    for (const auto& cell : cells)
        if (cell)
            return false;
    return true;
}

Frequency transmitFrequency(const MemoryImage& image, Address rec) {
    const Frequency receive = decodeFrequency(image, rec + record::kRxFrequency);
    const Frequency offset = decodeFrequency(image, rec + record::kOffset);
    // The bits above kShiftBit pick the direction: 0 simplex, 1 plus, and 2 or 3 minus.
    switch (image.read(rec + record::kFlags) >> record::kShiftBit) {
    case 0:
        return receive;
    case 1:
        return receive + offset;
    default:
        return receive - offset;
    }
}

std::string powerText(int power) {
    return std::string(loadText(power == 0 ? Text::Low : power == 1 ? Text::Mid : Text::High));
}

std::string scanText(bool scanned) {
    return std::string(loadText(scanned ? Text::Yes : Text::No));
}

ChannelGridRow channelGridRow(const MemoryImage& image, int channel) {
    ChannelGridRow row;
    // An empty channel returns six empty strings, whatever its record holds.
    if (isChannelEmpty(image, channel))
        return row;
    const Address rec = channelRecord(channel);
    row[GridColumn::Rx] = formatFrequency(decodeFrequency(image, rec + record::kRxFrequency),
                                          FrequencyPattern::Shown);
    row[GridColumn::Tx] = formatFrequency(transmitFrequency(image, rec), FrequencyPattern::Shown);
    row[GridColumn::Decode] = toneCodeText(readToneCode(image, rec + record::kDecode));
    row[GridColumn::Encode] = toneCodeText(readToneCode(image, rec + record::kEncode));
    // Only the power bits of the flags byte are passed, so the shift bits do not affect the text.
    row[GridColumn::Power] = powerText(image.read(rec + record::kFlags) & record::kPowerMask);
    row[GridColumn::Scan] = scanText(isChannelScanned(image, channel));
    return row;
}

SnappedFrequency frequencySnap(EnteredFrequency frequency, BandLimits limits) {
    const Frequency upper = frequencyFromMHz(limits.upper);
    const Frequency lower = frequencyFromMHz(limits.lower);
    // The upper edge itself is never stored as a channel frequency.
    if (frequency >= EnteredFrequency::fromFrequency(upper))
        return {upper - 500, Raster::Khz5};
    if (frequency < EnteredFrequency::fromFrequency(lower))
        return {lower, Raster::Khz5};
    const Frequency c5 = roundToMultiple(frequency, rasterStep(Raster::Khz5));
    const Frequency c6 = roundToMultiple(frequency, rasterStep(Raster::Khz6_25));
    // The comparison is strict, so equal distances keep the 5 kHz point.
    if (distance(frequency, c6) < distance(frequency, c5))
        return {c6, Raster::Khz6_25};
    return {c5, Raster::Khz5};
}

// The offset is always the non-negative difference; the sign lives only in the direction.
Shift shiftFromFrequencies(Frequency receive, Frequency transmit) {
    if (receive > transmit)
        return {ShiftDirection::Minus, receive - transmit};
    if (receive < transmit)
        return {ShiftDirection::Plus, transmit - receive};
    return {ShiftDirection::None, 0};
}

void writeShift(MemoryImage& image, Address rec, Shift shift) {
    // writeBits changes only the shift bits of the flags byte, leaving power and the other flags
    // as they were.
    image.writeBits(rec + record::kFlags, record::kShiftMask,
                    static_cast<Byte>(static_cast<Byte>(shift.direction) << record::kShiftBit));
    // The offset is written even for simplex, where it is 0, so a stale offset never survives.
    encodeFrequency(image, rec + record::kOffset, shift.offset);
}

void eraseChannel(MemoryImage& image, int channel) {
    Block erased;
    // Unlike clearChannel, this sets the modes byte to 0x0F instead of leaving it 0xFF.
    erased.fill(0xFF);
    erased[record::kModes] = 0x0F;
    image.writeBlock(channel, erased);
    setChannelEmpty(image, channel, true);
    setChannelScanned(image, channel, false);
}

ChannelRowUpdate commitChannelRx(MemoryImage& image, BandLimits limits, int channel,
                                 std::string_view text) {
    ChannelRowUpdate update;
    const EnteredFrequency entered = readEnteredNumber(text);
    // A zero entry blanks all six cells, which matches how channelGridRow shows an empty channel.
    if (entered.isZero()) {
        eraseChannel(image, channel);
        for (auto& cell : update.cells)
            cell = std::string();
        return update;
    }

    const Address rec = channelRecord(channel);
    // Read before anything is written, because the new-channel path below changes the empty bit.
    const bool wasInUse = !isChannelEmpty(image, channel);
    const SnappedFrequency snapped = frequencySnap(entered, limits);
    writeRaster(image, rec, snapped.raster);
    // The transmit frequency is taken from the old receive frequency and offset before the new
    // receive frequency is stored; writing the receive frequency first would move the transmit
    // frequency along with it.
    const Frequency transmit =
        wasInUse ? roundToMultiple(EnteredFrequency::fromFrequency(transmitFrequency(image, rec)),
                                   rasterStep(snapped.raster))
                 : 0;
    encodeFrequency(image, rec + record::kRxFrequency, snapped.frequency);
    update[GridColumn::Rx] = committedText(snapped.frequency);

    // Only the shift is recomputed. For example, an old RX of 145.000 with a TX of 145.600, given
    // a new RX of 145.100, becomes Plus 0.5 MHz.
    if (wasInUse) {
        update[GridColumn::Tx] = committedText(transmit);
        writeShift(image, rec, shiftFromFrequencies(snapped.frequency, transmit));
        return update;
    }

    // A new channel: simplex, High power, no tones, not scanned. The record of an empty
    // channel may hold anything (radio data, or all 0xFF after the channel dialog cleared
    // it), so the tones and the TX stop / bandwidth / VOX / BCL bits are set to what the row
    // shows rather than inherited from it.
    encodeFrequency(image, rec + record::kOffset, 0);
    // Replaces the whole flags byte, shift bits included, with kPowerHigh.
    image.write(rec + record::kFlags, record::kPowerHigh);
    // Every byte from kDecode up to, but not including, kFlags is set to kNone, covering both tone
    // fields.
    for (int i = record::kDecode; i < record::kFlags; ++i)
        image.write(rec + i, tone::kNone);
    // Only the bits in kModeFlagsMask are cleared; the raster was written earlier through its own
    // mask.
    image.writeBits(rec + record::kModes, record::kModeFlagsMask, 0);
    setChannelEmpty(image, channel, false);
    setChannelScanned(image, channel, false);
    update[GridColumn::Tx] = update[GridColumn::Rx];
    update[GridColumn::Decode] = toneListText(0);
    update[GridColumn::Encode] = toneListText(0);
    update[GridColumn::Power] = powerText(record::kPowerHigh);
    update[GridColumn::Scan] = scanText(false);
    return update;
}

ChannelRowUpdate commitChannelTx(MemoryImage& image, BandLimits limits, int channel,
                                 std::string_view text) {
    ChannelRowUpdate update;
    EnteredFrequency entered = readEnteredNumber(text);
    // Returns an empty update and writes nothing, so every cell keeps its text.
    if (entered.isZero() || isChannelEmpty(image, channel))
        return update;

    const auto upper = EnteredFrequency::fromFrequency(frequencyFromMHz(limits.upper));
    const auto lower = EnteredFrequency::fromFrequency(frequencyFromMHz(limits.lower));
    // The same clamp as frequencySnap, but the raster comes from the stored receive frequency
    // rather than the nearest point.
    if (entered >= upper)
        entered = EnteredFrequency::fromFrequency(frequencyFromMHz(limits.upper) - 500);
    else if (entered < lower)
        entered = lower;

    const Address rec = channelRecord(channel);
    const Frequency receive = decodeFrequency(image, rec + record::kRxFrequency);
    // For example, a receive frequency of 14501250 gives 6.25 kHz, so the transmit frequency is
    // rounded to multiples of 625.
    const Raster raster = rasterOf(receive);
    writeRaster(image, rec, raster);
    const Frequency transmit = roundToMultiple(entered, rasterStep(raster));
    update[GridColumn::Tx] = committedText(transmit);
    writeShift(image, rec, shiftFromFrequencies(receive, transmit));
    return update;
}

ChannelRowUpdate commitChannelTone(MemoryImage& image, int channel, ToneSlot slot, int position) {
    const Address field =
        channelRecord(channel) + (slot == ToneSlot::Decode ? record::kDecode : record::kEncode);
    // The position is turned into a code and back, so the cell shows the text of the code actually
    // stored.
    const ToneCode code = toneCodeFromPosition(position);
    writeToneCode(image, field, code);
    ChannelRowUpdate update;
    update[slot == ToneSlot::Decode ? GridColumn::Decode : GridColumn::Encode] =
        toneListText(positionFromToneCode(code));
    return update;
}

ChannelRowUpdate commitChannelPower(MemoryImage& image, int channel, int power) {
    // The power value is masked into its bits of the flags byte; the shift bits are untouched.
    image.writeBits(channelRecord(channel) + record::kFlags, record::kPowerMask,
                    static_cast<Byte>(power));
    ChannelRowUpdate update;
    update[GridColumn::Power] = powerText(power);
    return update;
}

ChannelRowUpdate commitChannelScan(MemoryImage& image, int channel, bool scanned) {
    setChannelScanned(image, channel, scanned);
    ChannelRowUpdate update;
    update[GridColumn::Scan] = scanText(scanned);
    return update;
}

} // namespace orvel
