#pragma once
// The commands of orvel-cli. Each one validates its arguments before it touches a file,
// writes its results to out and ends with a CommandFailure when something goes wrong.

#include "arguments.h"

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
};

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

} // namespace orvel::cli
