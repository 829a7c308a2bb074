// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded_message.h"

#include "single_byte_text.h"

namespace orvel {

std::optional<Byte> embeddedMessageCode(char32_t character) {
    const auto code = singleByteCode(character);
    // A character whose code is kErased is refused, because reading drops that byte. A character
    // without a code passes on as the empty optional.
    if (code == kErased)
        return std::nullopt;
    return code;
}

bool isEmbeddedMessageCharacter(char32_t character) {
    constexpr char32_t kSoftHyphen = 0xAD; // a format character, shown as nothing
    // C0 controls, DEL and the C1 range 0x7F-0x9F are refused here even though singleByteCode
    // gives some of them a byte.
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return !control && character != kSoftHyphen && embeddedMessageCode(character).has_value();
}

void storeEmbeddedMessage(MemoryImage& image, std::string_view text) {
    int length = 0;
    for (const Byte code : singleByteCodes(text)) {
        if (length == kEmbeddedMessageLength)
            break;
        // A kErased code is skipped without using a position, since reading would drop it anyway.
        if (code != kErased)
            image.write(kEmbeddedMessage + length++, code);
    }
    // The rest of the field is padded with kErased, so a shorter message leaves none of the
    // previous message's bytes behind.
    for (; length < kEmbeddedMessageLength; ++length)
        image.write(kEmbeddedMessage + length, kErased);
}

std::string readEmbeddedMessage(const MemoryImage& image) {
    std::vector<Byte> codes;
    for (int i = 0; i < kEmbeddedMessageLength; ++i) {
        const Byte b = image.read(kEmbeddedMessage + i);
        // kErased bytes are dropped wherever they stand. For example, "A", erased, "B" reads as
        // "AB".
        if (b != kErased)
            codes.push_back(b);
    }
    return singleByteText(codes);
}

} // namespace orvel
