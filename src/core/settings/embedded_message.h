#pragma once
// The 16-character message kept in the radio at 0xD10-0xD1F: one byte per character in
// Windows-1252, 0xFF marking a byte without a character (wherever it stands).

#include <string>

#include "image/memory_image.h"

namespace orvel {

inline constexpr Address kEmbeddedMessage = 0xD10;
inline constexpr int kEmbeddedMessageLength = 16;

// The message as UTF-8, the 0xFF bytes skipped.
std::string readEmbeddedMessage(const MemoryImage& image);

} // namespace orvel
