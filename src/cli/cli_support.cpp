#include "cli_support.h"

#include "text/string_table.h"

#include <cstdio>

namespace orvel::cli {

namespace {

constexpr int kIncorrectFileType = 1112;

// A data file is a few KiB; this leaves ample room for any file the program writes.
constexpr std::size_t kMaxDataFileSize = std::size_t{1} << 20;

// "Incorrect File Type.", the window's message for a file it cannot open, and a detail.
QString incorrectFileType(const QString& detail = {}) {
    QString message = QString::fromUtf8(loadText(kIncorrectFileType));
    if (!detail.isEmpty())
        message += u' ' + detail;
    return message;
}

std::string hexEscape(unsigned char c) {
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    return buffer;
}

} // namespace

QString outputPath(const Arguments& args) {
    const QString path = args.value(QStringLiteral("output"));
    if (path.isEmpty())
        throw usageError(QStringLiteral("no output file given (-o FILE)"));
    return path;
}

FileBytes readInputFile(const QString& path, std::size_t maxSize, const QString& tooLargeMessage) {
    ReadFileResult result = readWholeFile(path, maxSize);
    if (const auto* error = std::get_if<FileError>(&result))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot read %1: %2").arg(path, error->reason));
    if (std::holds_alternative<FileTooLarge>(result))
        throw CommandFailure(ExitStatus::BadInput,
                             QStringLiteral("%1: %2").arg(path, tooLargeMessage));
    return std::get<FileBytes>(std::move(result));
}

DataFile readDataFileAt(const QString& path) {
    const FileBytes bytes = readInputFile(
        path, kMaxDataFileSize, incorrectFileType(QStringLiteral("The file is too large.")));
    DataFileReadResult result = readDataFile(bytes);
    if (const auto* error = std::get_if<DataFileError>(&result)) {
        const QString detail =
            *error == DataFileError::Empty ? QStringLiteral("The file is empty.") : QString();
        throw CommandFailure(ExitStatus::BadInput,
                             QStringLiteral("%1: %2").arg(path, incorrectFileType(detail)));
    }
    DataFile file = std::get<DataFile>(std::move(result));
    normaliseModelIdent(file.image, file.bandLimits);
    return file;
}

void writeOutputFile(const QString& path, std::span<const Byte> bytes, std::ostream& out) {
    if (isStandardOutput(path)) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return;
    }
    if (const auto error = writeFileAtomically(path, bytes))
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write %1: %2").arg(path, error->reason));
}

void flushOutput(std::ostream& out) {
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
    return std::get<FileLock>(std::move(lock));
}

std::string asciiForDisplay(std::string_view bytes) {
    std::string text;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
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
            if (c < 0x20 || c == 0x7F)
                shown += hexEscape(c);
            else
                shown.push_back(text[i]);
            ++i;
            continue;
        }
        const std::size_t length = (c >> 5) == 0x06   ? 2
                                   : (c >> 4) == 0x0E ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = c & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) { // a byte that is no part of a character: shown as itself
            shown += hexEscape(c);
            ++i;
        } else if (code <= 0x9F) { // a C1 control character, which a terminal may obey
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
