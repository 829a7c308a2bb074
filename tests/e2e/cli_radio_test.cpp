// orvel-cli read and write against orvel-radiosim on a pseudo-terminal: the real serial stack,
// the radio's memory and its request log, and every way the link can fail.

#include "radiosim_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    qint64 ms = 0;
};

// The user's data folder of every run unless a test names its own: reads save their backups
// there, never in the real one.
QString sharedDataHome() {
    static const QTemporaryDir dir;
    return dir.path();
}

Result runCli(const QStringList& args, const QString& dataHome = sharedDataHome()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(ORVEL_CLI_PATH), args);
    Result result;
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "orvel-cli did not finish normally: "
                      << process.errorString().toStdString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.ms = clock.elapsed();
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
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
        runCli({"read", "--port", sim.device(), "-o", path("out.dat")}, path("data"));
    ASSERT_EQ(result.status, 0) << result.err;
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
    EXPECT_EQ(logLines(path("log.txt")), readLog());
}

// The radio in the place of B.dat: what writing the file would change in it is the reverse.
TEST_F(CliRadioTest, DiffReadsTheRadioInThePlaceOfAFile) {
    MemoryImage radio = radiosim::RadioEngine::defaultMemory();
    const QString file = saveDataFile("file.dat", radio);
    for (int i = 0; i < 5; ++i)
        radio.write(0xD10 + i, static_cast<Byte>("RADIO"[i]));
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli({"diff", file, "--port", sim.device()}, path("data"));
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

    const Result result =
        runCli({"write", "--port", sim.device(), saveDataFile("in.dat", image)}, path("data"));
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
        EXPECT_EQ(saved->readBlock(row), (writtenRow(row) ? image : before).readBlock(row))
            << "row " << row;
    EXPECT_EQ(logLines(path("log.txt")), writeLog());
}

struct LinkFault {
    const char* name;
    const char* command; // read or write
    QStringList simOptions;
    int retries;
    std::vector<std::string> says;
    int handshakes; // how often the dialogue started (-1: not counted, the radio hung up)
};

void PrintTo(const LinkFault& c, std::ostream* os) {
    *os << c.name;
}

class CliLinkFaultTest : public CliRadioTest, public ::testing::WithParamInterface<LinkFault> {};

TEST_P(CliLinkFaultTest, EndsWithStatus3InBoundedTimeAndLeavesTheOutputAlone) {
    const LinkFault& c = GetParam();
    RadioSimProcess sim(c.simOptions + QStringList{"--image",
                                                   saveImage("radio.bin", patternedMemory(4)),
                                                   "--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("out"));
    const QString existing = path("out/existing.dat");
    ASSERT_TRUE(writeFile(existing, "an existing output file"));

    QStringList args{c.command, "--port", sim.device(), "--retries", QString::number(c.retries)};
    if (QString::fromUtf8(c.command) == u"read")
        args << "-o" << (c.retries % 2 ? existing : path("out/new.dat"));
    else
        args << saveDataFile("in.dat", patternedMemory(5));
    const Result result = runCli(args);

    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.out, "");
    for (const std::string& text : c.says)
        EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
    // Each attempt ends within a second or so: the 500 ms timeout, and the time to get there.
    EXPECT_LT(result.ms, 2'000 * (c.retries + 1) + 3'000);
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"existing.dat"});
    EXPECT_EQ(fileContents(existing), "an existing output file");

    ASSERT_TRUE(sim.stop());
    if (c.handshakes >= 0) {
        EXPECT_EQ(logLines(path("log.txt")).filter(QRegularExpression("^\\d+ PROGRAM\\b")).size(),
                  c.handshakes);
    }
    EXPECT_EQ(logLines(path("log.txt")).filter(QRegularExpression("^\\d+ E\\b")).size(), 0);
}

