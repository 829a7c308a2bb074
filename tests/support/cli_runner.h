#pragma once
// Runs orvel-cli as users do: the built program in a process of its own (runCli, for targets
// that define ORVEL_CLI_PATH), or its commands in this process, where the radio commands can
// meet a simulated radio on a virtual clock (runCliHere, for targets that link orvel_cli).

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>

#if defined(ORVEL_CLI_IN_PROCESS)
#include "commands.h"
#endif

namespace orvel::testing_support {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

#if defined(ORVEL_CLI_PATH)
// The program with args; dataHome, when given, is the user's data folder of the run (reads
// save their backups there). childSetup runs in the child before the program starts.
inline CliResult runCli(const QStringList& args, const QString& dataHome = {},
                        const std::function<void()>& childSetup = {}) {
    QProcess process;
    if (!dataHome.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        process.setProcessEnvironment(environment);
    }
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(ORVEL_CLI_PATH), args);
    CliResult result;
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "orvel-cli did not finish normally: "
                      << process.errorString().toStdString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}
#endif

#if defined(ORVEL_CLI_IN_PROCESS)
// The commands of args in this process; what they write to the standard error is taken too.
// Their standard input is input when given (what a user types), else none.
inline CliResult runCliHere(const QStringList& args, std::streambuf* input = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream noInput;
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(err.rdbuf());
    std::streambuf* const stdinBuffer = std::cin.rdbuf(input ? input : noInput.rdbuf());
    CliResult result;
    result.status = cli::run(args, out, err);
    std::cin.rdbuf(stdinBuffer);
    std::cin.clear();
    std::cerr.rdbuf(stderrBuffer);
    result.out = out.str();
    result.err = err.str();
    return result;
}
#endif

} // namespace orvel::testing_support
