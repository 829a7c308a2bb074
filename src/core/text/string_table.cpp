#include "string_table.h"

#include "string_table_entries.h"

#include <algorithm>

namespace orvel {

namespace {
Language g_language = Language::English;
} // namespace

std::optional<std::string_view> findText(Language language, int baseId) {
    const auto& table = text::kStringTable;
    const auto it = std::lower_bound(table.begin(), table.end(), baseId,
                                     [](const auto& entry, int id) { return entry.baseId < id; });
    if (it == table.end() || it->baseId != baseId)
        return std::nullopt;
    const char* value = language == Language::English ? it->english : it->chinese;
    if (value == nullptr)
        return std::nullopt;
    return std::string_view(value);
}

Language currentLanguage() {
    return g_language;
}

void setLanguage(Language language) {
    g_language = language;
}

std::string_view loadText(int baseId) {
    return findText(g_language, baseId).value_or(std::string_view{});
}

} // namespace orvel
