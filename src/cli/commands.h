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

void runNew(const Arguments& args, std::ostream& out);
void runInfo(const Arguments& args, std::ostream& out);
void runChannels(const Arguments& args, std::ostream& out);
void runExport(const Arguments& args, std::ostream& out);
void runPrint(const Arguments& args, std::ostream& out);
void runImport(const Arguments& args, std::ostream& out);
void runUnpack(const Arguments& args, std::ostream& out);
void runPack(const Arguments& args, std::ostream& out);
void runPorts(const Arguments& args, std::ostream& out);
void runRead(const Arguments& args, std::ostream& out);
void runWrite(const Arguments& args, std::ostream& out);
void runTuning(const Arguments& args, std::ostream& out);
void runDiff(const Arguments& args, std::ostream& out);
int diffExitCode(ExitStatus status);

} // namespace orvel::cli
