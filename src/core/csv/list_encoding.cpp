// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/list_encoding.h"

namespace orvel::csv {

namespace {

// Writes one code point as 1 to 4 UTF-8 bytes, chosen by its range. For example, U+00E9 is below
// 0x800, so it gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

void decodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // The mark decides which byte of a unit is high. For example, bytes 0x41 0x00 give unit
        // 0x0041 in little-endian order and 0x4100 in big-endian order.
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    out.clear();
    // A 2-byte unit gives at most 3 UTF-8 bytes, and a 4-byte surrogate pair gives 4, so half the
    // byte count times three covers the whole output.
    out.reserve(bytes.size() / 2 * 3);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        // A high surrogate followed by a low one joins into one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
        if (isHigh(unit) && at + 3 < bytes.size() && isLow(unitAt(at + 2))) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
            at += 2;
        } else {
            appendUtf8(out, isHigh(unit) || isLow(unit) ? kReplacement : unit);
        }
    }
    // One byte left over means the length was odd. That byte becomes U+FFFD rather than being
    // dropped.
    if (at < bytes.size())
        appendUtf8(out, kReplacement);
}

} // namespace

std::string_view utf8ListText(std::string_view text, std::string& storage) {
    // The UTF-8 case returns a view into the caller's text, with nothing copied into storage.
    if (text.starts_with("\xEF\xBB\xBF"))
        return text.substr(3);
    const bool littleEndian = text.starts_with("\xFF\xFE");
    if (!littleEndian && !text.starts_with("\xFE\xFF"))
        return text;
    // The two mark bytes are skipped. The result views storage, so storage must outlive it.
    decodeUtf16(text.substr(2), !littleEndian, storage);
    return storage;
}

} // namespace orvel::csv
