// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields the channel and VFO edits share in a record's flags and modes bytes: TX power,
// option signalling, bandwidth, VOX and BCL (Edit: ChannelEdit or VfoEdit).

#include "memory_map.h"

namespace orvel {

template <class Edit> void readSharedFields(Byte flags, Byte modes, Edit& edit) {
    const int power = flags & record::kPowerMask;
    edit.power = power == 3 ? record::kPowerHigh : power; // 3 has no entry: it shows as High
    const int option = (flags & record::kOptionMask) >> record::kOptionBit;
    edit.option = option == 3 ? 0 : option; // 3 has no entry: it shows as Off
    edit.narrow = modes & record::kNarrow;
    edit.vox = modes & record::kVox;
    edit.bcl = modes & record::kBcl;
}

// The modes byte: low (the channel's raster, the VFO's step) with the three switches.
template <class Edit> Byte sharedModesByte(Byte low, const Edit& edit) {
    Byte modes = low;
    if (edit.narrow)
        modes |= record::kNarrow;
    if (edit.vox)
        modes |= record::kVox;
    if (edit.bcl)
        modes |= record::kBcl;
    return modes;
}

} // namespace orvel
