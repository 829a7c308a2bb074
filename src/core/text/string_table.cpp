// SPDX-License-Identifier: GPL-3.0-or-later
#include "string_table.h"

#include "string_table_entries.h"

#include <algorithm>

namespace orvel {

namespace {
// The one language shared by loadText, currentLanguage and setLanguage; it stays English until
// setLanguage runs.
Language g_language = Language::English;
} // namespace

std::string_view findText(Language language, Text id) {
    const auto& table = text::kStringTable;
    // The binary search only works because kStringTable is sorted by id; an id that is absent
    // yields an empty view.
    const auto it = std::ranges::lower_bound(table, id, {}, &text::StringTableEntry::id);
    if (it == table.end() || it->id != id)
        return {};
    // Any language other than English gets the Chinese text.
    return language == Language::English ? it->english : it->chinese;
}

Language currentLanguage() {
    return g_language;
}

void setLanguage(Language language) {
    g_language = language;
}

std::string_view loadText(Text id) {
    return findText(g_language, id);
}

} // namespace orvel
