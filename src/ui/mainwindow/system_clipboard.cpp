// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_clipboard.h"

#include "csv/channel_csv.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"

#include <QMimeData>
#include <algorithm>
#include <string>
#include <utility>

namespace orvel {

namespace {

// The private type: per channel its 16 record bytes, then one byte with the empty-map bit
// (bit 0) and the scan-skip bit (bit 1).
constexpr int kEntrySize = kBlockSize + 1;

// One text line of tab-separated fields; a tab or line end inside a field would split it.
std::string tabLine(const auto& fields) {
    std::string line;
    bool first = true;
    for (const auto& field : fields) {
        // std::exchange returns the old flag and sets it to false, so only the first field goes
        // without a leading tab: {"1", "a\tb"} gives "1\ta b\r\n".
        if (!std::exchange(first, false))
            line += '\t';
        std::string text(field);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
            ' ');
        line += text;
    }
    return line + "\r\n";
}

} // namespace

QMimeData* channelsMimeData(const MemoryImage& image, const std::vector<int>& channels,
                            const std::vector<ChannelClipboard>& copied) {
    // The header row comes first, so the text holds one more row than the channels in use.
    std::string text = tabLine(csv::kColumns);
    // Precondition: copied has an entry for each index of channels.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (!copied[i].emptyBit)
            text += tabLine(csv::channelRow(channels[i], loadChannelEdit(image, channels[i])));

    QByteArray records;
    // Each entry is kEntrySize bytes: the record, then the flags byte; an empty channel that is
    // also skipped gives 3.
    for (const ChannelClipboard& channel : copied) {
        records.append(reinterpret_cast<const char*>(channel.record.data()), kBlockSize);
        records.append(char((channel.emptyBit ? 1 : 0) | (channel.skipBit ? 2 : 0)));
    }
    // The caller takes ownership of the returned object, usually by handing it to the clipboard.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    data->setData(kChannelsMimeType, records);
    return data;
}

std::optional<std::vector<ChannelClipboard>> channelsFromMimeData(const QMimeData& data) {
    // Text alone is never parsed back; only the private type gives channels.
    if (!data.hasFormat(kChannelsMimeType))
        return std::nullopt;
    const QByteArray records = data.data(kChannelsMimeType);
    // An empty buffer, a partial entry, or more entries than the image has channels is refused: 2
    // × kEntrySize + 1 bytes fails.
    if (records.isEmpty() || records.size() % kEntrySize != 0 ||
        records.size() / kEntrySize > kChannelCount)
        return std::nullopt;
    std::vector<ChannelClipboard> channels;
    for (qsizetype at = 0; at < records.size(); at += kEntrySize) {
        ChannelClipboard channel;
        std::copy_n(records.constData() + at, kBlockSize, channel.record.begin());
        // Only bits 0 and 1 are read; any other bits are ignored.
        const auto bits = static_cast<Byte>(records[at + kBlockSize]);
        channel.emptyBit = bits & 1;
        channel.skipBit = bits & 2;
        // Every entry read is marked filled, including those whose empty bit is set.
        channel.filled = true;
        channels.push_back(channel);
    }
    return channels;
}

} // namespace orvel
