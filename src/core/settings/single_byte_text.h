// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the radio keeps one byte per character (the embedded message, the power-on message,
// the PIN): the byte is the character's Windows-1252 code. The five codes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// number, so that every byte reads as a character and stores back as itself.

#include "image/memory_image.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The UTF-8 text of the codes, one character per byte, every byte kept.
std::string singleByteText(const std::vector<Byte>& codes);

// The byte that holds a character; nothing for a character Windows-1252 lacks.
std::optional<Byte> singleByteCode(char32_t character);

// The codes of a UTF-8 text's characters, in order; characters without a code and malformed
// bytes are skipped.
std::vector<Byte> singleByteCodes(std::string_view text);

// The characters of a UTF-8 text; nothing when it has a malformed byte.
std::optional<std::vector<char32_t>> utf8Characters(std::string_view text);

} // namespace orvel
