// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs orvel-cli as users do: the built program in a process of its own (runCli, for targets
// that define ORVEL_CLI_PATH), or its commands in this process, where the radio commands can
// meet a simulated radio on a virtual clock (runCliHere, for targets that link orvel_cli).

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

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
// What a run has besides its arguments, each left as the test's own when not given:
// runCli(args, CliRunOptions().dataHome(folder)).
struct CliRunOptions {
    QString dataHome_;                 // the user's data folder (reads save their backups there)
    QString workingDir_;               // the folder the program starts in
    QStringList environment_;          // "NAME=value" entries added to the environment
    std::function<void()> childSetup_; // runs in the child before the program starts

    CliRunOptions& dataHome(const QString& folder) {
        dataHome_ = folder;
        return *this;
    }
    CliRunOptions& workingDir(const QString& folder) {
        workingDir_ = folder;
        return *this;
    }
    CliRunOptions& environment(const QStringList& entries) {
        environment_ = entries;
        return *this;
    }
    CliRunOptions& childSetup(std::function<void()> setup) {
        childSetup_ = std::move(setup);
        return *this;
    }
};

// The program with args. Ten minutes is only a guard against a hang: a whole read takes
// seconds, and each of the retries a busy machine may cost takes as long again.
inline CliResult runCli(const QStringList& args, const CliRunOptions& options = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!options.dataHome_.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), options.dataHome_);
    for (const QString& entry : options.environment_)
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(environment);
    if (!options.workingDir_.isEmpty())
        process.setWorkingDirectory(options.workingDir_);
    if (options.childSetup_)
        process.setChildProcessModifier(options.childSetup_);
    process.start(QStringLiteral(ORVEL_CLI_PATH), args);
    CliResult result;
    if (!process.waitForFinished(600'000) || process.exitStatus() != QProcess::NormalExit) {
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
