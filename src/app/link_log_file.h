// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link log on disk: every exchange's dialogue as it happens (radiolink/link_log.h for
// the lines). The file is opened once, before the radio is contacted, and every line goes
// out at once, so that a program that is stopped keeps the lines of what happened before.

#include "clock.h"
#include "file_io.h"
#include "radiolink/link_log.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace orvel {

class LinkLogFile {
  public:
    // Opens (emptied, or to be added to) only a regular file, as openFileForWriting does.
    static std::variant<std::shared_ptr<LinkLogFile>, FileError> open(const QString& path,
                                                                      WriteMode mode);
    ~LinkLogFile();
    LinkLogFile(const LinkLogFile&) = delete;
    LinkLogFile& operator=(const LinkLogFile&) = delete;

    // Adds text (whole lines). After a line could not be written, nothing more is.
    void add(std::string_view text);

    const QString& path() const { return path_; }
    // Why lines are missing (a full disk), once one could not be written.
    const std::optional<QString>& failure() const { return failure_; }

  private:
    LinkLogFile(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

    QString path_;
    int fd_ = -1;
    std::optional<QString> failure_;
};

// Where the link log of one port goes when radios are written on several ports at once: beside
// path, with the port in its name ("link.log" and /dev/ttyUSB0: "link-ttyUSB0.log"), so that
// each file holds the dialogue of one port and can be replayed.
QString linkLogPathForPort(const QString& path, const QString& device);

// One exchange's lines in a link log, timed from begin() on the exchange's clock. What
// arrives from the radio is held until the exchange takes a reply or something else
// happens, so that a reply that came in pieces is one line, at the time its first byte came.
class LinkLogRecorder {
  public:
    LinkLogRecorder(std::shared_ptr<LinkLogFile> file, const Clock& clock)
        : file_(std::move(file)), clock_(clock) {}
    ~LinkLogRecorder() { flushReceived(); }
    LinkLogRecorder(const LinkLogRecorder&) = delete;
    LinkLogRecorder& operator=(const LinkLogRecorder&) = delete;

    void begin(std::string_view title);
    void sent(std::span<const Byte> bytes);
    void received(const QByteArray& bytes);
    void replyTaken() { flushReceived(); }
    void event(std::string_view text) { add(linklog::Mark::Event, text); }
    void question(std::string_view text, std::string_view answer);
    void end(std::string_view outcome) { add(linklog::Mark::End, outcome); }

  private:
    std::int64_t now() const { return clock_.elapsedMs() - start_; }
    void add(linklog::Entry entry);
    void add(linklog::Mark mark, std::string_view text);
    void flushReceived();

    std::shared_ptr<LinkLogFile> file_;
    const Clock& clock_;
    std::int64_t start_ = 0;
    std::int64_t receivedMs_ = 0; // when the first of receivedBytes_ came
    std::vector<Byte> receivedBytes_;
};

} // namespace orvel
