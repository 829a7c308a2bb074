// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backups: File > Open Backups Folder, and the backup of every completed read from and
// write to the radio.

#include "image/memory_image.h"

#include <QString>
#include <functional>

class QUrl;

namespace orvel {

class Prompter;

// Opens a URL with the desktop's program for it; false when nothing could.
using UrlOpener = std::function<bool(const QUrl&)>;

// Shows the backups folder in the desktop's file manager (created first when missing) through
// openUrl; when nothing can open it, tells where it is.
void openBackupsFolder(Prompter& prompter, const UrlOpener& openUrl);

// Saves the image of a completed read as a backup; a backup that cannot be saved is reported
// and nothing else happens. Called right after a read from the radio has completed.
void backupCompletedRead(const MemoryImage& image, Prompter& prompter);
// The same for the image a completed write sent to port (named by the moment, port and model).
void backupCompletedWrite(const MemoryImage& image, const QString& port, Prompter& prompter);

} // namespace orvel
