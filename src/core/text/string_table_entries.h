#pragma once
// The raw table behind string_table.h, sorted by base id.

#include <array>

namespace orvel::text {

struct StringTableEntry {
    int baseId;
    const char* english;
    const char* chinese; // nullptr where the Chinese block has no text
};

inline constexpr std::size_t kStringTableSize = 427;
extern const std::array<StringTableEntry, kStringTableSize> kStringTable;

} // namespace orvel::text
