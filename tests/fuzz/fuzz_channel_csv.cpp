// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the CSV channel-list reader. Whatever the input, reading must not
// crash or touch memory it does not own (the sanitizers watch for that). Every row it accepts
// must be one the radio can hold: a channel 1-128 named once, frequencies in the band and on
// a raster, a name of at most five name characters. And what it accepts must come back the
// same through the image: stored, exported and read again, without a refused row.

#include "csv/channel_csv.h"
#include "image/channel_record.h"
#include "image/default_image.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_channel_csv: %s\n", what);
    std::abort();
}

constexpr orvel::BandLimits kBand{136, 174};

void checkRows(const orvel::csv::ChannelCsvImport& list) {
    using namespace orvel;
    std::set<int> channels;
    for (const csv::ImportedChannel& row : list.channels) {
        if (row.channel < 1 || row.channel > kChannelCount || !channels.insert(row.channel).second)
            fail("a channel outside 1-128, or named twice");
        for (const Frequency f : {row.edit.receive, row.edit.transmit}) {
            if (f < frequencyFromMHz(kBand.lower) || f >= frequencyFromMHz(kBand.upper))
                fail("a frequency outside the band was accepted");
            if (f % 500 != 0 && f % 625 != 0)
                fail("a frequency off the rasters was accepted");
        }
        if (row.edit.name.size() > 5)
            fail("a name longer than five characters");
        for (const char c : row.edit.name)
            if (channelNameCharacter(static_cast<unsigned char>(c)) != c)
                fail("a name character the channel dialog does not accept");
    }
}

// Built once: the fuzzer spends its time on the reader, not on the image's defaults.
const orvel::MemoryImage& defaultImage() {
    static const orvel::MemoryImage image = [] {
        orvel::MemoryImage built;
        orvel::buildDefaultImage(built, kBand);
        return built;
    }();
    return image;
}

std::string trimmedName(std::string name) {
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // both ways of placing the rows, from one reading
    static constexpr csv::Placing kWays[] = {{csv::Placement::ByLocation, 100},
                                             {csv::Placement::FileOrder, 100}};
    for (const csv::ChannelCsvImport& list : csv::readChannelCsvEachWay(text, kBand, kWays)) {
        checkRows(list);
        if (list.channels.empty())
            continue;

        MemoryImage image = defaultImage();
        csv::storeImportedChannels(image, list);
        const csv::ChannelCsvImport again =
            csv::readChannelCsv(csv::exportChannelsCsv(image), kBand, csv::Placement::ByLocation);
        if (!again.refused.empty() || again.channels.size() != list.channels.size())
            fail("an exported list does not read back whole");
        MemoryImage second = defaultImage();
        csv::storeImportedChannels(second, again);
        if (second == image)
            continue; // the same bytes load as the same channels
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            ChannelEdit first = loadChannelEdit(image, channel);
            ChannelEdit back = loadChannelEdit(second, channel);
            if (trimmedName(first.name) != trimmedName(back.name))
                fail("a name changed through export and import");
            first.name = back.name;
            if (!(first == back) ||
                isChannelScanned(image, channel) != isChannelScanned(second, channel))
                fail("a channel changed through export and import");
        }
    }
    return 0;
}
