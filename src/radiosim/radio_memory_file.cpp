// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_memory_file.h"

#include "datafile/container.h"
#include "file_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace orvel::radiosim {

// A file that cannot be read is reported with its reason, and a file readWholeFile refuses as too
// large gets the same message as an unrecognised file.
LoadMemoryResult loadRadioMemory(const QString& path) {
    ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read))
        return MemoryFileError{QStringLiteral("Cannot read %1: %2").arg(path, error->reason)};
    if (std::holds_alternative<FileTooLarge>(read))
        return MemoryFileError{
            QStringLiteral("%1 is neither a data file nor a 4096-byte memory image").arg(path)};
    const FileBytes& bytes = std::get<FileBytes>(read);

    // The data-file reading is tried first; only when it fails does the size decide, and exactly
    // kImageSize bytes are then copied in address order into a fresh image through importBytes.
    DataFileReadResult decoded = readDataFile(bytes);
    if (auto* file = std::get_if<DataFile>(&decoded))
        return file->image;
    if (bytes.size() == kImageSize) {
        ImageBytes raw;
        std::copy(bytes.begin(), bytes.end(), raw.begin());
        MemoryImage memory;
        memory.importBytes(raw);
        return memory;
    }
    return MemoryFileError{
        QStringLiteral("%1 is neither a data file nor a 4096-byte memory image").arg(path)};
}

std::optional<MemoryFileError> saveRadioMemory(const QString& path, const MemoryImage& memory) {
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the save, and it does so before any file is touched.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return MemoryFileError{QStringLiteral("Cannot create the folder %1").arg(folder)};
    const Bytes bytes = writeDataFile(memory);
    if (const auto error = writeFileAtomically(path, bytes))
        return MemoryFileError{QStringLiteral("Cannot write %1: %2").arg(path, error->reason)};
    return std::nullopt;
}

} // namespace orvel::radiosim
