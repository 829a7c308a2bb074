#pragma once
// Every text that changes with the language, by id. English texts have the base ids
// 1000-1653; the Chinese text of the same item has the id base + 1000. Texts are UTF-8 and
// are shown exactly as stored ("&" marks an access key, blanks at either end belong to it).

#include "text_id.h"

#include <optional>
#include <string_view>

namespace orvel {

enum class Language { English = 0, Chinese = 1 };

// The text with id language * 1000 + baseId; nothing when the table has no such id.
std::optional<std::string_view> findText(Language language, int baseId);

// The program's current language, English until set.
Language currentLanguage();
void setLanguage(Language language);

// The text of baseId in the current language. The program asks only for ids that exist in
// both languages; an unknown id gives an empty text.
std::string_view loadText(int baseId);

inline std::optional<std::string_view> findText(Language language, Text id) {
    return findText(language, static_cast<int>(id));
}
inline std::string_view loadText(Text id) {
    return loadText(static_cast<int>(id));
}

} // namespace orvel
