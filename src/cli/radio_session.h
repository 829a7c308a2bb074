// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands that talk to the radio share: the --port and --retries options, the
// event loop the port and timers need, and running an exchange to its end.

#include "arguments.h"
#include "backups.h"
#include "cli_support.h"
#include "clock.h"
#include "clone_driver.h"
#include "file_io.h"
#include "link_log_file.h"
#include "radio_transport.h"
#include "radio_write_job.h"
#include "text/text_id.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>

namespace orvel::cli {

QString portOption(const Arguments& args);
int retriesOption(const Arguments& args);

// The text of id in the current language.
QString stringTableText(Text id);

// Whether standard error is a terminal, where a line can be rewritten in place.
bool stderrIsTerminal();

// The percentage of an exchange on stderr: one line rewritten in place on a terminal, a line
// every 10% otherwise (a log file).
class ProgressLine {
  public:
    explicit ProgressLine(QString label);
    void show(int value, int maximum);
    // Before any other message, so that it starts on a line of its own.
    void breakLine();

  private:
    QString label_;
    bool terminal_;
    bool open_ = false;
    int shown_ = -1;
};

// The command line's answer at the retry question: Retry while fewer than retries retries
// have been made, unless the line carries only noise (starting again would only wait as long).
RetryAnswer retryAnswer(const CloneDriver& driver, int retries);
// What is said on starting again: "no reply from the radio; starting again (retry 1 of 2)".
QString retryNotice(const CloneDriver& driver, int retries);

// The failure an exchange that did not complete ends the command with: the link (3), or the
// radio refusing the image (4).
CommandFailure exchangeFailure(const ExchangeEnding& ending);

// Runs the exchange on the port and returns when it has completed. Every other ending throws:
// the link (3), or the radio refusing the image (4). verb names the direction in the progress
// line: "Reading from".
void runExchange(CloneDriver& driver, const QString& device, int retries, const QString& verb);

// Says on stderr where the backup of a transfer ("read", "write") went, or why there is none.
void reportBackup(const std::variant<QString, FileError>& backup, const char* transfer);

// The --link-log FILE of a radio command, opened (emptied) at once: the command makes it
// just before it contacts the radio. A FILE that cannot be written, or that is one of files
// (those the command reads or writes), fails the command. When lines could not be added (a full
// disk), says so on stderr at the end; the command's outcome stays that of the radio.
// With port, the log of that port of several: FILE with the port in its name
// (linkLogPathForPort).
class LinkLogOption {
  public:
    LinkLogOption(const Arguments& args, const QStringList& files, const QString& port = {});
    ~LinkLogOption();
    LinkLogOption(const LinkLogOption&) = delete;
    LinkLogOption& operator=(const LinkLogOption&) = delete;

    // Nothing when the command was not asked for a log.
    const std::shared_ptr<LinkLogFile>& file() const { return file_; }

  private:
    std::shared_ptr<LinkLogFile> file_;
};

// Reads the whole memory of the radio on the port, as runExchange does, and keeps a backup of
// it unless told not to (saying on stderr where it went). The dialogue goes into linkLog.
MemoryImage readRadioMemory(const QString& device, int retries, bool keepBackup,
                            const QString& verb = QStringLiteral("Reading from"),
                            const std::shared_ptr<LinkLogFile>& linkLog = nullptr);

// The Failure for what came from the radio when it does not look like an Orvel's memory
// (radioMemoryBand: a line that only echoes or acknowledges, an erased radio, another model),
// saying so and then what was therefore not done: "OUT.dat was not written".
CommandFailure notAnOrvelMemory(const QString& consequence);

// How the radio commands reach the radio: the serial port that --port names, on real timers.
struct RadioLink {
    std::function<std::shared_ptr<RadioTransport>(const QString& device)> open;
    Clock* clock = nullptr;
};
const RadioLink& radioLink();

// While it lives, the radio commands reach the radio through link instead (in tests: a
// simulated radio on a virtual clock).
class RadioLinkOverride {
  public:
    explicit RadioLinkOverride(RadioLink link);
    ~RadioLinkOverride();
    RadioLinkOverride(const RadioLinkOverride&) = delete;
    RadioLinkOverride& operator=(const RadioLinkOverride&) = delete;

  private:
    RadioLink previous_;
};

// QSerialPort and the timers need an application object and its event loop; one is made
// unless the program has one already.
class EventLoopApplication {
  public:
    EventLoopApplication() {
        if (QCoreApplication::instance() == nullptr)
            app_.emplace(argc_, argv_);
    }

  private:
    int argc_ = 1;
    char name_[10] = "orvel-cli";
    char* argv_[2] = {name_, nullptr};
    std::optional<QCoreApplication> app_;
};

} // namespace orvel::cli
