#pragma once
// The window's channel-list commands: Export Channels… and Import Channels… (CHIRP-style CSV
// lists), Open Backups Folder, and the backup of every completed read from and write to the radio.

#include "image/memory_image.h"

#include <QString>
#include <functional>
#include <optional>

class QUrl;
class QWidget;

namespace orvel {

struct AppState;
class Prompter;

// Opens a URL with the desktop's program for it; false when nothing could.
using UrlOpener = std::function<bool(const QUrl&)>;

// Asks for a CSV file to write and writes every channel in use to it, whole or not at all.
void exportChannels(QWidget* parent, AppState& state, Prompter& prompter);
// The same to a chosen path; false (after saying why) when the file could not be written.
bool exportChannelsTo(const QString& path, const AppState& state, Prompter& prompter);

// Asks for a CSV file and stores its rows in channels; true when the image changed, so that
// the caller refreshes the window.
bool importChannels(QWidget* parent, AppState& state, Prompter& prompter);

// The first channel for rows placed in file order, 1-128; nothing cancels the import.
using FirstChannelChooser = std::function<std::optional<int>()>;

// The import of the file at path: asks whether the rows go by their Location or in file order
// from a chosen channel on (chooseFirst gives it), lists the rows that cannot be stored and
// asks whether to store the others or nothing, stores the rows as the channel dialog stores
// a channel, and says how many channels were stored (and which columns were not used).
bool importChannelsFrom(const QString& path, AppState& state, Prompter& prompter,
                        const FirstChannelChooser& chooseFirst);

// Shows the backups folder in the desktop's file manager (created first when missing) through
// openUrl; when nothing can open it, tells where it is.
void openBackupsFolder(Prompter& prompter, const UrlOpener& openUrl);

// Saves the image of a completed read as a backup; a backup that cannot be saved is reported
// and nothing else happens. Called right after a read from the radio has completed.
void backupCompletedRead(const MemoryImage& image, Prompter& prompter);
// The same for the image a completed write sent to port (named by the moment, port and model).
void backupCompletedWrite(const MemoryImage& image, const QString& port, Prompter& prompter);

} // namespace orvel
