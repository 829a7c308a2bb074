// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_search.h"

#include "channel_cells.h"
#include "channel_record.h"

#include <algorithm>
#include <string>

namespace orvel {

namespace {

bool matches(const MemoryImage& image, int channel, std::string_view wanted) {
    if (isChannelEmpty(image, channel))
        return false;
    // The stored name is upper-cased too, so a name matches whatever case either side uses.
    if (upperCaseName(readChannelName(image, channel)).find(wanted) != std::string::npos)
        return true;
    const ChannelGridRow row = channelGridRow(image, channel);
    // Frequencies match only as a prefix of the text the grid shows, never in the middle.
    return row[GridColumn::Rx].starts_with(wanted) || row[GridColumn::Tx].starts_with(wanted);
}

} // namespace

std::optional<int> findChannel(const MemoryImage& image, std::string_view text, int after) {
    const std::string wanted = upperCaseName(text);
    if (wanted.empty())
        return std::nullopt;
    for (int step = 1; step <= kChannelCount; ++step) {
        // Counts on from after and wraps: after = 128, step 1 gives channel 1; after = 5 gives 6
        // first, and channel 5 itself is tried last.
        const int channel = (after + step - 1) % kChannelCount + 1;
        if (matches(image, channel, wanted))
            return channel;
    }
    return std::nullopt;
}

} // namespace orvel
