// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli: the radio's data files from the command line. run() takes a command line apart
// and runs its command; main() is in cli_main.cpp.

#include "cli_support.h"
#include "commands.h"
#include "file_io.h"
#include "orvel_version.h"
#include "usage.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <iostream>

namespace orvel::cli {
namespace {

// With portTakesAPlace and --port given, the positional name at the port's place is dropped,
// clamped to the last name: with names FILE and OTHER and the port at place 5, OTHER is dropped.
// The remaining count must then match exactly, and the first absent name is the one reported.
void checkPositional(const Command& command, const Arguments& args) {
    QStringList names = command.positionalNames;
    if (command.portTakesAPlace && args.has(QStringLiteral("port")))
        names.removeAt(
            std::min<qsizetype>(args.places.value(QStringLiteral("port")), names.size() - 1));
    const auto expected = names.size();
    if (args.positional.size() < expected)
        throw usageError(QStringLiteral("missing %1").arg(names.at(args.positional.size())));
    if (args.positional.size() > expected)
        throw usageError(
            QStringLiteral("unexpected argument '%1'").arg(args.positional.at(expected)));
}

ExitStatus runCommand(const Command& command, const QStringList& argv, std::ostream& out,
                      std::ostream& err) {
    try {
        // argv.mid(1) drops the command's name, so the options are parsed from what follows it.
        const Arguments args = parseArguments(argv.mid(1), command.options);
        // With --help, the positionals are neither checked nor is the command run.
        if (args.help) {
            out << commandHelp(command);
        } else {
            checkPositional(command, args);
            command.run(args, out);
        }
        // The flush happens inside the try, so a failure to write the output is still caught and
        // ends with a status.
        flushOutput(out);
        return ExitStatus::Success;
    } catch (const CommandFailure& failure) {
        // A failure with an empty message prints nothing, but its status is still returned.
        if (*failure.what())
            err << kToolName << ": " << failure.what() << '\n';
        if (failure.status() == ExitStatus::Usage)
            err << usageHint(&command);
        return failure.status();
    } catch (const std::exception& e) {
        err << kToolName << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}

} // namespace

// The table is built on the first call; the pointers that findCommand returns point into it and
// stay valid for the rest of the program.
std::span<const Command> commands() {
    static const std::vector<Command> table = {
        newCommand(),   infoCommand(),   channelsCommand(), diffCommand(), exportCommand(),
        printCommand(), importCommand(), unpackCommand(),   packCommand(), portsCommand(),
        readCommand(),  writeCommand(),  tuningCommand()};
    return table;
}

const Command* findCommand(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

int run(const QStringList& argv, std::ostream& out, std::ostream& err) {
    if (argv.isEmpty()) {
        err << kToolName << ": no command given\n" << usageHint(nullptr);
        return int(ExitStatus::Usage);
    }
    // --help, -h and --version are recognized only as the first argument; after a command name
    // they go to that command's own parsing.
    if (argv.front() == u"--help" || argv.front() == u"-h") {
        out << toolHelp();
        return int(ExitStatus::Success);
    }
    if (argv.front() == u"--version") {
        out << kToolName << ' ' << kVersion << '\n';
        return int(ExitStatus::Success);
    }
    const Command* command = findCommand(argv.front());
    if (!command) {
        err << kToolName << ": unknown command '" << argv.front().toStdString() << "'\n"
            << usageHint(nullptr);
        return int(ExitStatus::Usage);
    }
    const ExitStatus status = runCommand(*command, argv, out, err);
    // A command with its own exitCode maps the status; every other command exits with the status's
    // value.
    return command->exitCode ? command->exitCode(status) : int(status);
}

} // namespace orvel::cli
