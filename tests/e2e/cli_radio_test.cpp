// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli read and write against orvel-radiosim on a pseudo-terminal, in real time: the real
// serial stack, the radio's memory and its request log. (The ways the link can fail, and the
// refusals, in virtual time: tests/cli/cli_radio_test.cpp.)

#include "cli_runner.h"
#include "memory_files.h"
#include "radiosim_process.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

namespace orvel::e2e {
namespace {

using test_files::createFile;
using test_files::fileContents;
using testing_support::CliRunOptions;
using testing_support::decodeDataFile;
using testing_support::runCli;
using testing_support::toQByteArray;
using Result = testing_support::CliResult;

class CliRadioTest : public testing_support::MemoryFilesTest {};

TEST_F(CliRadioTest, ReadGivesTheRadiosMemoryByteForByte) {
    const MemoryImage radio = patternedMemory(1);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio), "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"read", "--port", sim.device(), "-o", path("out.dat"), "--retries", kRetries},
               CliRunOptions().dataHome(path("data")));
    ASSERT_EQ(result.status, 0) << result.err << sim.errors().toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("100%"), std::string::npos) << result.err;

    const auto read = decodeDataFile(path("out.dat"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->image == radio);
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

// The radio in the place of B.dat: what writing the file would change in it is the reverse.
TEST_F(CliRadioTest, DiffReadsTheRadioInThePlaceOfAFile) {
    MemoryImage radio = radiosim::RadioEngine::defaultMemory();
    const QString file = saveDataFile("file.dat", radio);
    for (int i = 0; i < 5; ++i)
        radio.write(0xD10 + i, static_cast<Byte>("RADIO"[i]));
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli({"diff", file, "--port", sim.device(), "--retries", kRetries},
                                 CliRunOptions().dataHome(path("data")));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, "message: \"\" → \"RADIO\"\n");
    // and a backup of the read, as every read keeps
    EXPECT_EQ(QDir(path("data/Orvel/backups")).entryList({QStringLiteral("read-*.dat")}).size(), 1);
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
        CliRunOptions().dataHome(path("data")));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");

    // and a copy of what was written, named by the moment, the port and the model
    const QDir backups(path("data/Orvel/backups"));
    const QStringList backup = backups.entryList({QStringLiteral("write-*.dat")}, QDir::Files);
    ASSERT_EQ(backup.size(), 1) << result.err;
    EXPECT_TRUE(
        backup.front().endsWith(QStringLiteral("-%1-ORVEL%2.dat")
                                    .arg(sim.device().section(u'/', -1), QChar(image.read(0xD06)))))
        << backup.front().toStdString();
    EXPECT_EQ(fileContents(backups.filePath(backup.front())), toQByteArray(writeDataFile(image)));
    EXPECT_NE(result.err.find(backup.front().toStdString()), std::string::npos) << result.err;

    ASSERT_TRUE(sim.stop());
    const auto saved = decodeDataFile(path("saved.dat"));
    ASSERT_TRUE(saved);
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(saved->image.readBlock(row), (writtenRow(row) ? image : before).readBlock(row))
            << "row " << row;
    EXPECT_EQ(lastDialogue(logLines(path("log.txt"))), writeLog());
}

// --verify over the serial stack: a faithful radio passes, one that stores a row wrongly is
// caught with what it holds instead.
TEST_F(CliRadioTest, WriteVerifyFindsTheRowTheRadioStoredWrongly) {
    const MemoryImage image = patternedMemory(5);
    for (const bool faulty : {false, true}) {
        QStringList options{"--image", saveImage("radio.bin", patternedMemory(6))};
        if (faulty)
            options << "--misstore-row"
                    << "7";
        RadioSimProcess sim(options);
        ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

        const Result result = runCli({"write", "--port", sim.device(), "--verify", "--no-backup",
                                      "--retries", kRetries, saveDataFile("in.dat", image)},
                                     CliRunOptions().dataHome(path("data")));
        if (!faulty) {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.out, "");
            continue;
        }
        EXPECT_EQ(result.status, 5) << result.err;
        char expected[64];
        std::snprintf(expected, sizeof expected, "byte 0x070: 0x%02X → 0x%02X\n",
                      unsigned{image.read(0x070)}, unsigned(image.read(0x070) ^ 0xFF));
        EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
    }
}

