// The three programs print the one version CMake gives the project.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Program {
    const char* path;
    const char* printedName;
};

TEST(Version, EveryProgramPrintsTheProjectVersion) {
    const Program programs[] = {{ORVEL_PATH, "Orvel"},
                                {ORVEL_CLI_PATH, "orvel-cli"},
                                {ORVEL_RADIOSIM_PATH, "orvel-radiosim"}};
    for (const Program& program : programs) {
        SCOPED_TRACE(program.path);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen"); // the window's program, no display
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(program.path), {"--version"});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardOutput().toStdString(),
                  std::string(program.printedName) + " " + ORVEL_PROJECT_VERSION + "\n");
    }
}

} // namespace
