// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optional features as people see them, in the current language: the items of the
// dialog's lists, and each setting as a caption with its value text. The dialog builds its
// lists from here and the printed channel list prints the lines, so both say the same.

#include "optional_features.h"
#include "text/text_id.h"

#include <string>
#include <vector>

namespace orvel {

// The dialog's lists; a setting's list position picks its item.
enum class FeatureList {
    SquelchLevel,   // 0-9
    TimeOutTimer,   // Off, 1-7 minutes
    AutoPowerOff,   // Off, 1-15 hours
    ScanMode,       // Time, Carrier, Seek
    KeyLockMode,    // Key&UPDN, PTT lock, Key, All
    VoxGain,        // 1-8
    VoxDelay,       // 1-4 seconds
    OffOn,          // battery save, beep, roger tone
    Lamp,           // Off, On, Auto
    ChannelDisplay, // Frequency, Name
    PowerOnDisplay, // Off, DC, MSG
    ScramblerGroup, // 1-8
};

std::vector<std::string> featureListItems(FeatureList list);

struct FeatureLine {
    Text caption; // the dialog's label
    std::string value;
};

// Every setting the dialog shows, in its order, first tab then second. Ticked boxes read "On",
// cleared ones "Off"; the radio password says only whether it is set, never the PIN.
std::vector<FeatureLine> optionalFeatureLines(const OptionalFeatures& features);

} // namespace orvel
