// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/edit_commands.h"

#include "commands/channel_list_commands.h"
#include "csv/channel_csv.h"
#include "dialogs/broadcast_dialog.h"
#include "dialogs/channel_edit_dialog.h"
#include "dialogs/embedded_message_dialog.h"
#include "dialogs/optional_features_dialog.h"
#include "dialogs/vfo_edit_dialog.h"
#include "mainwindow/edit_history.h"
#include "prompter.h"
#include "radiolink/deviation_window.h"
#include "service/memory_map_dialog.h"
#include "service/model_info_dialog.h"
#include "settings/optional_features.h"

#include <algorithm>

namespace orvel::command {

namespace {

// A step named after its menu item, without the access key: "Optional Features".
void record(EditHistory& history, Text item, const std::function<void()>& change) {
    // The name is passed as a function rather than as a string, so the text is looked up whenever
    // the history calls it; removing '&' drops the access-key marker, so "&Optional Features"
    // becomes "Optional Features".
    history.record([item] { return localText(item).remove(u'&'); }, change);
}

// "Paste 3 Channels", "Sort 1 Channel by Name".
EditHistory::StepName channelsStep(Text name, std::size_t count) {
    // A count of 1 picks the singular phrase; any other count, 0 included, fills the plural phrase
    // with the number, so a count of 3 gives SeveralChannels with 3, which then fills the %1 of
    // name.
    return [name, count] {
        return localText(name).arg(count == 1 ? localText(Text::OneChannel)
                                              : localText(Text::SeveralChannels).arg(count));
    };
}

// "Edit Channel 9".
EditHistory::StepName channelStep(int channel) {
    return [channel] { return localText(Text::EditChannelN).arg(channel); };
}

} // namespace

// The views are shown again only when the import reports a changed image, so a cancelled file
// choice or a refused import leaves them as they are.
void importChannels(const Editing& editing, FileDialogs& fileDialogs, const Show& show) {
    record(editing.history, Text::ImportChannels, [&] {
        if (orvel::importChannels(editing.parent, editing.state, fileDialogs, editing.prompter))
            show();
    });
}

bool editModelInformation(const Editing& editing, const Show& show) {
    // Set inside the step and read after record returns, so this relies on record running change
    // before it returns.
    bool replaced = false;
    record(editing.history, Text::MenuModelInformation, [&] {
        replaced = editModelInfo(editing.parent, editing.state, editing.prompter);
        if (replaced)
            show();
    });
    // Marked clean only after the step is recorded, so the new model's data count as the unchanged
    // state; when no other model was chosen, the clean point stays where it was.
    if (replaced)
        editing.history.markClean();
    return replaced;
}

void editOptionalFeatures(const Editing& editing) {
    record(editing.history, Text::MenuOptionalFeatures,
           [&] { orvel::editOptionalFeatures(editing.parent, editing.state, editing.prompter); });
}

void tuneDeviation(const Editing& editing,
                   std::function<std::unique_ptr<RadioTransport>()> transports, Clock& clock) {
    // The lambda captures by reference, so transports is moved into the deviation window only when
    // record runs the change.
    record(editing.history, Text::QtDqtDeviation, [&] {
        showDeviationWindow(editing.parent, editing.state, editing.prompter, std::move(transports),
                            clock);
    });
}

void editBroadcastChannels(const Editing& editing) {
    record(editing.history, Text::MenuRadio,
           [&] { orvel::editBroadcastChannels(editing.parent, editing.state, editing.prompter); });
}

void editEmbeddedMessage(const Editing& editing) {
    record(editing.history, Text::MenuEmbeddedMessage,
           [&] { orvel::editEmbeddedMessage(editing.parent, editing.state); });
}

void editMemoryMap(const Editing& editing) {
    // The step name is a fixed string not passed through localText, and no show runs inside the
    // step.
    editing.history.record([] { return QStringLiteral("Memory Map"); },
                           [&] { orvel::editMemoryMap(editing.parent, editing.state); });
}

void editChannel(const Editing& editing, int channel, const Show& showRow) {
    // The step is named by the channel number, as in "Edit Channel 9", and only the row is shown
    // again, and only when the dialog stored a change.
    editing.history.record(channelStep(channel), [&] {
        if (orvel::editChannel(editing.parent, editing.state, editing.prompter, channel))
            showRow();
    });
}

void editVfoPanel(EditHistory& history, const std::function<void()>& change) {
    record(history, Text::Vfo, change);
}

void editVfo(const Editing& editing, const Show& show) {
    record(editing.history, Text::Vfo, [&] {
        if (orvel::editVfo(editing.parent, editing.state, editing.prompter))
            show();
    });
}

void setManualSwitch(EditHistory& history, AppState& state, bool on) {
    record(history, Text::Manual, [&] { orvel::setManualSwitch(state.image, on); });
}

void completeRead(EditHistory& history, AppState& state, const MemoryImage& read,
                  const BandLimits& limits, const Show& show) {
    record(history, Text::MenuReadFromRadio, [&] {
        // The band limits are replaced together with the image, and maxOffset is recomputed from
        // both, so all three describe the same read.
        state.image = read;
        state.bandLimits = limits;
        state.maxOffset = normaliseModelIdent(state.image, state.bandLimits);
        show();
    });
    // The snapshot and the clean mark come after the step, so the image just read is the state
    // that counts as unchanged.
    state.takeSnapshot();
    history.markClean();
}

void editChannelCell(EditHistory& history, int channel, const std::function<void()>& commit) {
    history.record(channelStep(channel), commit);
}

int pasteChannels(EditHistory& history, MemoryImage& image, int first,
                  const std::vector<ChannelClipboard>& copied) {
    // The count is clamped to the channels from first up to kChannelCount; with first 120, 12
    // copied channels and 128 channels, min(12, 128 - 120 + 1) gives 9, which is both the step's
    // count and the value returned.
    const int pasted = std::min(static_cast<int>(copied.size()), kChannelCount - first + 1);
    history.record(channelsStep(Text::PasteN, std::size_t(pasted)),
                   [&] { orvel::pasteChannels(image, first, copied); });
    return pasted;
}

void pasteChannelList(EditHistory& history, MemoryImage& image, const csv::ChannelCsvImport& list) {
    // The step counts the rows in the list, whatever channels those rows name.
    history.record(channelsStep(Text::PasteN, list.channels.size()),
                   [&] { csv::storeImportedChannels(image, list); });
}

void clearChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels) {
    // All the channels are cleared inside one step, so a single Undo restores every one of them.
    history.record(channelsStep(Text::ClearN, channels.size()), [&] {
        for (const int channel : channels)
            clearChannel(image, channel);
    });
}

void deleteChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels) {
    history.record(channelsStep(Text::DeleteN, channels.size()),
                   [&] { orvel::deleteChannels(image, channels); });
}

void insertChannels(EditHistory& history, MemoryImage& image, int first, int count) {
    history.record(channelsStep(Text::InsertN, std::size_t(count)),
                   [&] { orvel::insertChannels(image, first, count); });
}

bool moveChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                  MoveDirection direction) {
    bool moved = false;
    const Text name = direction == MoveDirection::Up ? Text::MoveNUp : Text::MoveNDown;
    history.record(channelsStep(name, channels.size()),
                   [&] { moved = orvel::moveChannels(image, channels, direction); });
    return moved;
}

int dropChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                 int before) {
    int landing = 0;
    history.record(channelsStep(Text::MoveN, channels.size()),
                   [&] { landing = moveChannelsTo(image, channels, before); });
    return landing;
}

void sortChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                  SortKey key) {
    // Any key other than Frequency gets the "by Name" step name.
    const Text name = key == SortKey::Frequency ? Text::SortNByFrequency : Text::SortNByName;
    history.record(channelsStep(name, channels.size()),
                   [&] { orvel::sortChannels(image, channels, key); });
}

} // namespace orvel::command