// Message numbers: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4 the first
// block, then (read) its acknowledgement and the next block.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliLinkFaultTest,
    ::testing::Values(
        LinkFault{"silentRadio",
                  "read",
                  {"--silent-from", "1"},
                  2,
                  {"no reply from the radio", "gave up after 3 attempts"},
                  3},
        LinkFault{"silentMidRead",
                  "read",
                  {"--silent-from", "9"},
                  1,
                  {"no reply from the radio", "retry 1 of 1"},
                  2},
        LinkFault{"garbage", "read", {"--corrupt", "3"}, 0, {"a wrong reply from the radio"}, 1},
        LinkFault{
            "shortReply", "read", {"--short", "4"}, 0, {"an incomplete reply from the radio"}, 1},
        LinkFault{"hangUpMidRead",
                  "read",
                  {"--hangup-at", "10"},
                  2,
                  {"the link to the radio was lost", "cannot be opened again"},
                  -1},
        LinkFault{"garbageMidWrite",
                  "write",
                  {"--corrupt", "20"},
                  0,
                  {"a wrong reply from the radio"},
                  1},
        LinkFault{"hangUpMidWrite",
                  "write",
                  {"--hangup-at", "30"},
                  1,
                  {"the link to the radio was lost", "cannot be opened again"},
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliRadioTest, ARadioOfAnotherModelRefusesTheWriteWithStatus4) {
    const MemoryImage before = patternedMemory(6);
    // "OR VEL" variant 2, while the file is variant 1.
    RadioSimProcess sim({"--image", saveImage("radio.bin", before), "--identity",
                         "4F522056454C3200", "--save", path("saved.dat"), "--log",
                         path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result =
        runCli({"write", "--port", sim.device(), saveDataFile("in.dat", patternedMemory(7))});
    EXPECT_EQ(result.status, 4) << result.err;
    EXPECT_NE(result.err.find("Model type is wrong!"), std::string::npos) << result.err;

    ASSERT_TRUE(sim.stop());
    EXPECT_EQ(logLines(path("log.txt")), (QStringList{"1 PROGRAM", "2 IDENT"}));
    const auto saved = decodeDataFile(path("saved.dat"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved == before);
}

TEST_F(CliRadioTest, ABadVfoRecordIsRefusedWithStatus4BeforeAnythingIsSent) {
    MemoryImage image = patternedMemory(8);
    image.writeBits(0x00D, 0x0F, 12); // step index 12
    RadioSimProcess sim({"--log", path("log.txt")});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli({"write", "--port", sim.device(), saveDataFile("in.dat", image)});
    EXPECT_EQ(result.status, 4) << result.err;
    EXPECT_NE(result.err.find("The following setting is incorrect. \"VFO Step\""),
              std::string::npos)
        << result.err;

    ASSERT_TRUE(sim.stop());
    EXPECT_EQ(fileContents(path("log.txt")), "");
}

// A complete read of a radio whose band edges are not decimal gives no file that would then be
// refused when opened.
TEST_F(CliRadioTest, ARadioWithUnreadableBandEdgesGivesNoFile) {
    MemoryImage radio = patternedMemory(9);
    radio.write(0xD08, 0x1A);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    const Result result = runCli(
        {"read", "--port", sim.device(), "-o", path("out.dat"), "--no-backup"}, path("data"));
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("band edges"), std::string::npos) << result.err;
    EXPECT_FALSE(QFile::exists(path("out.dat")));
    EXPECT_FALSE(QFile::exists(path("data/Orvel/backups"))); // --no-backup
}

// A memory that is not an Orvel's (here the identity a line that only acknowledges gives)
// "completes" a read but is not written; its backup is kept.
TEST_F(CliRadioTest, AReadOfAMemoryThatIsNotAnOrvelsWritesNothing) {
    MemoryImage radio = patternedMemory(4);
    for (Address a = 0xD00; a <= 0xD06; ++a)
        radio.write(a, 0x06);
    RadioSimProcess sim({"--image", saveImage("radio.bin", radio)});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
    ASSERT_TRUE(writeFile(path("out.dat"), "kept"));

    const Result result =
        runCli({"read", "--port", sim.device(), "-o", path("out.dat")}, path("data"));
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
        runCli({"read", "--port", sim.device(), "-o", path("out.dat")}, path("data"));
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("the raw 4096 bytes"), std::string::npos) << result.err;
    const QDir backups(path("data/Orvel/backups"));
    const QStringList files = backups.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().endsWith(".bin"));
    EXPECT_EQ(fileContents(backups.filePath(files.front())), toQByteArray(radio.exportBytes()));
}

} // namespace
} // namespace orvel::e2e
