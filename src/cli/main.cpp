// orvel-cli: the radio's data files from the command line.

#include "cli_support.h"
#include "commands.h"
#include "file_io.h"
#include "orvel_version.h"
#include "usage.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <iostream>

namespace orvel::cli {
namespace {

void checkPositional(const Command& command, const Arguments& args) {
    const auto expected = command.positionalNames.size();
    if (args.positional.size() < expected)
        throw usageError(
            QStringLiteral("missing %1").arg(command.positionalNames.at(args.positional.size())));
    if (args.positional.size() > expected)
        throw usageError(
            QStringLiteral("unexpected argument '%1'").arg(args.positional.at(expected)));
}

ExitStatus run(const QStringList& argv, std::ostream& out, std::ostream& err) {
    if (argv.isEmpty()) {
        err << kToolName << ": no command given\n" << usageHint(nullptr);
        return ExitStatus::Usage;
    }
    if (argv.front() == u"--help" || argv.front() == u"-h") {
        out << toolHelp();
        return ExitStatus::Success;
    }
    if (argv.front() == u"--version") {
        out << kToolName << ' ' << kVersion << '\n';
        return ExitStatus::Success;
    }
    const Command* command = findCommand(argv.front());
    if (!command) {
        err << kToolName << ": unknown command '" << argv.front().toStdString() << "'\n"
            << usageHint(nullptr);
        return ExitStatus::Usage;
    }

    try {
        const Arguments args = parseArguments(argv.mid(1), command->options);
        if (args.help) {
            out << commandHelp(*command);
        } else {
            checkPositional(*command, args);
            command->run(args, out);
        }
        out.flush();
        if (!out)
            throw CommandFailure(ExitStatus::Failure,
                                 QStringLiteral("cannot write to standard output"));
        return ExitStatus::Success;
    } catch (const CommandFailure& failure) {
        err << kToolName << ": " << failure.what() << '\n';
        if (failure.status() == ExitStatus::Usage)
            err << usageHint(command);
        return failure.status();
    } catch (const std::exception& e) {
        err << kToolName << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}

} // namespace
} // namespace orvel::cli

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(orvel::decodeFileName(argv[i])); // file names exactly as given
    return static_cast<int>(orvel::cli::run(args, std::cout, std::cerr));
}
