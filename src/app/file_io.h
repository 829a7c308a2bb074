// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing whole files: the only file access of the window and the command line.
// A write replaces a file whole or not at all; errors carry the system's reason.
//
// File names are passed to the system exactly: a name whose bytes are not UTF-8 is carried in
// a QString with each such byte b as the lone surrogate U+DC00 + b (decodeFileName), and
// turned back into the same bytes when the file is opened (encodeFileName).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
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

// Far above any file the program reads; keeps a mistaken path (a huge file) from filling
// memory.
inline constexpr std::size_t kMaxReadSize = std::size_t{16} << 20;

// A file name as the system gives it (a command-line argument) and back, losslessly.
QString decodeFileName(QByteArrayView native);
QByteArray encodeFileName(const QString& name);

// The program's arguments after its own name, each exactly as the system gave it
// (decodeFileName). QCoreApplication::arguments() replaces the bytes that are not UTF-8.
QStringList decodeArguments(int argc, const char* const* argv);

// The name of the file that Qt shows as shown. Qt turns each byte of a name that is not UTF-8
// into U+FFFD (QFile::decodeName), so a name from its file dialogs, with such characters, is
// looked up folder by folder among the names Qt would show the same way. Nothing when two or
// more files there show as that name (the chosen one cannot be told apart); a name that no
// file shows (a new one, typed) is kept as typed.
std::optional<QString> exactFileName(const QString& shown);

// What Qt shows for the file name name: the bytes that are not UTF-8 as U+FFFD.
QString shownFileName(const QString& name);

// Whether a file or folder is at path (a link is followed).
bool fileExists(const QString& path);

// The whole contents of the regular file at path. Anything else (a pipe, a device, a socket,
// a folder) is refused without waiting for it. A file of more than maxSize bytes is not read
// to the end: the result is FileTooLarge.
ReadFileResult readWholeFile(const QString& path, std::size_t maxSize = kMaxReadSize);

// Replaces the file at path by bytes. The new file is made in the same folder, flushed to the
// disk and renamed over the old one only when everything has been written; until then it has
// no name where the system allows (Linux), else a short hidden one (".orvel-XXXXXX"), and such
// names that writes killed part-way left in the folder are removed. The new file keeps the old
// one's permissions and, where the process may, its owner and group; other hard links to the
// old file keep the old contents. A symbolic link (or a chain of them) stays a link: the file
// it leads to is written, and when that file is missing and its folder too, the write is
// refused, naming it. Something that is not a regular file (a pipe, a device) is never
// replaced: that is an error, found before anything is written. On any failure the file at
// path is left exactly as it was (or still absent). Nothing on success.
std::optional<FileError> writeFileAtomically(const QString& path,
                                             std::span<const std::uint8_t> bytes);

// What writeFileAtomically(path, …) would refuse before writing: something at path that it
// never replaces, or a link that leads nowhere it could write. Opens nothing, so it never
// waits. Nothing when the write may go ahead (which it still may fail, for a full disk).
std::optional<FileError> checkReplaceable(const QString& path);

// How openFileForWriting treats what the file holds already.
enum class WriteMode { FromTheStart, Append };

// Opens the file at path for writing (emptied first, or appended to), made when missing, for a
// log written as the program goes. Only a regular file is opened (links followed as
// writeFileAtomically follows them); anything else is refused without waiting and without
// being emptied. The descriptor, which the caller closes.
std::variant<int, FileError> openFileForWriting(const QString& path,
                                                WriteMode mode = WriteMode::FromTheStart);

// An advisory lock (flock) on a data file for the time of a read-modify-write, so that two
// programs updating the same file one after the other do not lose an update. Released when
// destroyed. A file that does not exist yet is not locked.
class FileLock {
  public:
    FileLock() = default;
    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    int descriptor_ = -1;
};

// Waits until this process holds the lock of the file at path (the file that is there once
// the lock is taken, even when another writer replaced it meanwhile).
std::variant<FileLock, FileError> lockFileForUpdate(const QString& path);

} // namespace orvel
