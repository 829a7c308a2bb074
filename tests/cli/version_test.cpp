// SPDX-License-Identifier: GPL-3.0-or-later
// The three programs print the one version CMake gives the project, and answer --help and
// --version where there is no display (a server, a terminal over SSH, a build machine).

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Program {
    const char* path;
    const char* printedName;
};

// printedName is what each program writes before the version on its --version line.
const Program kPrograms[] = {
    {ORVEL_PATH, "Orvel"}, {ORVEL_CLI_PATH, "orvel-cli"}, {ORVEL_RADIOSIM_PATH, "orvel-radiosim"}};

struct Output {
    int status;
    std::string out, err;
};

// Removing all three variables makes the run look like a machine without a display, so --help and
// --version must be answered before anything needs one.
Output runWithoutDisplay(const Program& program, const QString& option) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program.path), {option});
    EXPECT_TRUE(process.waitForFinished(60000));
    // A crash gives -1 rather than an exit code, so it cannot pass as status 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(Version, EveryProgramPrintsTheProjectVersionWithoutADisplay) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.path);
        const Output output = runWithoutDisplay(program, QStringLiteral("--version"));
        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_EQ(output.out,
                  std::string(program.printedName) + " " + ORVEL_PROJECT_VERSION + "\n");
        // Standard error must stay empty, so a warning printed on the way fails the test as well.
        EXPECT_EQ(output.err, "");
    }
}

TEST(Version, EveryProgramPrintsItsHelpWithoutADisplay) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.path);
        const Output output = runWithoutDisplay(program, QStringLiteral("--help"));
        EXPECT_EQ(output.status, 0) << output.err;
        // rfind with position 0 only looks at the start, so the help must begin with "Usage: ".
        EXPECT_EQ(output.out.rfind("Usage: ", 0), 0u) << output.out;
        EXPECT_NE(output.out.find("--version"), std::string::npos) << output.out;
        EXPECT_EQ(output.err, "");
    }
}

} // namespace
