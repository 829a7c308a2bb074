// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli tuning read against orvel-radiosim on a pseudo-terminal, in real time: exactly the
// tuning rows and the model row come across. (Tuning writes and the ways they fail, in virtual
// time: tests/cli/cli_radio_test.cpp.)

#include "cli_runner.h"
#include "image/band.h"
#include "memory_files.h"
#include "radiosim_process.h"

#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

using testing_support::decodeDataFile;
using testing_support::runCli;
using Result = testing_support::CliResult;

bool tuningRow(int row) {
    return row >= 129 && row <= 138;
}

QStringList tuningReadLog() {
    std::vector<std::string> requests{"PROGRAM", "IDENT", "ACK"};
    for (int row = 129; row <= 138; ++row) {
        requests.push_back("R " + hexAddress(row));
        requests.push_back("ACK");
    }
    requests.push_back("R 0D00");
    requests.push_back("ACK");
    requests.push_back("E");
    return numbered(requests);
}

class CliTuningTest : public testing_support::MemoryFilesTest {};

TEST_F(CliTuningTest, ReadBringsTheTuningRowsAndModelRowKeepingTheFilesBandEdges) {
    // The radio is of another band (350-390 MHz) than the file (the default 136-174 MHz).
    MemoryImage radio = patternedMemory(4);
    writeBandEdges(radio, {350, 390});
    const MemoryImage file = patternedMemory(5);
    const QString filePath = saveDataFile("tuning.dat", file);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio), "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"tuning", "read", "--port", sim.device(), "--retries", kRetries, filePath});
    ASSERT_EQ(result.status, 0) << result.err;

    const auto read = decodeDataFile(filePath);
    ASSERT_TRUE(read);
    for (int row = 0; row < kBlockCount; ++row) {
        if (row == 208)
            continue;
        EXPECT_EQ(read->image.readBlock(row), (tuningRow(row) ? radio : file).readBlock(row))
            << "row " << row;
    }
    for (Address a = 0xD00; a < 0xD10; ++a) {
        const bool edge = a >= 0xD08 && a <= 0xD0B;
        EXPECT_EQ(read->image.read(a), (edge ? file : radio).read(a)) << std::hex << a;
    }
    EXPECT_EQ(deriveBandLimits(read->image), deriveBandLimits(file));

    ASSERT_TRUE(sim.stop());
    EXPECT_EQ(lastDialogue(logLines(path("log.txt"))), tuningReadLog());
}

} // namespace
} // namespace orvel::e2e
