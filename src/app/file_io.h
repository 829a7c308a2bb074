#pragma once
// Reading and writing whole files: the only file access of the window and the command line.
// A write replaces a file whole or not at all; errors carry the system's reason.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace orvel {

using FileBytes = std::vector<std::uint8_t>;

// Why a file could not be read or written, in the system's words.
struct FileError {
    QString reason;
};

// The file holds more than the reader was prepared to take.
struct FileTooLarge {};

using ReadFileResult = std::variant<FileBytes, FileTooLarge, FileError>;

// Far above any file the program reads; keeps a mistaken path (a device, a huge file) from
// filling memory.
inline constexpr std::size_t kMaxReadSize = std::size_t{16} << 20;

// The whole contents of the file at path. A file (or device) that yields more than maxSize
// bytes is not read to the end: the result is FileTooLarge.
ReadFileResult readWholeFile(const QString& path, std::size_t maxSize = kMaxReadSize);

// Replaces the file at path by bytes, through a temporary file in the same directory that is
// renamed over it only when everything has been written. On any failure the file at path is
// left exactly as it was (or still absent). Nothing on success.
std::optional<FileError> writeFileAtomically(const QString& path,
                                             std::span<const std::uint8_t> bytes);

} // namespace orvel
