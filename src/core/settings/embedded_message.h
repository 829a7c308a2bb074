// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 16-character message kept in the radio at 0xD10-0xD1F: one byte per character in
// Windows-1252, 0xFF marking a byte without a character (wherever it stands).

#include "image/memory_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel {

// The message as UTF-8, the 0xFF bytes skipped.
std::string readEmbeddedMessage(const MemoryImage& image);

// The byte that holds a character in the message: its Windows-1252 code. Nothing for a
// character Windows-1252 lacks, and nothing for "ÿ", whose code marks a byte without a
// character. The five codes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the control characters of the same number, as reading gives them.
std::optional<Byte> embeddedMessageCode(char32_t character);

// Whether a character can be part of a message typed or pasted: one with a code, and no
// control or format character (a message shows every character it holds).
bool isEmbeddedMessageCharacter(char32_t character);

// Stores a UTF-8 text left-aligned: the codes of its first 16 characters that have one, then
// 0xFF up to the 16th byte. Characters without a code and malformed bytes are skipped.
void storeEmbeddedMessage(MemoryImage& image, std::string_view text);

} // namespace orvel
