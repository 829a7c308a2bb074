// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-radiosim: a simulated radio on a pseudo-terminal, for trying the program and its
// command line without a radio. Prints the device to open on its first line, then answers
// until stopped.

#include "file_io.h"
#include "orvel_version.h"
#include "pty_radio.h"
#include "radio_engine.h"
#include "radio_memory_file.h"
#include "replay_radio.h"

#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>

using namespace orvel;
using namespace orvel::radiosim;

namespace {

enum ExitCode { kOk = 0, kUsage = 1, kBadInput = 2, kFailure = 3 };

constexpr const char* kUsageText = R"(Usage: orvel-radiosim [OPTION]...
A simulated radio on a pseudo-terminal. Prints the device to open (for example /dev/pts/3) on
its first line of output, then answers the program's read and write dialogues until it is
stopped with Ctrl+C or SIGTERM.

Memory:
  --image FILE      start from FILE: a .dat data file or a raw 4096-byte memory image
                    (default: an unprogrammed radio, model "OR VEL" variant 1, 134-176 MHz)
  --save FILE       write the memory to FILE as a .dat file after every write session that
                    ends, and when stopped; a FILE that can never be written (a directory,
                    a pipe, a device) ends the simulator at the start
  --identity HEX16  answer the identity request with these 8 bytes (16 hex digits) instead of
                    the memory's model name and variant followed by 00

Timing:
  --pace            answer at the pace of a 9600-baud line (about 1 ms per byte)

Faults (N counts the messages of a session from 1, "PROGRAM" being message 1):
  --silent-from N   no reply to message N or to anything after it
  --drop N          no reply to message N, once
  --corrupt N       one wrong byte in the reply to message N, once
  --short N         the reply to message N lacks its last byte, once
  --stray           a stray 00 byte ahead of every handshake acknowledgement
  --hangup-at N     at message N the radio stops answering and the device closes
  --misstore-row R  every write of row R (0-255, the 16 bytes at R x 16) is acknowledged
                    but stored with its first byte inverted: a write that does not take

Replay:
  --replay FILE     answer as the radio did in FILE, a link log that orvel-cli or the window
                    (Program > Keep a Link Log) wrote: each request gets the answer that
                    followed it in the log, the same request again the answer that followed it
                    next, with the same delays; where the radio stayed silent, it is silent.
                    A request the log does not hold is not answered. A command run against it
                    ends as it did against the radio. Goes with no other option.

Other:
  --log FILE        one line per request received ("4 R 0810", "5 W 0810 bad-checksum")
  --help            this text
  --version         the program's version

Exit status: 0 stopped or hung up, 1 wrong usage, 2 the --image or --replay file is not
acceptable, 3 any other failure.
)";

// Self-pipe for stopping. The signal handler writes to the write end [1] and serve polls the read
// end [0], so a signal ends the poll loop without the handler touching any other state. Both ends
// stay -1 until main creates the pipe.
int stopPipe[2] = {-1, -1};

// Handles SIGTERM, SIGINT and SIGHUP by writing one byte, since write may be called from a signal
// handler. The write end is non-blocking, so if earlier signals have filled the pipe this write
// fails and is ignored; the reader already has bytes waiting, so the stop is still seen.
void requestStop(int) {
    const char byte = 1;
    const auto ignored = ::write(stopPipe[1], &byte, 1);
    (void)ignored;
}

// The parsed command line, where an empty optional means the option was not given. faults gathers
// every fault option and is compared with a default FaultPlan to tell whether any of them was
// used.
struct Options {
    std::optional<QString> replay;
    std::optional<QString> image;
    std::optional<QString> save;
    std::optional<QString> log;
    std::optional<Identity> identity;
    FaultPlan faults;
    bool pace = false;
};

// Prints the message to stderr and exits with kUsage, so a caller never gets control back after a
// bad option.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "orvel-radiosim: %s\nTry 'orvel-radiosim --help'.\n", message.c_str());
    std::exit(kUsage);
}

// Parses a decimal message number for a fault option, from 1 to 1,000,000. It rejects empty text,
// trailing characters ("3x" leaves end on 'x'), strtol range errors, and zero or negative values:
// "0" fails value < 1, while "12" returns 12.
int messageNumber(std::string_view option, const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || value < 1 || value > 1'000'000)
        usageError(std::string(option) + " needs a message number from 1, not '" + text + "'");
    return static_cast<int>(value);
}

// Parses the row for --misstore-row, from 0 up to but not including kBlockCount. It is as strict
// as messageNumber: "-1", "" and "7a" are all usage errors.
int rowNumber(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || value < 0 || value >= kBlockCount)
        usageError(std::string("--misstore-row needs a row from 0 to 255, not '") + text + "'");
    return static_cast<int>(value);
}

