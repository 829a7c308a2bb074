// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copied channels on the system clipboard: tab-separated text in the channel list's columns
// with a header row, which pastes into a spreadsheet, and beside it a private type holding
// the records and map bits exactly, for a paste into an Orvel window.

#include "image/channel_commands.h"

#include <QString>
#include <optional>
#include <vector>

class QMimeData;

namespace orvel {

inline const QString kChannelsMimeType = QStringLiteral("application/x-orvel-channels");

// The copied channels (channels[i] holds copied[i]) as clipboard data. The text has a row for
// each channel in use; the private type keeps empty rows too.
QMimeData* channelsMimeData(const MemoryImage& image, const std::vector<int>& channels,
                            const std::vector<ChannelClipboard>& copied);

// The channels of the private type; nothing when the data do not hold it, or hold it damaged.
std::optional<std::vector<ChannelClipboard>> channelsFromMimeData(const QMimeData& data);

} // namespace orvel
