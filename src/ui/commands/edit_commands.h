// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every user action that changes the image, one function each. Each runs its change as one step
// of the edit history, named as the Undo item shows it ("Undo Sort 3 Channels by Name"), so
// that the menus, the toolbar, the grid and the panels only ask for the action.
//
// Where an action takes `show`, the views are shown again inside the step: whatever they write
// back into the image while they do (the VFO panel checks its boxes) belongs to the same step.

#include "app_state.h"
#include "image/channel_commands.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace orvel {

class Clock;
class EditHistory;
class FileDialogs;
class Prompter;
class RadioTransport;

namespace csv {
struct ChannelCsvImport;
}

namespace command {

// What the window's dialogs work on.
struct Editing {
    QWidget* parent;
    AppState& state;
    EditHistory& history;
    Prompter& prompter;
};

using Show = std::function<void()>;

// ---- the window's commands and dialogs ----

// File > Import Channels…
void importChannels(const Editing& editing, FileDialogs& fileDialogs, const Show& show);
// Model > Model Information; true when another model was chosen: its data then count as
// unchanged, as after a read.
bool editModelInformation(const Editing& editing, const Show& show);
void editOptionalFeatures(const Editing& editing);
void tuneDeviation(const Editing& editing,
                   std::function<std::unique_ptr<RadioTransport>()> transports, Clock& clock);
void editBroadcastChannels(const Editing& editing);
void editEmbeddedMessage(const Editing& editing);
// The service gesture over the grid's header. Nothing is shown again: a refresh would run the
// VFO checks and rewrite the raw bytes just typed.
void editMemoryMap(const Editing& editing);
// The channel dialog of one channel (Channel Edit, the rows' Edit Channel...).
void editChannel(const Editing& editing, int channel, const Show& showRow);
// A value chosen or typed in the VFO panel; change stores it.
void editVfoPanel(EditHistory& history, const std::function<void()>& change);
// The VFO panel's More.
void editVfo(const Editing& editing, const Show& show);
// The Manual list under the grid.
void setManualSwitch(EditHistory& history, AppState& state, bool on);
// A completed Read from Radio: the image read replaces the window's, as a step of its own, and
// counts as unchanged (it is what the radio holds).
void completeRead(EditHistory& history, AppState& state, const MemoryImage& read,
                  const BandLimits& limits, const Show& show);

// ---- the grid's commands on channels (the grid shows the rows afterwards) ----

// A value typed into a cell of channel; commit stores it.
void editChannelCell(EditHistory& history, int channel, const std::function<void()>& commit);
// Copied channels from first on, as far as channel 128; how many were pasted.
int pasteChannels(EditHistory& history, MemoryImage& image, int first,
                  const std::vector<ChannelClipboard>& copied);
// A channel list from the clipboard's text, where its rows say.
void pasteChannelList(EditHistory& history, MemoryImage& image, const csv::ChannelCsvImport& list);
void clearChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels);
void deleteChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels);
void insertChannels(EditHistory& history, MemoryImage& image, int first, int count);
// One row up or down; false when they cannot move.
bool moveChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                  MoveDirection direction);
// Dragged in front of channel before; where the block landed.
int dropChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                 int before);
void sortChannels(EditHistory& history, MemoryImage& image, const std::vector<int>& channels,
                  SortKey key);

} // namespace command
} // namespace orvel
