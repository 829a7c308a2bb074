// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VFO (the free-tuning channel, block 0): what the main window's VFO panel shows and the
// writes its selectors make.

#include "channel_cells.h"
#include "vfo_check.h"

#include <array>

namespace orvel {

inline constexpr int kVfoStepCount = 8;
// The step selector's texts (kHz), not localised.
inline constexpr std::array<const char*, kVfoStepCount> kVfoStepTexts{
    "5K", "6.25K", "10K", "12.5K", "25K", "37.5K", "50K", "100K"};

// What the panel's selectors show: a stored value outside a selector's range shows entry 0.
int vfoStepIndex(const MemoryImage& image);
int vfoDuplex(const MemoryImage& image); // 0 off, 1 plus, 2 minus
int vfoTonePosition(const MemoryImage& image, ToneSlot slot);
Frequency vfoFrequency(const MemoryImage& image, VfoBox box);

// Whether the stored value is the one its selector shows: when it is not, showing it again
// writes the entry shown. The tone's only for a position in the list.
bool vfoDuplexStoredAsShown(const MemoryImage& image);
bool vfoToneStoredAsShown(const MemoryImage& image, ToneSlot slot);

void commitVfoStep(MemoryImage& image, int stepIndex); // byte 13 bits 3-0, keeping bits 7-4
void commitVfoDuplex(MemoryImage& image, int duplex);  // byte 12 bits 7-6, keeping bits 5-0
void commitVfoTone(MemoryImage& image, ToneSlot slot, int position);
void commitVfoFrequency(MemoryImage& image, VfoBox box, Frequency value);

} // namespace orvel
