// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Export Channels… and Import Channels…: the channels as a CHIRP-style CSV list.

#include <QString>

class QWidget;

namespace orvel {

struct AppState;
class FileDialogs;
class Prompter;

// Asks for a CSV file to write and writes every channel in use to it, whole or not at all.
void exportChannels(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                    Prompter& prompter);
// The same to a chosen path; false (after saying why) when the file could not be written.
bool exportChannelsTo(const QString& path, const AppState& state, Prompter& prompter);

// Asks for a CSV file and stores its rows in channels; true when the image changed, so that
// the caller refreshes the window.
bool importChannels(QWidget* parent, AppState& state, FileDialogs& fileDialogs, Prompter& prompter);

// The import of the file at path: asks whether the rows go by their Location or in file order
// from a chosen channel on (1-128), lists the rows that cannot be stored and asks whether to
// store the others or nothing, stores the rows as the channel dialog stores a channel, and says
// how many channels were stored (and which columns were not used).
bool importChannelsFrom(const QString& path, AppState& state, Prompter& prompter);

} // namespace orvel
