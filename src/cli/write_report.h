// SPDX-License-Identifier: GPL-3.0-or-later
// What orvel-cli write says about each radio: its exit status, its result and verification in
// words, the differences, and the --log file's line.

#pragma once

#include "cli_support.h"
#include "radio_write_job.h"

#include <QString>
#include <optional>
#include <ostream>

namespace orvel::cli {

// The exit status this radio alone would give.
ExitStatus radioStatus(const RadioWriteResult& radio);

// "written", "refused: Model type is wrong!", "failed: no reply from the radio; ...".
QString resultText(const RadioWriteResult& radio);
// "verified", "differs in 3 places", "not read back: ..."; empty when not asked or not written.
QString verificationText(const RadioWriteResult& radio, bool asked);
QString placesText(std::size_t count);

// The differences on the standard output, each line after prefix.
void printDifferences(const RadioWriteResult& radio, const QString& prefix, std::ostream& out);

// The --log file: a line per radio, appended and on its way to the disk at once, so that a
// run that is stopped keeps the lines of the radios done. It is opened under its exact name
// before the radio is contacted, without waiting (a pipe without a reader would hold the
// command up) and only as a regular file; a line that cannot be added fails the command.
class RadioLog {
  public:
    explicit RadioLog(const QString& path);
    ~RadioLog();
    RadioLog(const RadioLog&) = delete;
    RadioLog& operator=(const RadioLog&) = delete;

    // The line: time (UTC), port, identity, result, verification, and with a list of texts
    // the row the radio took (row). False when the line could not be added (failure() says
    // why).
    bool add(const QString& device, const RadioWriteResult& radio, bool verify,
             const QString& row = QString());

    // Why the last line that could not be added was not.
    const std::optional<CommandFailure>& failure() const { return failure_; }

  private:
    std::optional<QString> appendAll(const QByteArray& bytes);

    QString path_;
    int fd_ = -1;
    std::optional<CommandFailure> failure_;
};

} // namespace orvel::cli
