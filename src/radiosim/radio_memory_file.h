// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated radio's memory on disk: read from a .dat data file or a raw 4096-byte image,
// written back as a .dat file, whole or not at all.

#include "image/memory_image.h"

#include <QString>
#include <optional>
#include <variant>

namespace orvel::radiosim {

struct MemoryFileError {
    QString reason; // for the user, naming the file
};

using LoadMemoryResult = std::variant<MemoryImage, MemoryFileError>;

// A .dat file (as the program saves it) or, failing that, a file of exactly 4096 bytes taken
// as the raw image in address order.
LoadMemoryResult loadRadioMemory(const QString& path);

// Writes the memory as a .dat file, atomically; creates the file's folder when it is missing.
std::optional<MemoryFileError> saveRadioMemory(const QString& path, const MemoryImage& memory);

} // namespace orvel::radiosim
