// orvel-cli read and write against orvel-radiosim on a pseudo-terminal, in real time: the real
// serial stack, the radio's memory and its request log. (The ways the link can fail, and the
// refusals, in virtual time: tests/cli/cli_radio_test.cpp.)

#include "cli_runner.h"
#include "radiosim_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

using testing_support::runCli;
using Result = testing_support::CliResult;

// Enough that a machine too busy to keep the radio's 500 ms does not end the test.
const QString kRetries = QStringLiteral("10");

// The user's data folder of every run unless a test names its own: reads save their backups
// there, never in the real one.
QString sharedDataHome() {
    static const QTemporaryDir dir;
    return dir.path();
}

class CliRadioTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString saveImage(const QString& name, const MemoryImage& image) {
        const QString file = path(name);
        EXPECT_TRUE(writeFile(file, toQByteArray(image.exportBytes())));
        return file;
    }
    QString saveDataFile(const QString& name, const MemoryImage& image) {
        const QString file = path(name);
        EXPECT_TRUE(writeFile(file, toQByteArray(writeDataFile(image))));
        return file;
    }

    QTemporaryDir dir_;
};

TEST_F(CliRadioTest, ReadGivesTheRadiosMemoryByteForByte) {
    const MemoryImage radio = patternedMemory(1);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio), "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"read", "--port", sim.device(), "-o", path("out.dat"), "--retries", kRetries},
               path("data"));
    ASSERT_EQ(result.status, 0) << result.err << sim.errors().toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("100%"), std::string::npos) << result.err;

    const auto read = decodeDataFile(path("out.dat"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == radio);
    EXPECT_EQ(fileContents(path("out.dat")), toQByteArray(writeDataFile(radio)));

    // and a backup of the read in the user's data folder
    const QDir backups(path("data/Orvel/backups"));
    const QStringList saved = backups.entryList({QStringLiteral("read-*.dat")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << result.err;
    EXPECT_EQ(fileContents(backups.filePath(saved.front())), fileContents(path("out.dat")));
    EXPECT_NE(result.err.find(saved.front().toStdString()), std::string::npos) << result.err;

    ASSERT_TRUE(sim.stop());
    EXPECT_EQ(lastDialogue(logLines(path("log.txt"))), readLog());
}

// The radio also sends a stray byte ahead of the handshake's acknowledgement.
TEST_F(CliRadioTest, WriteLeavesTheRadioHoldingTheImageExceptTheTuningAndLastRows) {
    const MemoryImage before = patternedMemory(2);
    const MemoryImage image = patternedMemory(3);
    RadioSimProcess sim({"--image", saveImage("radio.bin", before), "--save", path("saved.dat"),
                         "--log", path("log.txt"), "--stray"});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli(
        {"write", "--port", sim.device(), "--retries", kRetries, saveDataFile("in.dat", image)},
        sharedDataHome());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");

    ASSERT_TRUE(sim.stop());
    const auto saved = decodeDataFile(path("saved.dat"));
    ASSERT_TRUE(saved);
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(saved->readBlock(row), (writtenRow(row) ? image : before).readBlock(row))
            << "row " << row;
    EXPECT_EQ(lastDialogue(logLines(path("log.txt"))), writeLog());
}

} // namespace
} // namespace orvel::e2e
