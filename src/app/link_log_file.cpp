// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_log_file.h"

#include "backups.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace orvel {

// On failure the FileError from openFileForWriting is passed on unchanged; otherwise the int it
// holds is the descriptor the new LinkLogFile takes over.
std::variant<std::shared_ptr<LinkLogFile>, FileError> LinkLogFile::open(const QString& path,
                                                                        WriteMode mode) {
    auto opened = openFileForWriting(path, mode);
    if (const auto* error = std::get_if<FileError>(&opened))
        return *error;
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new. The shared_ptr then owns it, and the destructor closes the descriptor when the
    // last holder lets go.
    return std::shared_ptr<LinkLogFile>(new LinkLogFile(path, std::get<int>(opened)));
}

// The port goes before the last suffix. "link.log" becomes "link-ttyUSB0.log", "a.b.log" becomes
// "a.b-ttyUSB0.log" (completeBaseName keeps every dot but the last), and "link" with no suffix
// becomes "link-ttyUSB0", all in path's directory.
QString linkLogPathForPort(const QString& path, const QString& device) {
    const QFileInfo file(path);
    const QString port = portNamePart(device);
    const QString name =
        file.suffix().isEmpty()
            ? QStringLiteral("%1-%2").arg(file.fileName(), port)
            : QStringLiteral("%1-%2.%3").arg(file.completeBaseName(), port, file.suffix());
    return QDir(file.path()).filePath(name);
}

// Every LinkLogFile comes from open with a descriptor of its own, and copying is deleted, so the
// descriptor is closed exactly once.
LinkLogFile::~LinkLogFile() {
    ::close(fd_);
}

// write may take only part of the text, so the loop writes what remains until it is all out. If
// 100 bytes are asked and 60 go out, the next write sends the other 40. Once failure_ is set, the
// loop is skipped, and later calls write nothing.
void LinkLogFile::add(std::string_view text) {
    while (!failure_ && !text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        // A write interrupted by a signal is tried again and is not recorded as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure_ = QString::fromLocal8Bit(std::strerror(errno));
        else
            text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// start_ makes now() count milliseconds from here. The header goes straight to the file without a
// time or a flush of received bytes.
void LinkLogRecorder::begin(std::string_view title) {
    start_ = clock_.elapsedMs();
    file_->add(linklog::headerLine(title));
}

// The bytes are copied into the entry. Going through add puts any held reply before this line.
void LinkLogRecorder::sent(std::span<const Byte> bytes) {
    linklog::Entry entry;
    entry.mark = linklog::Mark::Sent;
    entry.bytes.assign(bytes.begin(), bytes.end());
    add(std::move(entry));
}

// Pieces are only collected here. Pieces at 120 ms and 135 ms become one Received line stamped 120
// when the next line or replyTaken flushes them.
void LinkLogRecorder::received(const QByteArray& bytes) {
    if (receivedBytes_.empty())
        receivedMs_ = now();
    receivedBytes_.insert(receivedBytes_.end(), bytes.begin(), bytes.end());
}

void LinkLogRecorder::question(std::string_view text, std::string_view answer) {
    linklog::Entry entry;
    entry.mark = linklog::Mark::Question;
    entry.text = text;
    entry.answer = answer;
    add(std::move(entry));
}

void LinkLogRecorder::add(linklog::Mark mark, std::string_view text) {
    linklog::Entry entry;
    entry.mark = mark;
    entry.text = text;
    add(std::move(entry));
}

void LinkLogRecorder::add(linklog::Entry entry) {
    flushReceived(); // it came first
    // The time is taken after the flush, so the Received line keeps its earlier time and the lines
    // stay in time order.
    entry.ms = now();
    file_->add(linklog::entryLine(entry));
}

// std::exchange leaves receivedBytes_ empty, so a second flush (replyTaken, then the destructor)
// writes nothing.
void LinkLogRecorder::flushReceived() {
    if (receivedBytes_.empty())
        return;
    linklog::Entry entry;
    entry.ms = receivedMs_;
    entry.mark = linklog::Mark::Received;
    entry.bytes = std::exchange(receivedBytes_, {});
    file_->add(linklog::entryLine(entry));
}

} // namespace orvel
