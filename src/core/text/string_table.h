// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text that changes with the language, by name (text_id.h). Texts are UTF-8 and are
// shown exactly as stored ("&" marks an access key, blanks at either end belong to it).

#include "text_id.h"

#include <string_view>

namespace orvel {

enum class Language { English = 0, Chinese = 1 };

// The text of id in the given language; empty for a number that names no text.
std::string_view findText(Language language, Text id);

// The program's current language, English until set.
Language currentLanguage();
void setLanguage(Language language);

// The text of id in the current language.
std::string_view loadText(Text id);

} // namespace orvel
