// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_byte_text.h"

#include <array>

namespace orvel {

namespace {
// Windows-1252 codes 0x80-0x9F; the five codes it leaves undefined keep their C1 code point.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(Byte b) {
    // Bytes 0x80-0x9F go through the table. Every other byte is its own code point, so 0xFF gives
    // U+00FF and each byte gives exactly one character.
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return b;
}

// Three bytes are enough, because codePointOf never returns anything above U+2122. For example,
// U+00E9 gives C3 A9 and U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code points of a UTF-8 text; a malformed byte is skipped on its own (and counted).
std::vector<char32_t> decodeUtf8(std::string_view text, int* malformed = nullptr) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        char32_t smallest = 0;
        // The lead byte fixes the sequence length and its payload bits. A lone continuation byte
        // (0x80-0xBF) or a byte 0xF8-0xFF leaves length at 0 and is malformed.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            smallest = 0x10000;
        }
        // A sequence cut off by the end of the text is malformed.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values above 0x10FFFF,
        // and surrogates.
        valid = valid && c >= smallest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (valid) {
            out.push_back(c);
            i += static_cast<std::size_t>(length);
        } else {
            // Only the lead byte is dropped, and decoding resumes at the next byte. For example,
            // E2 82 41 drops E2, then drops 82 as a lone continuation byte, then gives "A",
            // counting two malformed bytes.
            ++i;
            if (malformed)
                ++*malformed;
        }
    }
    return out;
}
} // namespace

std::optional<std::vector<char32_t>> utf8Characters(std::string_view text) {
    int malformed = 0;
    std::vector<char32_t> characters = decodeUtf8(text, &malformed);
    // Any malformed byte empties the whole result, whereas singleByteCodes drops such bytes one by
    // one.
    if (malformed > 0)
        return std::nullopt;
    return characters;
}

std::string singleByteText(const std::vector<Byte>& codes) {
    std::string text;
    for (const Byte b : codes)
        appendUtf8(text, codePointOf(b));
    return text;
}

std::optional<Byte> singleByteCode(char32_t character) {
    // ASCII and U+00A0-U+00FF have the same value as their byte; U+00FF gives 0xFF.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<Byte>(character);
    // A linear search finds the Windows-1252 characters and the five kept C1 code points. Other C1
    // code points, such as U+0080, have no code.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character)
            return static_cast<Byte>(0x80 + i);
    return std::nullopt;
}

std::vector<Byte> singleByteCodes(std::string_view text) {
    std::vector<Byte> codes;
    // Malformed bytes and characters without a code vanish silently, so there can be fewer codes
    // than characters.
    for (const char32_t c : decodeUtf8(text))
        if (const auto code = singleByteCode(c))
            codes.push_back(*code);
    return codes;
}

} // namespace orvel
