// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_edit.h"

#include "channel_cells.h"
#include "record_fields.h"

#include <cstdlib>

namespace orvel {

namespace {
using record::kBeatShiftBit;
using record::kBeatShiftOn;
using record::kTxStop;

// Measures in 1e-9 MHz, the scale of the typed text, so a tie between the two raster points is
// found exactly and not through a rounded Frequency.
std::int64_t distance(EnteredFrequency value, Frequency point) {
    return std::llabs(value.nanoMHz - EnteredFrequency::fromFrequency(point).nanoMHz);
}

// The band check both boxes share; nothing when the value lies inside the band.
std::optional<ChannelFrequencyCheck> clampToBand(EnteredFrequency entered, BandLimits limits) {
    // Example for a 134-176 band: a typed 176.0 or more returns 176.000 less 500 units, i.e.
    // 175.99500, and anything below 134.0 returns 134.00000; both are flagged out of range.
    const Frequency upper = frequencyFromMHz(limits.upper);
    const Frequency lower = frequencyFromMHz(limits.lower);
    // Compared on the typed scale, so 176.000000001 already counts as at or above the upper edge.
    if (entered >= EnteredFrequency::fromFrequency(upper))
        return ChannelFrequencyCheck{upper - rasterStep(Raster::Khz5), true};
    if (entered < EnteredFrequency::fromFrequency(lower))
        return ChannelFrequencyCheck{lower, true};
    return std::nullopt;
}
} // namespace

ChannelEdit loadChannelEdit(const MemoryImage& image, int channel) {
    ChannelEdit edit;
    // An empty channel's record bytes are never read; the default-constructed value is returned as
    // it is.
    if (isChannelEmpty(image, channel))
        return edit;

    const Address rec = channelRecord(channel);
    // Flags and modes are read once and shared by the decoders below.
    const Byte flags = image.read(rec + record::kFlags);
    const Byte modes = image.read(rec + record::kModes);
    edit.inUse = true;
    edit.receive = decodeFrequency(image, rec + record::kRxFrequency);
    edit.transmit = transmitFrequency(image, rec);
    edit.decode = readToneCode(image, rec + record::kDecode);
    edit.encode = readToneCode(image, rec + record::kEncode);
    readSharedFields(flags, modes, edit);
    // Only 1 means On: 3 has no list entry, and 2 (bit 4 clear) is not how On is written.
    edit.beatShift = (flags & record::kBeatShiftMask) >> kBeatShiftBit == 1;
    // Any set TX stop bit reads as true; the other bits of the modes byte do not affect it.
    edit.txStop = modes & kTxStop;
    edit.scanned = isChannelScanned(image, channel);
    edit.raster = rasterOfShownFrequency(edit.receive);
    edit.name = readChannelName(image, channel);
    // readChannelName returns at most five bytes, so resize only pads; an empty name stays empty.
    if (!edit.name.empty())
        edit.name.resize(kChannelNameShownLength, ' ');
    return edit;
}

void storeChannelEdit(MemoryImage& image, int channel, const ChannelEdit& edit) {
    const Address rec = channelRecord(channel);
    // A channel not in use keeps nothing: its record, scan bit, empty bit and name are all reset.
    if (!edit.inUse) {
        Block erased;
        erased.fill(0xFF);
        // The block number equals the channel number, the same block channelRecord addresses.
        image.writeBlock(channel, erased);
        setChannelScanned(image, channel, false);
        setChannelEmpty(image, channel, true);
        writeChannelName(image, channel, {});
        return;
    }

    // Zeroing the block first makes bytes 14-15 and every bit no field writes 0, and gives
    // writeBits a known starting byte.
    image.writeBlock(channel, Block{});
    encodeFrequency(image, rec + record::kRxFrequency, edit.receive);
    // The transmit frequency is not stored directly; only the shift between it and the receive
    // frequency is written.
    writeShift(image, rec, shiftFromFrequencies(edit.receive, edit.transmit));
    writeToneCode(image, rec + record::kDecode, edit.decode);
    writeToneCode(image, rec + record::kEncode, edit.encode);
    image.writeBits(rec + record::kFlags, record::kPowerMask, static_cast<Byte>(edit.power));
    // The option moves into bits 3-2: Scramble (2) becomes 0x08.
    image.writeBits(rec + record::kFlags, record::kOptionMask,
                    static_cast<Byte>(edit.option << record::kOptionBit));
    image.writeBits(rec + record::kFlags, record::kBeatShiftMask,
                    edit.beatShift ? kBeatShiftOn : 0);
    Byte modes = sharedModesByte(static_cast<Byte>(edit.raster), edit);
    if (edit.txStop)
        modes |= kTxStop;
    image.write(rec + record::kModes, modes);
    setChannelScanned(image, channel, edit.scanned);
    // The record is complete before the empty bit is cleared.
    setChannelEmpty(image, channel, false);
    writeChannelName(image, channel, edit.name);
}

Raster rasterOfShownFrequency(Frequency frequency) {
    // The 100 Hz digit is the tens digit of the 10 Hz count. Example: 145.01250 is 14501250, /10 =
    // 1450125, %10 = 5, so 6.25 kHz; 145.00500 gives 0, so 5 kHz.
    return std::llabs(frequency) / 10 % 10 == 0 ? Raster::Khz5 : Raster::Khz6_25;
}

Frequency snapToNearerRaster(EnteredFrequency frequency) {
    const Frequency on5 = roundToMultiple(frequency, rasterStep(Raster::Khz5));
    const Frequency on6 = roundToMultiple(frequency, rasterStep(Raster::Khz6_25));
    // Example: 145.0025 rounds to 145.00500 on 5 kHz (exact half up) and to 145.00000 on 6.25 kHz;
    // both lie 2 500 000 nano-MHz away, so <= picks 145.00000.
    return distance(frequency, on6) <= distance(frequency, on5) ? on6 : on5;
}

ChannelFrequencyCheck checkEditedReceive(EnteredFrequency entered, BandLimits limits) {
    if (const auto clamped = clampToBand(entered, limits))
        return *clamped;
    // Only a value inside the band is snapped; a clamped one is returned as the band edge.
    return {snapToNearerRaster(entered), false};
}

ChannelFrequencyCheck checkEditedTransmit(EnteredFrequency entered, BandLimits limits,
                                          Raster raster) {
    if (const auto clamped = clampToBand(entered, limits))
        return *clamped;
    // Unlike the receive frequency, the transmit value is rounded onto the given raster only,
    // never onto the nearer of the two.
    return {roundToMultiple(entered, rasterStep(raster)), false};
}

std::optional<char> channelNameCharacter(char32_t typed) {
    // Lower-case letters are shifted by the fixed ASCII distance to upper case.
    if (typed >= U'a' && typed <= U'z')
        return static_cast<char>(typed - U'a' + U'A');
    const bool accepted = typed == U' ' || typed == U'*' || typed == U'+' || typed == U'-' ||
                          (typed >= U'0' && typed <= U'9') || (typed >= U'A' && typed <= U'Z') ||
                          (typed >= U'[' && typed <= U'`'); // [ \ ] ^ _ `
    if (accepted)
        return static_cast<char>(typed);
    return std::nullopt;
}

} // namespace orvel
