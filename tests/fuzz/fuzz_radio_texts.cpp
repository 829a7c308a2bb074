// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the list of each radio's texts. Whatever the input, reading must not
// crash or touch memory it does not own. Every row it accepts must name a port being written
// and hold texts the radio keeps as they are: stored into an image and read back, each text
// comes back the same.

#include "csv/radio_texts_list.h"
#include "image/default_image.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_radio_texts: %s\n", what);
    std::abort();
}

// Ports A, B and COM3 are being written.
std::optional<std::size_t> port(std::string_view name) {
    static constexpr std::string_view kPorts[] = {"A", "B", "COM3"};
    for (std::size_t i = 0; i < std::size(kPorts); ++i)
        if (name == kPorts[i])
            return i;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = csv::readRadioTextsList(text, port);
    const auto* rows = std::get_if<std::vector<csv::RadioTexts>>(&result);
    if (!rows) {
        if (csv::radioTextsErrorText(std::get<csv::RadioTextsError>(result)).empty())
            fail("an error without words");
        return 0;
    }
    static const MemoryImage blank = [] {
        MemoryImage image;
        buildDefaultImage(image, BandLimits{136, 174});
        return image;
    }();
    for (const csv::RadioTexts& row : *rows) {
        if (row.port > 2)
            fail("a row for a port not being written");
        MemoryImage image = blank;
        csv::storeRadioTexts(image, row);
        if (row.powerOnMessage && loadOptionalFeatures(image).powerOnMessage != *row.powerOnMessage)
            fail("a power-on message the radio does not keep as it is");
        if (row.embeddedMessage && readEmbeddedMessage(image) != *row.embeddedMessage)
            fail("an embedded message the radio does not keep as it is");
    }
    return 0;
}
