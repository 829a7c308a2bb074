#include "file_io.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace orvel {

ReadFileResult readWholeFile(const QString& path, std::size_t maxSize) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError{file.errorString()};

    // Read one byte past the limit, so that a file of exactly maxSize bytes is accepted and a
    // longer one (or an endless device) is recognised without reading it all.
    FileBytes bytes;
    constexpr qint64 kChunk = qint64{64} * 1024;
    const qint64 limit = static_cast<qint64>(std::min<std::size_t>(
                             maxSize, std::numeric_limits<qint64>::max() - 1)) +
                         1;
    qint64 total = 0;
    while (total < limit) {
        const qint64 want = std::min(kChunk, limit - total);
        bytes.resize(static_cast<std::size_t>(total + want));
        const qint64 got = file.read(reinterpret_cast<char*>(bytes.data()) + total, want);
        if (got < 0)
            return FileError{file.errorString()};
        if (got == 0) // the end of the file
            break;
        total += got;
    }
    bytes.resize(static_cast<std::size_t>(total));
    if (total >= limit)
        return FileTooLarge{};
    return bytes;
}

std::optional<FileError> writeFileAtomically(const QString& path,
                                             std::span<const std::uint8_t> bytes) {
    // Unbuffered, so that every failed write reaches us here: a write that fails while
    // QSaveFile flushes its buffer in commit() is not always reported by commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileError{file.errorString()};
    const char* data = reinterpret_cast<const char*>(bytes.data());
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        // A short write is retried; the retry then reports why the rest cannot be written.
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return FileError{reason};
        }
        data += written;
        left -= written;
    }
    if (!file.commit())
        return FileError{file.errorString()};
    return std::nullopt;
}

} // namespace orvel