// Turns exactly 2 × identity.size() hex digits, in either case, into bytes with the high digit
// first, so "4f" or "4F" gives 0x4F. Any other length, or any character outside 0-9, a-f and A-F,
// is a usage error.
Identity parseIdentity(const char* text) {
    const std::string hex(text);
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    Identity identity{};
    bool valid = hex.size() == 2 * identity.size();
    // The loop stops at the first bad pair. The byte stored for that pair is meaningless, but
    // usageError then discards the whole result.
    for (std::size_t i = 0; valid && i < identity.size(); ++i) {
        const int high = digit(hex[2 * i]), low = digit(hex[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        identity[i] = static_cast<Byte>(high * 16 + low);
    }
    if (!valid)
        usageError("--identity needs 16 hex digits (8 bytes), not '" + hex + "'");
    return identity;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the value is
        // never read as an option itself. A value-taking option in last place is a usage error.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usageError(std::string(option) + " needs a value");
            return argv[++i];
        };
        // Options are handled in order, so a repeated option keeps its last value. --help and
        // --version exit at once, before the arguments after them are checked.
        if (option == "--help") {
            std::fputs(kUsageText, stdout);
            std::exit(kOk);
        } else if (option == "--version") {
            std::printf("orvel-radiosim %s\n", orvel::kVersion);
            std::exit(kOk);
        } else if (option == "--replay") {
            options.replay = decodeFileName(value());
        } else if (option == "--image") {
            options.image = decodeFileName(value());
        } else if (option == "--save") {
            options.save = decodeFileName(value());
        } else if (option == "--log") {
            options.log = decodeFileName(value());
        } else if (option == "--identity") {
            options.identity = parseIdentity(value());
        } else if (option == "--pace") {
            options.pace = true;
        } else if (option == "--silent-from") {
            options.faults.silentFrom = messageNumber(option, value());
        } else if (option == "--drop") {
            options.faults.drop = messageNumber(option, value());
        } else if (option == "--corrupt") {
            options.faults.corrupt = messageNumber(option, value());
        } else if (option == "--short") {
            options.faults.shortReply = messageNumber(option, value());
        } else if (option == "--stray") {
            options.faults.strayBeforeHandshakeAck = true;
        } else if (option == "--misstore-row") {
            options.faults.misstoredRow = rowNumber(value());
        } else if (option == "--hangup-at") {
            options.faults.hangUpAt = messageNumber(option, value());
        } else {
            usageError("unknown option '" + std::string(option) + "'");
        }
    }
    // A replay answers only from its log, so memory, identity, pacing, log and fault options given
    // with it are refused rather than quietly ignored.
    if (options.replay && (options.image || options.save || options.log || options.identity ||
                           options.pace || options.faults != FaultPlan{}))
        usageError("--replay goes with no other option: the log says how the radio answers");
    return options;
}

// Writes the engine's memory as a .dat file if --save was given. It returns true when there is
// nothing to save or the save worked, and false after printing the reason it failed.
bool save(const Options& options, const RadioEngine& engine) {
    if (!options.save)
        return true;
    if (const auto error = saveRadioMemory(*options.save, engine.memory())) {
        std::fprintf(stderr, "orvel-radiosim: %s\n", error->reason.toLocal8Bit().constData());
        return false;
    }
    return true;
}

// The replay of the link log at path, or why it cannot be.
std::variant<std::unique_ptr<ReplayRadio>, std::string> loadReplay(const QString& path) {
    // name is used only in messages; the file itself is read through path.
    const std::string name = path.toLocal8Bit().toStdString();
    const ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read))
        return name + ": " + error->reason.toLocal8Bit().toStdString();
    if (std::holds_alternative<FileTooLarge>(read))
        return name + ": too large for a link log";
    const FileBytes& bytes = std::get<FileBytes>(read);
    const auto log = linklog::readLinkLog(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (const auto* error = std::get_if<linklog::ReadError>(&log))
        return name + ": line " + std::to_string(error->line) + ": " + error->reason;
    return std::make_unique<ReplayRadio>(std::get<std::vector<linklog::Exchange>>(log));
}

} // namespace

