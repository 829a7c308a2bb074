// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The squelch signalling choices of every channel and of the VFO, in the order every tone
// selector shows them: "None", 50 CTCSS tones, 107 DCS codes normal, the same 107 inverted.
// The image stores a choice as a two-byte ToneCode (family byte, then index byte).

#include "memory_image.h"

#include <string>

namespace orvel {

inline constexpr int toneListCount = 265;

namespace tone {
inline constexpr int kFirstCtcss = 1;         // positions 1-50
inline constexpr int kFirstDcsNormal = 51;    // positions 51-157
inline constexpr int kFirstDcsInverted = 158; // positions 158-264
inline constexpr Byte kFamilyCtcss = 0x00;
inline constexpr Byte kFamilyDcsNormal = 0x01;
inline constexpr Byte kFamilyDcsInverted = 0x02;
inline constexpr Byte kNone = 0xFF;
} // namespace tone

struct ToneCode {
    Byte family = tone::kNone;
    Byte index = tone::kNone;
    bool operator==(const ToneCode&) const = default;
};

// The two bytes of a tone field: family at address, index at address + 1.
ToneCode readToneCode(const MemoryImage& image, Address address);
void writeToneCode(MemoryImage& image, Address address, ToneCode code);

// The text of list position 0-264; position 0 follows the current language.
std::string toneListText(int position);

// Positions outside 1-264 (0 included) give 0xFF 0xFF, "None".
ToneCode toneCodeFromPosition(int position);

// The list position a stored ToneCode selects. Families 0-2 add the index to the family's
// first position without checking its range, so the result can lie beyond the list's end
// (position 264); any other family byte is "None".
int positionFromToneCode(ToneCode code);

// What a reader shows for stored bytes: the list text, or for a code past the list's end the
// two bytes in hexadecimal in brackets ("[00 FA]"), so odd radio data stay visible as such.
std::string toneCodeText(ToneCode code);

} // namespace orvel
