// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands share: exit statuses, failures, and reading and writing their files.

#include "arguments.h"
#include "datafile/container.h"
#include "file_io.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvel::cli {

enum class ExitStatus {
    Success = 0,
    Usage = 1,    // wrong usage: unknown command or option, missing or bad argument
    BadInput = 2, // the input is not an acceptable data file (or memory image)
    Failure = 3,  // anything else: a file that cannot be read or written, the radio's link
    Refused = 4,  // the radio or the image refused: another model, a VFO record not to be sent
    Differs = 5,  // a comparison found differences (diff exits 1 for it, as diff(1) does)
};

// Ends a command: main prints the message (when there is one) on stderr and exits with the
// status.
class CommandFailure : public std::runtime_error {
  public:
    CommandFailure(ExitStatus status, const QString& message)
        : std::runtime_error(message.toStdString()), status_(status) {}
    ExitStatus status() const { return status_; }

  private:
    ExitStatus status_;
};

inline CommandFailure usageError(const QString& message) {
    return CommandFailure(ExitStatus::Usage, message);
}

// The value of -o/--output; a usage error when it is missing or empty. "-" stands for the
// standard output.
QString outputPath(const Arguments& args);
inline bool isStandardOutput(const QString& path) {
    return path == u"-";
}

// Refuses an output that is the same file as one of the inputs (the same device and inode,
// through links too), as cp does: BadInput, and nothing is written. Standard output, and an
// output or input that does not exist, pass. Updating a file in place on purpose (import
// --into without -o) is no output of this kind.
void refuseOutputThatIsAnInput(const QString& output, const QStringList& inputs);

// Why nothing could be written to path, checked before the work that makes it (a read from
// the radio): something there that is not a regular file (a folder, a pipe, a device), or a
// folder to hold it that is missing or cannot be written into (for a link, the folder of the
// file it names). Nothing when it can be written, and for standard output.
std::optional<QString> outputProblem(const QString& path);
// The same as a Failure: "cannot write PATH: reason".
void checkOutputCanBeWritten(const QString& path);

// The file's bytes; throws Failure with the system's reason when it cannot be read.
// A file larger than maxSize throws BadInput, with tooLargeMessage after the path.
FileBytes readInputFile(const QString& path, std::size_t maxSize, const QString& tooLargeMessage);

// The data file at path, loaded as the window opens it (a missing model identity repaired);
// throws BadInput ("Incorrect File Type.") when it is not one.
DataFile readDataFileAt(const QString& path);
// The same file with its image exactly as stored (unpack: pack then unpack gives back the
// image it was given).
DataFile readStoredDataFileAt(const QString& path);

// Writes the output whole or not at all, or to out when path is "-"; throws Failure with the
// system's reason.
void writeOutputFile(const QString& path, std::span<const Byte> bytes, std::ostream& out);

// Flushes the standard output; throws Failure when it cannot be written.
void flushOutput(std::ostream& out);

// Holds the lock of a data file that is read, changed and written back; throws Failure.
FileLock lockForUpdate(const QString& path);

// Text from the image made safe for one line of output: bytes outside printable ASCII become
// \xNN escapes.
std::string asciiForDisplay(std::string_view bytes);
// UTF-8 text made safe for one line of output: control characters (C0, DEL and C1) and bytes
// that are not UTF-8 become \xNN escapes.
std::string utf8ForDisplay(std::string_view text);

} // namespace orvel::cli
