// SPDX-License-Identifier: GPL-3.0-or-later
// A link log replayed: orvel-cli against orvel-radiosim --replay of the log of an earlier run
// ends as that run did, over the real serial stack, in real time.

#include "cli_runner.h"
#include "memory_files.h"
#include "radiosim_process.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace orvel::e2e {
namespace {

using test_files::createFile;
using test_files::fileContents;
using testing_support::CliRunOptions;
using testing_support::runCli;
using testing_support::toQByteArray;
using Result = testing_support::CliResult;

class LinkLogReplayTest : public testing_support::MemoryFilesTest {
  protected:
    // orvel-cli read from the radio that radioOptions make, its dialogue into linkLog.
    Result readFrom(const QStringList& radioOptions, const QString& output, const QString& retries,
                    const QString& linkLog = {}) {
        RadioSimProcess sim(radioOptions);
        EXPECT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
        QStringList args{"read", "--port",    sim.device(), "-o",
                         output, "--retries", retries,      "--no-backup"};
        if (!linkLog.isEmpty())
            args << "--link-log" << linkLog;
        return runCli(args, CliRunOptions().dataHome(path("data")));
    }
};

// The last line on stderr: the message the command ended with.
std::string lastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos)
        return {};
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

TEST_F(LinkLogReplayTest, ARadioThatWentSilentIsSilentAgainAndTheReadEndsTheSameWay) {
    // Silent from the 4th row's request: the read and its one retry go unanswered.
    const Result original =
        readFrom({"--image", saveImage("radio.bin", patternedMemory(1)), "--silent-from", "10"},
                 path("out.dat"), "1", path("link.log"));
    ASSERT_EQ(original.status, 3) << original.err;
    EXPECT_EQ(lastLine(original.err),
              "orvel-cli: no reply from the radio; gave up after 2 attempts");

    const Result replayed =
        readFrom({"--replay", path("link.log")}, path("out.dat"), "1", path("replay.log"));
    EXPECT_EQ(replayed.status, original.status) << replayed.err;
    EXPECT_EQ(lastLine(replayed.err), lastLine(original.err));
    EXPECT_EQ(fileContents(path("out.dat")), "<unreadable>"); // neither wrote it
}

TEST_F(LinkLogReplayTest, AReadReplayedFromItsLogGivesTheSameFileByteForByte) {
    const Result original = readFrom({"--image", saveImage("radio.bin", patternedMemory(2))},
                                     path("first.dat"), kRetries, path("link.log"));
    ASSERT_EQ(original.status, 0) << original.err;

    const Result replayed = readFrom({"--replay", path("link.log")}, path("again.dat"), kRetries);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(fileContents(path("again.dat")), fileContents(path("first.dat")));
    EXPECT_EQ(fileContents(path("first.dat")), toQByteArray(writeDataFile(patternedMemory(2))));
}

TEST_F(LinkLogReplayTest, AMalformedLogIsRefusedAtTheStartWithItsLine) {
    createFile(path("bad.log"), "# orvel link log: read on /dev/ttyUSB0\n"
                                "+0.001 > 50 52 4F 47 52 41 4D\n"
                                "+0.002 < 6\n");
    QProcess sim;
    sim.start(QStringLiteral(ORVEL_RADIOSIM_PATH), {"--replay", path("bad.log")});
    ASSERT_TRUE(sim.waitForFinished(kStartMs));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_EQ(sim.readAllStandardOutput(), ""); // no device
    EXPECT_EQ(QString::fromLocal8Bit(sim.readAllStandardError()),
              QStringLiteral("orvel-radiosim: %1: line 3: bytes must be two hex digits each, "
                             "separated by one blank\n")
                  .arg(path("bad.log")));
}

} // namespace
} // namespace orvel::e2e
