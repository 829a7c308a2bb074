// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where everything lives in the radio's 4 KiB memory: every address, length and bit the
// program reads or writes, named once. The record, settings and identity code reach the bytes
// through these names; the windows and the command line reach them only through that code.
//
// Bit 0 is the least significant bit. Bytes the program does not interpret keep what the radio
// or the file gave them (0xFF in a new image): 0x910-0x98F, 0x994-0x99F, 0xA08-0xA0F,
// 0xCD0-0xCFF, 0xD0C-0xD0F, 0xD20-0xFDB and all of 0xFE0-0xFFF but the scrambler group.

#include "memory_image.h"

#include <array>

namespace orvel {

// ---- channel and VFO records: 0x000-0x80F ------------------------------------------------

inline constexpr int kChannelCount = 128;
inline constexpr Address kVfoRecord = 0x000; // block 0; channel n is block n (0x010-0x80F)

constexpr Address channelRecord(int channel) {
    return blockAddress(channel);
}

// Byte offsets and bit fields inside a 16-byte record (the VFO's and every channel's).
// Bytes 14 and 15 are not interpreted.
namespace record {
inline constexpr int kRxFrequency = 0; // BcdFrequency: the receive frequency
inline constexpr int kOffset = 4;      // BcdFrequency: |transmit - receive|, or the VFO offset
inline constexpr int kFrequencyLength = 4;
inline constexpr int kDecode = 8;  // ToneCode, 2 bytes: the tone the squelch opens on
inline constexpr int kEncode = 10; // ToneCode, 2 bytes: the tone sent with the carrier
inline constexpr int kFlags = 12;  // power, option signalling, beat shift, shift direction
inline constexpr int kModes = 13;  // raster (VFO: step), TX stop, bandwidth, VOX, BCL

// Of byte kFlags.
inline constexpr Byte kPowerMask = 0x03; // 0 Low, 1 Mid, 2 High
inline constexpr Byte kPowerHigh = 2;
inline constexpr Byte kOptionMask = 0x0C; // 0 Off, 1 Compand, 2 Scramble
inline constexpr int kOptionBit = 2;
inline constexpr Byte kBeatShiftMask = 0x30; // writers set only bit 4
inline constexpr int kBeatShiftBit = 4;
inline constexpr Byte kBeatShiftOn = 0x10;
inline constexpr Byte kShiftMask = 0xC0; // 00 none, 01 plus, 10 minus (11 reads as minus)
inline constexpr int kShiftBit = 6;
// Of byte kModes.
inline constexpr Byte kRasterMask = 0x0F;    // 0 on 5 kHz, 1 on 6.25 kHz; the VFO's step index 0-7
inline constexpr Byte kModeFlagsMask = 0xF0; // TX stop, bandwidth, VOX, BCL
inline constexpr Byte kTxStop = 0x10;        // transmit inhibited (channels only)
inline constexpr Byte kNarrow = 0x20;        // set: narrow band; clear: wide
inline constexpr Byte kVox = 0x40;
inline constexpr Byte kBcl = 0x80; // busy channel lock-out
} // namespace record

// ---- deviation tuning: 0x810-0x90F (blocks 129-144), which the clone write never sends ----

namespace tuning {
inline constexpr int kFirstBlock = 129;
inline constexpr int kLastBlock = 144;
inline constexpr int kExchangedBlocks = 10; // what the tuning exchange moves: 129-138, 0x810-0x8AF
inline constexpr Address kDqtAddress = 0x810; // DQT (DCS) deviation, 0-255
inline constexpr Address kDqtRowEnd = 0x820;  // 0x811-0x81F: 0xFF whenever values are applied
inline constexpr Address kQtBase = 0x820;     // QT deviation, 0-255: 0x820 + 16 * grid + column
inline constexpr int kGridCount = 9;          // rows of QT values, one per frequency sub-band
inline constexpr int kToneColumns = 16;       // one value per tone; 0xFF where unused
} // namespace tuning

// ---- band, broadcast radio, names: 0x990-0xC8F --------------------------------------------

namespace ident {
// The band edges, each as two BCD bytes (hundreds|tens, units|0): lower, then upper. 0xD08 is
// the copy every reader takes; the program writes all three together.
inline constexpr Address kBandEdges = 0xD08;
inline constexpr Address kBandEdgesCopy2 = 0x990;
inline constexpr Address kBandEdgesCopy3 = 0xFDC;
inline constexpr int kBandEdgesLength = 4;
} // namespace ident

// 25 presets of the broadcast (FM) receiver, one BcdFrequency each (0 or 0xFF x 4: none).
inline constexpr Address kBroadcastChannelTable = 0x9A0; // up to 0xA03
inline constexpr int kBroadcastChannelCount = 25;
inline constexpr int kBroadcastChannelLength = 4;
// A broadcast frequency only a new image writes (87.5 MHz); no window shows it.
inline constexpr Address kDefaultBroadcastFrequency = 0xA04;

// Channel names: 5 upper-case ASCII bytes per channel, packed without gaps (so they cross
// block boundaries), 0xFF filling the tail of a shorter name. Up to 0xC8F.
inline constexpr Address kChannelNameTable = 0xA10;
inline constexpr int kChannelNameLength = 5;

// ---- radio-wide settings: 0xC90-0xCAF and 0xFF2 -------------------------------------------

namespace settings {
inline constexpr Address kSquelch = 0xC90;                  // level 0-9
inline constexpr Address kFlags1 = 0xC91;                   // bits below
inline constexpr Address kFlags2 = 0xC92;                   // bits below
inline constexpr Address kTimeOut = 0xC93;                  // 0 off, 1-7 minutes
inline constexpr Address kPowerOff = 0xC94;                 // 0 off, 1-15 hours
inline constexpr Address kVoxGain = 0xC95;                  // 0-7
inline constexpr Address kVoxDelay = 0xC96;                 // 0-3: 1-4 s
inline constexpr Address kKeyLock = 0xC97;                  // 0-3: Key&UPDN, PTT lock, Key, All
inline constexpr Address kSelectedBroadcastChannel = 0xC98; // preset 0-24
// 0xC99 is not interpreted.
inline constexpr Address kFlags3 = 0xC9A;         // bits below; bits 3-7 not interpreted
inline constexpr Address kPin = 0xCA0;            // kPinLength bytes, 0xFF after a shorter PIN
inline constexpr Address kPowerOnMessage = 0xCA4; // kPowerOnMessageLength bytes, likewise
inline constexpr Address kSecondBlockEnd = 0xCAF; // last byte of 0xCA0-0xCAF
inline constexpr Address kScrambler = 0xFF2;      // scrambler group 0-7

// Bits of kFlags1.
inline constexpr int kBatterySaveBit = 0;
inline constexpr int kScanTimeBit = 1; // scan mode Time (else kFlags3 chooses)
inline constexpr int kBeepBit = 2;
inline constexpr int kRogerBit = 3;
inline constexpr int kVoxInhibitOffBit = 4;  // 1 = no VOX inhibit on receive
inline constexpr int kWorkModeShift = 5;     // bits 6-5: 0 VFO, 1 memory, 2 channel
inline constexpr int kChannelDisplayBit = 7; // 0 frequency, 1 name
// Bits of kFlags2.
inline constexpr int kReceiverInhibitOffBit = 0; // 1 = receiver stays on with the broadcast radio
inline constexpr int kLampShift = 1;             // bits 2-1: 0 off, 1 on, 2 auto
inline constexpr int kPasswordBit = 3;
inline constexpr int kPowerOnDisplayShift = 4; // bits 5-4: 0 off, 1 voltage, 2 message
inline constexpr Byte kTwoBitField = 0x3;      // the width of the fields above
// Bits of kFlags3.
inline constexpr int kUnusedBit = 0;       // cleared by every store of the settings
inline constexpr int kManualSwitchBit = 1; // the main window's Off/On switch beside "Manual"
inline constexpr int kScanSeekBit = 2;     // scan mode Seek when kScanTimeBit is clear
} // namespace settings

inline constexpr int kPinLength = 4;
inline constexpr int kPowerOnMessageLength = 5;

// ---- empty and scan maps: 0xCB0-0xCCF -----------------------------------------------------

// Channel n is bit (n-1) mod 8 of byte map + (n-1) div 8.
inline constexpr Address kEmptyChannelMap = 0xCB0; // set: the channel is empty (erased: all)
inline constexpr Address kScanSkipMap = 0xCC0;     // set: scanning leaves the channel out

// ---- identity and message: 0xD00-0xD1F ----------------------------------------------------

namespace ident {
inline constexpr Address kModelName = 0xD00; // 6 ASCII bytes
inline constexpr std::array<Byte, 6> kModelNameBytes{'O', 'R', ' ', 'V', 'E', 'L'};
inline constexpr Address kModelVariant = 0xD06; // '1' VHF, '2' UHF
inline constexpr Byte kVariantVhf = '1';
inline constexpr Byte kVariantUhf = '2';
inline constexpr Address kBandIndex = 0xD07; // 0-4, the model list's entry
inline constexpr int kBandCount = 5;
// The radio's identity reply names these bytes: the model name and the variant.
inline constexpr int kIdentityLength = 7;
inline constexpr int kBlock = 208; // 0xD00-0xD0F, which the tuning exchange reads
} // namespace ident

// 16 characters, one Windows-1252 byte each; 0xFF marks a byte without a character.
inline constexpr Address kEmbeddedMessage = 0xD10;
inline constexpr int kEmbeddedMessageLength = 16;

// ---- the last blocks: 0xFE0-0xFFF ---------------------------------------------------------

// The clone write sends blocks up to this one; 254 and 255 stay as the radio has them.
inline constexpr int kLastWrittenBlock = 253;
// The modified test looks at the bytes below this address: a change confined to the last
// block (the scrambler group among it) is not a modification.
inline constexpr Address kSnapshotEnd = 0xFF0;

} // namespace orvel