// A memory that is not an Orvel's (here the identity a line that only acknowledges gives)
// "completes" a read but is not written; its backup is kept.
TEST_F(CliRadioTest, AReadOfAMemoryThatIsNotAnOrvelsWritesNothing) {
    MemoryImage radio = patternedMemory(4);
    for (Address a = 0xD00; a <= 0xD06; ++a)
        radio.write(a, 0x06);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
    ASSERT_NO_FATAL_FAILURE(createFile(path("out.dat"), "kept"));

    const Result result =
        runCli({"read", "--port", sim.device(), "-o", path("out.dat"), "--retries", kRetries},
               CliRunOptions().dataHome(path("data")));
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("does not look like an Orvel's"), std::string::npos) << result.err;
    EXPECT_EQ(fileContents(path("out.dat")), "kept");
    EXPECT_EQ(QDir(path("data/Orvel/backups")).entryList(QDir::Files).size(), 1);
}

// The backup of a read whose band edges are not decimal is the raw memory, which can be
// mended and packed.
TEST_F(CliRadioTest, TheBackupOfAReadWithUnreadableBandEdgesIsTheRawMemory) {
    MemoryImage radio = patternedMemory(9);
    radio.write(0xD08, 0x1A);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"read", "--port", sim.device(), "-o", path("out.dat"), "--retries", kRetries},
               CliRunOptions().dataHome(path("data")));
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("the raw 4096 bytes"), std::string::npos) << result.err;
    const QDir backups(path("data/Orvel/backups"));
    const QStringList files = backups.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().endsWith(".bin"));
    EXPECT_EQ(fileContents(backups.filePath(files.front())), toQByteArray(radio.exportBytes()));
}

QByteArray bytesAt(const MemoryImage& image, Address address, qsizetype count) {
    QByteArray bytes;
    for (qsizetype i = 0; i < count; ++i)
        bytes.append(char(image.read(address + Address(i))));
    return bytes;
}

// Three radios on three pseudo-terminals at once, each with its own texts from the list: two
// are written and verified, the one of the other band is refused, and each port's radio holds
// what that port sent.
TEST_F(CliRadioTest, WriteOnThreePortsAtOnceGivesEachRadioItsOwnTexts) {
    const MemoryImage image = patternedMemory(8);
    std::vector<std::unique_ptr<RadioSimProcess>> sims;
    for (const char* name : {"a", "b", "c"}) {
        QStringList options{
            "--image",
            saveImage(QStringLiteral("%1.bin").arg(name), radiosim::RadioEngine::defaultMemory()),
            "--save", path(QStringLiteral("%1-saved.dat").arg(name))};
        if (std::string_view(name) == "c")
            options << "--identity"
                    << "4F522056454C3200"; // OR VEL2: the UHF model
        sims.push_back(std::make_unique<RadioSimProcess>(options));
        ASSERT_FALSE(sims.back()->device().isEmpty()) << sims.back()->errors().toStdString();
    }
    const QString list = path("radios.csv");
    createFile(list, QStringLiteral("Port,PowerOnMessage,EmbeddedMessage\n"
                                    "%1,ann,Ann's radio\n%2,bob,Bob's radio\n%3,cy,Cy\n")
                         .arg(sims[0]->device(), sims[1]->device(), sims[2]->device())
                         .toUtf8());

    const Result result =
        runCli({"write", saveDataFile("in.dat", image), "--port", sims[0]->device(), "--port",
                sims[1]->device(), "--port", sims[2]->device(), "--each", list, "--verify",
                "--no-backup", "--retries", kRetries, "--log", path("radios.log")},
               CliRunOptions().dataHome(path("data")));
    EXPECT_EQ(result.status, 4) << result.err; // the third radio's: another model
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("3 radios: 2 written, 1 failed, 2 verified"), std::string::npos)
        << result.err;
    EXPECT_EQ(QString::fromUtf8(fileContents(path("radios.log"))).count(u'\n'), 3);

    const struct {
        const char* name;
        QByteArray power, embedded;
    } written[] = {{"a", "ANN", "Ann's radio"}, {"b", "BOB", "Bob's radio"}};
    for (const auto& w : written) {
        ASSERT_TRUE(sims[std::size_t(w.name[0] - 'a')]->stop());
        const auto saved = decodeDataFile(path(QStringLiteral("%1-saved.dat").arg(w.name)));
        ASSERT_TRUE(saved) << w.name;
        EXPECT_EQ(bytesAt(saved->image, 0xCA4, 3), w.power) << w.name;
        EXPECT_EQ(bytesAt(saved->image, 0xD10, w.embedded.size()), w.embedded) << w.name;
        EXPECT_EQ(saved->image.readBlock(20), image.readBlock(20)) << w.name;
    }
    ASSERT_TRUE(sims[2]->stop());
    const auto refused = decodeDataFile(path("c-saved.dat"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->image.readBlock(20), radiosim::RadioEngine::defaultMemory().readBlock(20));
}

} // namespace
} // namespace orvel::e2e
