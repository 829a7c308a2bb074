// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of orvel-cli. Each one validates its arguments before it touches a file,
// writes its results to out and ends with a CommandFailure when something goes wrong.

#include "arguments.h"
#include "cli_support.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <span>
#include <vector>

namespace orvel::cli {

// A command and its help: orvel-cli's --help, the command's --help, and the man page and
// docs/cli.md, which orvel-cli-docs (cli_docs_main.cpp) writes from these.
struct Command {
    QString name;
    QString synopsis;    // the arguments after the name, as in the usage line
    QString summary;     // one line for the tool's help
    QString description; // the command's help, after the usage line
    std::vector<OptionSpec> options;
    QStringList positionalNames; // exactly these are required
    void (*run)(const Arguments& args, std::ostream& out);
    // --port DEVICE may stand in the place of one of the positional files.
    bool portTakesAPlace = false;
    // The exit code of each ending, for a command that has its own (diff's are diff(1)'s).
    int (*exitCode)(ExitStatus status) = nullptr;
};

// Runs the command that argv names (argv without the program's name): results to out,
// messages to err. Returns the process's exit code.
int run(const QStringList& argv, std::ostream& out, std::ostream& err);

std::span<const Command> commands();
const Command* findCommand(const QString& name);

// Options several commands take.
inline const OptionSpec kOutputOption{QStringLiteral("output"), QStringLiteral("o"),
                                      QStringLiteral("FILE")};
inline const OptionSpec kPortOption{QStringLiteral("port"), QString(), QStringLiteral("DEVICE")};
inline const OptionSpec kRetriesOption{QStringLiteral("retries"), QString(), QStringLiteral("N")};
inline const OptionSpec kLinkLogOption{QStringLiteral("link-log"), QString(),
                                       QStringLiteral("FILE")};

// Each command with its help, defined beside its code (command_*.cpp), so that a command and
// its help change together; commands() lists them in the order of the tool's help.
Command newCommand();
Command infoCommand();
Command channelsCommand();
Command diffCommand();
Command exportCommand();
Command printCommand();
Command importCommand();
Command unpackCommand();
Command packCommand();
Command portsCommand();
Command readCommand();
Command writeCommand();
Command tuningCommand();

} // namespace orvel::cli
