// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The raw table behind string_table.h, sorted by id.

#include "text_id.h"

#include <span>

namespace orvel::text {

struct StringTableEntry {
    Text id;
    const char* english;
    const char* chinese;
};

extern const std::span<const StringTableEntry> kStringTable;

} // namespace orvel::text