// Work in order: parse the options, load the replay or the memory image, configure the engine,
// check the --save and --log targets, then set up the stop pipe and signals. After that it opens
// the pty, prints its path, serves, and finally saves and reports. Each failure before serving
// returns before the device path is printed.
int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    std::unique_ptr<ReplayRadio> replay;
    // The replay is loaded first, so a bad log returns kBadInput before anything else is set up.
    if (options.replay) {
        auto loaded = loadReplay(*options.replay);
        if (const auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "orvel-radiosim: %s\n", error->c_str());
            return kBadInput;
        }
        replay = std::get<std::unique_ptr<ReplayRadio>>(std::move(loaded));
    }

    // The engine is built even for a replay. Option parsing leaves it with default memory and no
    // --save in that case, and PtyRadio then serves the replay instead of it.
    MemoryImage memory = RadioEngine::defaultMemory();
    if (options.image) {
        LoadMemoryResult loaded = loadRadioMemory(*options.image);
        if (const auto* error = std::get_if<MemoryFileError>(&loaded)) {
            std::fprintf(stderr, "orvel-radiosim: %s\n", error->reason.toLocal8Bit().constData());
            return kBadInput;
        }
        memory = std::get<MemoryImage>(loaded);
    }
    // The engine keeps its own copy of the memory. Without --identity, identity() answers from the
    // memory's model-name bytes.
    RadioEngine engine(memory);
    if (options.identity)
        engine.setIdentity(*options.identity);
    engine.setFaults(options.faults);
    engine.setPacing(options.pace);

    // What --save names is looked at now, not when the first write session ends.
    if (options.save) {
        // Failing here with kFailure means a target that can never be written stops the simulator
        // before the device path is printed.
        if (const auto error = checkReplaceable(*options.save)) {
            std::fprintf(stderr, "orvel-radiosim: cannot write %s: %s\n",
                         options.save->toLocal8Bit().constData(),
                         error->reason.toLocal8Bit().constData());
            return kFailure;
        }
    }

    FILE* log = nullptr;
    if (options.log) {
        const auto opened = openFileForWriting(*options.log);
        if (const auto* error = std::get_if<FileError>(&opened)) {
            std::fprintf(stderr, "orvel-radiosim: cannot write %s: %s\n",
                         options.log->toLocal8Bit().constData(),
                         error->reason.toLocal8Bit().constData());
            return kFailure;
        }
        // The descriptor is wrapped in a stdio stream. If fdopen fails, no FILE owns the
        // descriptor, so it is closed here.
        log = ::fdopen(std::get<int>(opened), "w");
        if (log == nullptr) {
            std::perror("orvel-radiosim: fdopen");
            ::close(std::get<int>(opened));
            return kFailure;
        }
    }

    if (::pipe(stopPipe) != 0) {
        std::perror("orvel-radiosim: pipe");
        return kFailure;
    }
    ::fcntl(stopPipe[1], F_SETFL, O_NONBLOCK);
    // action is value-initialised, so sa_flags is 0 and SA_RESTART is not set. A signal therefore
    // interrupts the wait in serve with EINTR, serve loops, and on the next pass it finds the stop
    // pipe readable.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    // A replay is served when one was loaded, the engine otherwise; both are RadioSide. radio
    // keeps a reference, which holds because both objects are locals declared before it.
    PtyRadio radio(replay ? static_cast<RadioSide&>(*replay) : engine);
    std::string error;
    if (!radio.open(&error)) {
        std::fprintf(stderr, "orvel-radiosim: cannot create a pseudo-terminal: %s\n",
                     error.c_str());
        return kFailure;
    }
    // The device path is the first line of stdout and is flushed at once, so a parent process
    // reading this output gets it before serving begins.
    std::printf("%s\n", radio.devicePath().c_str());
    std::fflush(stdout);

    PtyRadio::Hooks hooks;
    // Saves after each session that stored blocks and ended with 'E'. A failed save here only
    // prints its reason and serving goes on. The lambdas capture by reference, which holds because
    // serve returns before options, engine and log go out of scope.
    hooks.writeSessionCompleted = [&] { save(options, engine); };
    // Writes each logged request as one line and flushes it, so the log file is current while the
    // simulator runs.
    hooks.requestLogged = [&](const LoggedRequest& request) {
        if (log != nullptr) {
            std::fprintf(log, "%s\n", request.text().c_str());
            std::fflush(log);
        }
    };
    const PtyRadio::Outcome outcome = radio.serve(stopPipe[0], hooks, &error);
    // The log is closed and the memory saved whatever the outcome, so even a failed serve leaves
    // the --save file written.
    if (log != nullptr)
        std::fclose(log);
    const bool saved = save(options, engine);

    switch (outcome) {
    case PtyRadio::Outcome::Stopped:
        break;
    case PtyRadio::Outcome::HungUp:
        std::fprintf(stderr, "orvel-radiosim: the radio hung up at message %d\n",
                     *options.faults.hangUpAt);
        break;
    case PtyRadio::Outcome::Failed:
        std::fprintf(stderr, "orvel-radiosim: %s\n", error.c_str());
        return kFailure;
    }
    // Stopped and HungUp both exit with kOk, unless the final save failed.
    return saved ? kOk : kFailure;
}
