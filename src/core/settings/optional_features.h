// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio-wide settings: 0xC90-0xC97, bits 0 and 2 of 0xC9A, the PIN and power-on message
// at 0xCA0-0xCAF, and the scrambler group at 0xFF2. Positions are places in the lists of the
// optional features dialog, counted from 0.
//
// Bytes inside this area that belong to others are left alone: 0xC98 (the selected broadcast
// channel), 0xC99, and 0xC9A bit 1 (the manual-setting switch) and bits 3-7.

#include "image/memory_map.h"

#include <optional>
#include <string>

namespace orvel {

// List positions of the scan mode.
enum class ScanMode { Time = 0, Carrier = 1, Seek = 2 };

// The settings as the dialog shows them. The member defaults are what a new image holds.
struct OptionalFeatures {
    int squelchLevel = 5; // 0-9
    int timeOutTimer = 3; // 0 off, 1-7 minutes
    int autoPowerOff = 0; // 0 off, 1-15 hours
    int workMode = 0;     // 0-2: VFO, memory, channel
    ScanMode scanMode = ScanMode::Time;
    int keyLockMode = 0; // 0-3: Key&UPDN, PTT lock, Key, All
    int voxGain = 3;     // 0-7, shown as 1-8
    int voxDelay = 2;    // 0-3, shown as 1 s-4 s
    bool voxInhibitOnReceive = false;
    bool batterySave = true;
    bool beepTone = true;
    bool rogerTone = false;
    int lamp = 2;                // 0 off, 1 on, 2 auto
    int channelDisplay = 0;      // 0 frequency, 1 name
    bool receiverInhibit = true; // receiver off while the broadcast radio plays
    int powerOnDisplay = 2;      // 0 off, 1 voltage, 2 message
    // The message and the PIN as UTF-8, one character per stored byte (single_byte_text.h):
    // what is stored reads back as it is, whatever characters typing lets in.
    std::string powerOnMessage; // at most 5 characters
    bool passwordEnabled = false;
    std::string pin;        // the stored PIN; kept while the password is off
    int scramblerGroup = 6; // 0-7, shown as 1-8

    bool operator==(const OptionalFeatures&) const = default;
};

// Reads the settings. Stored values without a list item show a fixed position instead:
// squelch above 9 -> 5, time-out above 7 -> off, power-off above 15 -> off, work mode 3 -> 0,
// VOX gain above 7 -> 5, VOX delay above 3 -> 1 (2 s), key lock above 3 -> 0, lamp 3 -> auto,
// power-on display 3 -> voltage, scrambler above 7 -> 6 (group 7). A stored VOX delay of 0
// is what choosing 1 s stores, and reads as 1 s again. The PIN and the message are read up
// to their first 0xFF, every byte before it kept.
OptionalFeatures loadOptionalFeatures(const MemoryImage& image);

// Rewrites the whole settings area: erased first, then every field in turn. The message and
// the PIN are stored one byte per character, as they are: characters without a byte are
// skipped, the message is cut after 5. The password is stored as on only with a PIN of
// exactly 4 characters; otherwise it is stored as off and the PIN bytes stay 0xFF.
void storeOptionalFeatures(MemoryImage& image, const OptionalFeatures& features);

// The character a key types into the power-on message: space, "*", "+", "-", digits and
// capitals as typed, small letters as capitals; nothing for any other character.
std::optional<char> powerOnMessageCharacter(char32_t typed);

// Whether a key types into the PIN: the digits only.
bool isPinDigit(char32_t typed);

// The main window's Off/On switch beside "Manual", which the settings above leave alone.
bool manualSwitchOn(const MemoryImage& image);
void setManualSwitch(MemoryImage& image, bool on);

} // namespace orvel
