// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Automatic backups: every completed read from the radio is also saved as a data file in the
// user's data folder, so that a read is never lost to a later edit or save, and so is the image
// every completed write sent, so that a dealer can always say what a radio was given. The
// folder keeps the most recent kBackupsKept backups of reads and as many of writes.

#include "file_io.h"
#include "image/memory_image.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace orvel {

inline constexpr int kBackupsKept = 50;

// <data folder>/Orvel/backups, the same for the window and orvel-cli (on Linux
// ~/.local/share/Orvel/backups). The folder may not exist yet.
QString backupFolder();

// The file name of a backup taken at when: "read-20261216-081700-123.dat", in UTC, so that
// names sort in the order the reads were taken; "….bin" for a raw backup.
QString backupFileName(const QDateTime& when, bool raw = false);

// A memory whose band edges (0xD08-0xD0B) are not decimal digits makes a data file that
// nothing opens; its backup is kept as the raw 4096 bytes instead ("read-….bin"), which
// `orvel-cli pack` turns into a data file once the edges are mended.
bool isRawBackup(const QString& path);

// Saves the image as a data file (or raw, as above) in folder (created when missing), written
// atomically under the name of the moment when (a later millisecond when that name is taken), then
// removes the oldest backups beyond kBackupsKept. Only files named as backups (of either form) are
// counted and removed. The path written, or why nothing was written.
std::variant<QString, FileError>
saveBackup(const MemoryImage& image, const QString& folder = backupFolder(),
           const QDateTime& when = QDateTime::currentDateTimeUtc());

// The port as a part of a file name: the device's own name ("ttyUSB0", "COM3"), and for a
// device numbered within its folder, as a pseudo-terminal is ("/dev/pts/0"), the folder too
// ("pts-0"); only letters, digits, "." and "_".
QString portNamePart(const QString& port);

// The file name of the backup of a write to port taken at when, with the model identity the
// image holds (0xD00-0xD06): "write-20261216-081700-123-ttyUSB0-ORVEL2.dat", in UTC; of the
// port the device's name, with its folder when the name is a number (/dev/pts/0: "pts-0"), of
// both only letters, digits (and in the port "." and "_").
QString writeBackupFileName(const QDateTime& when, const QString& port, const MemoryImage& image,
                            bool raw = false);

// Saves the image a completed write sent to port, as saveBackup saves a read (raw when its band
// edges are not decimal digits), then removes the oldest write backups beyond kBackupsKept.
std::variant<QString, FileError>
saveWriteBackup(const MemoryImage& image, const QString& port,
                const QString& folder = backupFolder(),
                const QDateTime& when = QDateTime::currentDateTimeUtc());

} // namespace orvel
