// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_support.h"

#include "text/string_table.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::cli {

namespace {

// A data file is a few KiB; this leaves ample room for any file the program writes.
constexpr std::size_t kMaxDataFileSize = std::size_t{1} << 20;

// "Incorrect File Type.", the window's message for a file it cannot open, and a detail.
QString incorrectFileType(const QString& detail = {}) {
    // The shared window text from the string table, with the detail after a single space, e.g.
    // "Incorrect File Type. The file is empty.".
    QString message = QString::fromUtf8(loadText(Text::IncorrectFileType));
    if (!detail.isEmpty())
        message += u' ' + detail;
    return message;
}

std::string hexEscape(unsigned char c) {
    // Holds four characters and the terminator: byte 0x1B gives "\x1B", in upper-case hex.
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    return buffer;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder part of a native path ("." for a bare name).
QByteArray folderOf(const QByteArray& path) {
    // Only '/' separates: "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The folder a write to native puts its file in: that of the file a link names (for a link to
// nowhere, of the name it holds), else native's own.
QByteArray folderWrittenInto(const QByteArray& native) {
    // lstat inspects the link itself. Anything that is not a link, including a path that does not
    // exist yet, uses the path's own folder.
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return folderOf(native);
    // realpath follows the whole chain of links. It fails for a link to nowhere, and then the
    // link's own text is read instead.
    if (char* resolved = ::realpath(native.constData(), nullptr)) {
        QByteArray target(resolved);
        std::free(resolved);
        return folderOf(target);
    }
    // For a link, st_size is the length of its target text, and readlink writes no terminator, so
    // the buffer is cut to the length it returns. A relative target counts from the link's folder:
    // link "d/l" holding "x/f" gives the folder "d/x".
    QByteArray target(static_cast<qsizetype>(link.st_size) + 1, '\0');
    const ssize_t length = ::readlink(native.constData(), target.data(), target.size());
    if (length < 0)
        return folderOf(native);
    target.truncate(length);
    return folderOf(target.startsWith('/') ? target : folderOf(native) + '/' + target);
}

} // namespace

void refuseOutputThatIsAnInput(const QString& output, const QStringList& inputs) {
    struct stat written {};
    // An output that does not exist yet cannot be any input, so there is nothing to refuse. Inputs
    // that cannot be stat'ed are skipped.
    if (isStandardOutput(output) || ::stat(encodeFileName(output).constData(), &written) != 0)
        return;
    for (const QString& input : inputs) {
        struct stat read {};
        if (::stat(encodeFileName(input).constData(), &read) == 0 &&
            read.st_dev == written.st_dev && read.st_ino == written.st_ino)
            throw CommandFailure(ExitStatus::BadInput,
                                 QStringLiteral("%1 and %2 are the same file; nothing was written")
                                     .arg(output, input));
    }
}

std::optional<QString> outputProblem(const QString& path) {
    if (isStandardOutput(path))
        return std::nullopt;
    const QByteArray native = encodeFileName(path);
    struct stat info {};
    // An existing output must be a regular file. A missing one (ENOENT) still passes, while any
    // other stat error, such as a permission error, is returned with the system's reason.
    if (::stat(native.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return systemReason(EISDIR);
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("not a regular file (a pipe, a device or a socket)");
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    const QByteArray folder = folderWrittenInto(native);
    const QString shownFolder = QDir::toNativeSeparators(decodeFileName(folder));
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QStringLiteral("the folder %1 does not exist").arg(shownFolder);
    // Creating the file needs both adding entries to the folder (W_OK) and searching it (X_OK).
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder %1: %2").arg(shownFolder, systemReason(errno));
    return std::nullopt;
}

void checkOutputCanBeWritten(const QString& path) {
    if (const auto problem = outputProblem(path))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write %1: %2").arg(path, *problem));
}

QString outputPath(const Arguments& args) {
    const QString path = args.value(QStringLiteral("output"));
    if (path.isEmpty())
        throw usageError(QStringLiteral("no output file given (-o FILE)"));
    return path;
}

FileBytes readInputFile(const QString& path, std::size_t maxSize, const QString& tooLargeMessage) {
    // The three outcomes map to statuses: a read error is Failure (3), a file above maxSize is
    // BadInput (2), and otherwise the bytes are moved out.
    ReadFileResult result = readWholeFile(path, maxSize);
    if (const auto* error = std::get_if<FileError>(&result))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot read %1: %2").arg(path, error->reason));
    if (std::holds_alternative<FileTooLarge>(result))
        throw CommandFailure(ExitStatus::BadInput,
                             QStringLiteral("%1: %2").arg(path, tooLargeMessage));
    return std::get<FileBytes>(std::move(result));
}

DataFile readStoredDataFileAt(const QString& path) {
    const FileBytes bytes = readInputFile(
        path, kMaxDataFileSize, incorrectFileType(QStringLiteral("The file is too large.")));
    DataFileReadResult result = readDataFile(bytes);
    if (const auto* error = std::get_if<DataFileError>(&result)) {
        // Only an empty file gets a detail. Every other DataFileError gives the bare "Incorrect
        // File Type." message.
        const QString detail =
            *error == DataFileError::Empty ? QStringLiteral("The file is empty.") : QString();
        throw CommandFailure(ExitStatus::BadInput,
                             QStringLiteral("%1: %2").arg(path, incorrectFileType(detail)));
    }
    return std::get<DataFile>(std::move(result));
}

DataFile readDataFileAt(const QString& path) {
    DataFile file = readStoredDataFileAt(path);
    // Repairs a missing model identity as the window does on open. readStoredDataFileAt skips
    // this, so pack then unpack gives back the stored image.
    normaliseModelIdent(file.image, file.bandLimits);
    return file;
}

void writeOutputFile(const QString& path, std::span<const Byte> bytes, std::ostream& out) {
    if (isStandardOutput(path)) {
        // For "-", the raw bytes go to out with no atomic replace. A stream error only shows up
        // when flushOutput checks the stream.
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return;
    }
    if (const auto error = writeFileAtomically(path, bytes))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write %1: %2").arg(path, error->reason));
}

void flushOutput(std::ostream& out) {
    // The stream state is tested after the flush, so a failure of any earlier buffered write is
    // also reported here.
    out.flush();
    if (!out)
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write to standard output"));
}

FileLock lockForUpdate(const QString& path) {
    auto lock = lockFileForUpdate(path);
    if (const auto* error = std::get_if<FileError>(&lock))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot lock %1: %2").arg(path, error->reason));
    // The lock is moved out to the caller, which holds it for as long as it keeps the returned
    // value.
    return std::get<FileLock>(std::move(lock));
}

std::string asciiForDisplay(std::string_view bytes) {
    std::string text;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Only 0x20 to 0x7E pass unchanged. Tab, newline and every byte from 0x7F up are escaped,
        // so "é" in UTF-8 becomes "\xC3\xA9".
        if (c >= 0x20 && c < 0x7F)
            text.push_back(ch);
        else
            text += hexEscape(c);
    }
    return text;
}

std::string utf8ForDisplay(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // C0 controls and DEL are escaped, so a newline shows as "\x0A" and the output stays
            // on one line.
            if (c < 0x20 || c == 0x7F)
                shown += hexEscape(c);
            else
                shown.push_back(text[i]);
            ++i;
            continue;
        }
        // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4.
        // A continuation byte or a byte from 0xF8 to 0xFF gives 0, which is invalid.
        const std::size_t length = (c >> 5) == 0x06   ? 2
                                   : (c >> 4) == 0x0E ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        bool valid = length > 0 && i + length <= text.size();
        // 0x7F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For C3 A9, code starts
        // at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = c & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length. Overlong forms fall below the smallest value for their length, e.g.
        // C0 80 decodes to 0, less than 0x80. Values above U+10FFFF and UTF-16 surrogates are
        // refused as well.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) { // a byte that is no part of a character: shown as itself
            // Only the lead byte is escaped and decoding resumes at the next byte, so each
            // following byte is judged on its own.
            shown += hexEscape(c);
            ++i;
        } else if (code <= 0x9F) { // a C1 control character, which a terminal may obey
            // The code point's value is escaped, not its two bytes: C2 85 becomes "\x85".
            shown += hexEscape(static_cast<unsigned char>(code));
            i += length;
        } else {
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

} // namespace orvel::cli
