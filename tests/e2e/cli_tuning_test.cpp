// orvel-cli tuning read and tuning write against orvel-radiosim on a pseudo-terminal: exactly
// the tuning rows go across, and a read changes the file only when it completes.

#include "image/band.h"
#include "radiosim_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

struct Result {
    int status = -1;
    std::string err;
};

Result runCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ORVEL_CLI_PATH), args);
    Result result;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "orvel-cli did not finish normally";
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitCode();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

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

QStringList tuningWriteLog() {
    std::vector<std::string> requests{"PROGRAM", "IDENT", "ACK"};
    for (int row = 129; row <= 138; ++row)
        requests.push_back("W " + hexAddress(row));
    requests.push_back("E");
    return numbered(requests);
}

class CliTuningTest : public ::testing::Test {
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

TEST_F(CliTuningTest, WritePutsExactlyTheTenTuningRowsIntoTheRadio) {
    const MemoryImage before = patternedMemory(2);
    const MemoryImage image = patternedMemory(3);
    RadioSimProcess sim({"--image", saveImage("radio.bin", before), "--save", path("saved.dat"),
                         "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"tuning", "write", "--port", sim.device(), saveDataFile("in.dat", image)});
    ASSERT_EQ(result.status, 0) << result.err;

    ASSERT_TRUE(sim.stop());
    const auto saved = decodeDataFile(path("saved.dat"));
    ASSERT_TRUE(saved);
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(saved->readBlock(row), (tuningRow(row) ? image : before).readBlock(row))
            << "row " << row;
    EXPECT_EQ(logLines(path("log.txt")), tuningWriteLog());
}

TEST_F(CliTuningTest, ReadBringsTheTuningRowsAndModelRowKeepingTheFilesBandEdges) {
    // The radio is of another band (350-390 MHz) than the file (the default 136-174 MHz).
    MemoryImage radio = patternedMemory(4);
    writeBandEdges(radio, {350, 390});
    const MemoryImage file = patternedMemory(5);
    const QString filePath = saveDataFile("tuning.dat", file);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio), "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli({"tuning", "read", "--port", sim.device(), filePath});
    ASSERT_EQ(result.status, 0) << result.err;

    const auto read = decodeDataFile(filePath);
    ASSERT_TRUE(read);
    for (int row = 0; row < kBlockCount; ++row) {
        if (row == 208)
            continue;
        EXPECT_EQ(read->readBlock(row), (tuningRow(row) ? radio : file).readBlock(row))
            << "row " << row;
    }
    for (Address a = 0xD00; a < 0xD10; ++a) {
        const bool edge = a >= 0xD08 && a <= 0xD0B;
        EXPECT_EQ(read->read(a), (edge ? file : radio).read(a)) << std::hex << a;
    }
    EXPECT_EQ(deriveBandLimits(*read), deriveBandLimits(file));

    ASSERT_TRUE(sim.stop());
    EXPECT_EQ(logLines(path("log.txt")), tuningReadLog());
}

TEST_F(CliTuningTest, WriteThenReadBringsTheRowsBack) {
    const MemoryImage tuned = patternedMemory(6);
    RadioSimProcess sim({"--image", saveImage("radio.bin", patternedMemory(7))});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
    ASSERT_EQ(
        runCli({"tuning", "write", "--port", sim.device(), saveDataFile("in.dat", tuned)}).status,
        0);

    const QString other = saveDataFile("other.dat", patternedMemory(8));
    const Result result = runCli({"tuning", "read", "--port", sim.device(), other});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto read = decodeDataFile(other);
    ASSERT_TRUE(read);
    for (int row = 129; row <= 138; ++row)
        EXPECT_EQ(read->readBlock(row), tuned.readBlock(row)) << "row " << row;
}

struct TuningFault {
    const char* name;
    const char* action;
    QStringList simOptions;
    int status;
    std::string says;
};

void PrintTo(const TuningFault& c, std::ostream* os) {
    *os << c.name;
}

class CliTuningFaultTest : public CliTuningTest,
                           public ::testing::WithParamInterface<TuningFault> {};

TEST_P(CliTuningFaultTest, LeavesTheFileAndTheRadiosTuningAlone) {
    const TuningFault& c = GetParam();
    const MemoryImage radio = patternedMemory(9);
    const QString filePath = saveDataFile("tuning.dat", patternedMemory(10));
    const QByteArray fileBefore = fileContents(filePath);
    RadioSimProcess sim(c.simOptions + QStringList{"--image", saveImage("radio.bin", radio),
                                                   "--save", path("saved.dat")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"tuning", c.action, "--port", sim.device(), "--retries", "0", filePath});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(fileContents(filePath), fileBefore);

    ASSERT_TRUE(sim.stop());
    const auto saved = decodeDataFile(path("saved.dat"));
    ASSERT_TRUE(saved);
    for (int row = 129; row <= 138; ++row)
        EXPECT_EQ(saved->readBlock(row), radio.readBlock(row)) << "row " << row;
}

// Message numbers: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4 the first
// block; a read's model row is message 24.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliTuningFaultTest,
    ::testing::Values(
        TuningFault{
            "readSilentAtModelRow", "read", {"--silent-from", "24"}, 3, "no reply from the radio"},
        TuningFault{"readGarbage", "read", {"--corrupt", "3"}, 3, "a wrong reply"},
        TuningFault{"writeOtherModel",
                    "write",
                    {"--identity", "4F522056454C3200"},
                    4,
                    "Model type is wrong!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvel::e2e
