// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli's read, write and tuning commands in this process, against the simulated radio on
// a virtual clock: every way the link can fail, the refusals, and what is left of the files.
// (The same commands over the serial stack, in real time: tests/e2e.)

#include "cli_runner.h"
#include "datafile/container.h"
#include "event_loop.h"
#include "fake_radio_transport.h"
#include "file_io.h"
#include "image/band.h"
#include "image/channel_edit.h"
#include "memory_files.h"
#include "patterned_memory.h"
#include "radio_session.h"
#include "radiolink/link_log.h"
#include "virtual_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel {
namespace {

using radiosim::FaultPlan;
using radiosim::RadioEngine;
using test_files::createFile;
using test_files::fileContents;
using testing_support::CliResult;
using testing_support::decodeDataFile;
using testing_support::FakeRadioTransport;
using testing_support::runCliHere;
using testing_support::VirtualClock;

// Hands every test the simulated engine's default memory as the base for
// testing_support::patternedMemory. The tests give the radio and the file different seeds, for
// example 4 and 5 in the link-fault cases, and rely on the results differing so that a compared
// row shows which side it came from.
MemoryImage patternedMemory(int seed) {
    return testing_support::patternedMemory(seed, RadioEngine::defaultMemory());
}

// Each test runs orvel-cli in this process against radio_. All simulated time runs on clock_, so
// timeouts and retries take no real time.
class CliRadioTest : public testing_support::MemoryFilesTest {
  protected:
    // testing_support::application() is called before anything else in each test. XDG_DATA_HOME
    // then points into the temporary folder, so any backup a command keeps lands under dir_/data,
    // where the backup tests look and which no other test touches.
    void SetUp() override {
        testing_support::application();
        // An invalid temporary folder ends the test here, before any path() is used.
        ASSERT_TRUE(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    }

    // The radio's requests, without their numbers: "PROGRAM", "R 0810 silent".
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        // Reads the engine's log at the time of the call, so a test sees every request made so
        // far, across all commands it ran.
        for (const radiosim::LoggedRequest& request : radio_->engine.requests()) {
            const std::string text = request.text();
            // Keeps what follows the first space. A text with no space keeps all of itself,
            // because npos + 1 wraps to 0.
            lines.push_back(text.substr(text.find(' ') + 1));
        }
        return lines;
    }
    // rfind(prefix, 0) == 0 is a starts-with test. "W " needs its space to count only row writes,
    // while "E" counts every request whose text starts with E.
    long countOf(const std::string& prefix) const {
        const std::vector<std::string> seen = requests();
        return std::count_if(seen.begin(), seen.end(),
                             [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    }

    // Must be declared before radio_ and link_, whose initialisers use it; members are built in
    // declaration order.
    VirtualClock clock_;
    // Held as a shared_ptr so the link factory can hand out the same object, and so a test or
    // RadioSwapper can put another radio in its place.
    std::shared_ptr<FakeRadioTransport> radio_ = std::make_shared<FakeRadioTransport>(clock_);
    // The factory ignores the port name and reads radio_ each time it is called. Once radio_ is
    // reassigned, the next open reaches the new radio.
    cli::RadioLinkOverride link_{
        {[this](const QString&) -> std::shared_ptr<RadioTransport> { return radio_; }, &clock_}};
};

// One link-fault case. The command runs against a radio set up with faults and hangUpAtWrite, and
// must end with status 3, print the says texts and send "PROGRAM" handshakes times.
struct LinkFault {
    const char* name;
    const char* command; // read or write
    FaultPlan faults;
    std::optional<int> hangUpAtWrite; // the device goes away at this write and stays away
    // Passed as --retries. For a read it also picks the output: an odd count writes over an
    // existing file and an even count writes a new one, so the cases cover both.
    int retries;
    std::vector<std::string> says;
    int handshakes; // how often the dialogue started
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const LinkFault& c, std::ostream* os) {
    *os << c.name;
}

// Each of these three helpers sets one FaultPlan field to a message number counted as in the note
// above the fault instantiations.
FaultPlan silentFrom(int message) {
    FaultPlan plan;
    plan.silentFrom = message;
    return plan;
}
FaultPlan corrupt(int message) {
    FaultPlan plan;
    plan.corrupt = message;
    return plan;
}
FaultPlan shortReply(int message) {
    FaultPlan plan;
    plan.shortReply = message;
    return plan;
}

class CliLinkFaultTest : public CliRadioTest, public ::testing::WithParamInterface<LinkFault> {};

// Whatever the fault, a failed read or write must print nothing to stdout, leave the output folder
// as it was and end with the radio closed.
TEST_P(CliLinkFaultTest, EndsWithStatus3AndLeavesTheOutputAlone) {
    const LinkFault& c = GetParam();
    // The radio holds seed 4 and a write sends seed 5, so the file and the radio never agree by
    // chance.
    radio_->engine.memory() = patternedMemory(4);
    radio_->engine.setFaults(c.faults);
    // At this write the transport loses the link, for example write 10 in hangUpMidRead.
    radio_->loseLinkAtWrite = c.hangUpAtWrite;
    // After the link is lost, every later open is refused, which gives the "cannot be opened
    // again" texts. The context object ties the connection's lifetime to the radio.
    QObject::connect(radio_.get(), &RadioTransport::linkLost, radio_.get(),
                     [this] { radio_->refuseOpen = true; });
    ASSERT_TRUE(QDir(dir_.path()).mkdir("out"));
    const QString existing = path("out/existing.dat");
    ASSERT_NO_FATAL_FAILURE(createFile(existing, "an existing output file"));

    QStringList args{c.command, "--port", "radio", "--retries", QString::number(c.retries)};
    // silentMidRead (1 retry) writes to out/existing.dat; silentRadio, garbage, shortReply and
    // hangUpMidRead (2 or 0 retries) write to out/new.dat.
    if (QString::fromUtf8(c.command) == u"read")
        args << "-o" << (c.retries % 2 ? existing : path("out/new.dat"));
    else
        args << saveDataFile("in.dat", patternedMemory(5));
    const CliResult result = runCliHere(args);

    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.out, "");
    for (const std::string& text : c.says)
        EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
    // QDir::Hidden also lists dot-files, so a half-written temporary file left beside the output
    // would fail this too.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"existing.dat"});
    // An existing output keeps its bytes when the read fails.
    EXPECT_EQ(fileContents(existing), "an existing output file");
    // Each attempt starts with a "PROGRAM". silentRadio with --retries 2 makes 1 + 2 = 3 attempts,
    // and silentMidRead with --retries 1 makes 2.
    EXPECT_EQ(countOf("PROGRAM"), c.handshakes);
    // No failed dialogue may send the End request.
    EXPECT_EQ(countOf("E"), 0);
    EXPECT_FALSE(radio_->isOpen());
}

// Message numbers: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4 the first
// block, then (read) its acknowledgement and the next block.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliLinkFaultTest,
    ::testing::Values(
        LinkFault{"silentRadio",
                  "read",
                  silentFrom(1),
                  {},
                  2,
                  {"no reply from the radio", "gave up after 3 attempts"},
                  3},
        LinkFault{"silentMidRead",
                  "read",
                  silentFrom(9),
                  {},
                  1,
                  {"no reply from the radio", "retry 1 of 1"},
                  2},
        LinkFault{"garbage", "read", corrupt(3), {}, 0, {"a wrong reply from the radio"}, 1},
        LinkFault{
            "shortReply", "read", shortReply(4), {}, 0, {"an incomplete reply from the radio"}, 1},
        LinkFault{"hangUpMidRead",
                  "read",
                  {},
                  10,
                  2,
                  {"the link to the radio was lost", "cannot be opened again"},
                  1},
        LinkFault{
            "garbageMidWrite", "write", corrupt(20), {}, 0, {"a wrong reply from the radio"}, 1},
        LinkFault{"hangUpMidWrite",
                  "write",
                  {},
                  30,
                  1,
                  {"the link to the radio was lost", "cannot be opened again"},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// The write stops at the model check: no row goes out and the radio's memory stays as it was.
TEST_F(CliRadioTest, ARadioOfAnotherModelRefusesTheWriteWithStatus4) {
    const MemoryImage before = patternedMemory(6);
    radio_->engine.memory() = before;
    radio_->engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0}); // the file is variant 1

    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", patternedMemory(7))});
    EXPECT_EQ(result.status, 4) << result.err;
    EXPECT_NE(result.err.find("Model type is wrong!"), std::string::npos) << result.err;
    // The identity request is answered and then refused, so the acknowledgement that a write would
    // send next never goes out.
    EXPECT_EQ(requests(), (std::vector<std::string>{"PROGRAM", "IDENT"}));
    EXPECT_TRUE(radio_->engine.memory() == before);
}

// A VFO step index that is out of range fails the write's check of the file with status 4. The
// port is never opened.
TEST_F(CliRadioTest, ABadVfoRecordIsRefusedWithStatus4BeforeAnythingIsSent) {
    MemoryImage image = patternedMemory(8);
    image.writeBits(0x00D, 0x0F, 12); // step index 12

    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", image)});
    EXPECT_EQ(result.status, 4) << result.err;
    EXPECT_NE(result.err.find("The following setting is incorrect. \"VFO Step\""),
              std::string::npos)
        << result.err;
    EXPECT_EQ(radio_->opens, 0);
    EXPECT_TRUE(requests().empty());
}

// A complete read of a radio whose band edges are not decimal gives no file that would then be
// refused when opened.
TEST_F(CliRadioTest, ARadioWithUnreadableBandEdgesGivesNoFile) {
    radio_->engine.memory() = patternedMemory(9);
    // 0x1A has the low nibble A, which is no decimal digit, so the band edge at 0xD08 cannot be
    // read as a number.
    radio_->engine.memory().write(0xD08, 0x1A);

    const CliResult result =
        runCliHere({"read", "--port", "radio", "-o", path("out.dat"), "--no-backup"});
    // The read itself completed. The failure comes from checking what came back, and it still ends
    // with status 3.
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("band edges"), std::string::npos) << result.err;
    EXPECT_FALSE(QFile::exists(path("out.dat")));
    EXPECT_FALSE(QFile::exists(path("data/Orvel/backups"))); // --no-backup
}

// --- write --verify and --repeat -------------------------------------------------------

// What the verification tests write: a patterned memory whose channel 5 is in use on
// 145.50000 MHz.
MemoryImage imageWithChannel5() {
    // Starts from seed 11. The verify tests' radio starts from seed 12, so the write really
    // changes it.
    MemoryImage image = patternedMemory(11);
    ChannelEdit edit;
    edit.inUse = true;
    // 14,550,000 in units of 10 Hz is 145,500,000 Hz, the 145.50000 MHz the comparison lines
    // print.
    edit.receive = 14'550'000;
    edit.transmit = 14'550'000;
    // storeChannelEdit encodes the edit into row 5 of the image.
    storeChannelEdit(image, 5, edit);
    return image;
}

// What the radio that stores row 5 wrongly holds instead: its first RX byte inverted, 00 to FF,
// which is no decimal digit pair and so is listed by its address too.
std::string channel5Misstored(const std::string& prefix = {}) {
    // The prefix goes before each of the three lines. The --repeat test passes "radio 3: " so each
    // line names the radio it was seen on.
    return prefix + "channel 5: RX 145.50000 → 1.45500\n" + prefix +
           "channel 5: TX 145.50000 → 1.45500\n" + prefix + "byte 0x050: 0x00 → 0xFF\n";
}

// One verify case. misstoredRow makes the engine store that row wrongly, and loseLinkAtWrite drops
// the link at that message. status, out and says are the expected exit code, the full stdout and a
// piece of stderr.
struct VerifyCase {
    const char* name;
    std::optional<int> misstoredRow;
    std::optional<int> loseLinkAtWrite;
    int status;
    std::string out;
    std::string says;
};

void PrintTo(const VerifyCase& c, std::ostream* os) {
    *os << c.name;
}

class CliVerifyTest : public CliRadioTest, public ::testing::WithParamInterface<VerifyCase> {};

// The radio starts with other tuning values and last rows than the file: a write leaves them,
// and the read-back does not count them.
TEST_P(CliVerifyTest, ReadsTheRadioBackAndComparesTheRowsTheWriteSent) {
    // By the message count above the Radios instantiation, the write's messages are 3 + 238 + 1 =
    // 242. So the read-back's "PROGRAM" is message 243 and its first row is message 246, the write
    // at which lostDuringTheReadBack drops the link.
    const VerifyCase& c = GetParam();
    radio_->engine.memory() = patternedMemory(12);
    FaultPlan faults;
    faults.misstoredRow = c.misstoredRow;
    radio_->engine.setFaults(faults);
    radio_->loseLinkAtWrite = c.loseLinkAtWrite;
    // Once the link drops, the read-back cannot reopen the port. The command then reports that the
    // write completed but the read-back failed.
    QObject::connect(radio_.get(), &RadioTransport::linkLost, radio_.get(),
                     [this] { radio_->refuseOpen = true; });

    // --retries 0 keeps a failed read-back from being tried again, so each case sees exactly two
    // "PROGRAM" requests.
    const CliResult result =
        runCliHere({"write", "--port", "radio", "--verify", "--retries", "0", "--no-backup",
                    saveDataFile("in.dat", imageWithChannel5())});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(countOf("PROGRAM"), 2); // the write, then the read-back
    // The write sends the same 238 rows in every case, including the one that loses the link
    // afterwards.
    EXPECT_EQ(countOf("W "), 238);
}

// Writes: "PROGRAM", the identity request, its acknowledgement, 238 rows, the End; then the
// read-back's "PROGRAM" (243), identity request and acknowledgement, and its first row (246).
INSTANTIATE_TEST_SUITE_P(
    Radios, CliVerifyTest,
    ::testing::Values(
        // Saying also what a verify does not cover: what the write never sends.
        VerifyCase{"faithful",
                   {},
                   {},
                   0,
                   "",
                   "Verified: the radio holds what was written.\nA write leaves two settings as "
                   "the radio has them, so they are not compared: the QT/DQT deviation values "
                   "(0x810-0x90F) and the Scrambler No."},
        VerifyCase{"storesRow5Wrongly",
                   5,
                   {},
                   5,
                   channel5Misstored(),
                   "the radio does not hold what was written: it differs in 3 places"},
        VerifyCase{"lostDuringTheReadBack",
                   {},
                   246,
                   3,
                   "",
                   "the write completed, but reading it back failed: the link to the radio "
                   "was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user of a --repeat run: each line read swaps the radio on the port for the next one and
// presses Enter; when none is left the input ends.
class RadioSwapper : public std::streambuf {
  public:
    // Holds a reference to the fixture's radio_. The swapper must not outlive the fixture, and
    // each swap changes which radio later opens reach.
    RadioSwapper(std::shared_ptr<FakeRadioTransport>& port,
                 std::vector<std::shared_ptr<FakeRadioTransport>> next)
        : port_(port), next_(std::move(next)) {}

  protected:
    // Called by the stream when its one-character get area is used up. Each call therefore hands
    // the command one line, and each line is one swap.
    int_type underflow() override {
        // The Enter from the last swap has not been read yet, so it is returned again without
        // another swap.
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // After the last radio in next_, the input ends, which ends the --repeat loop.
        if (taken_ == next_.size())
            return traits_type::eof();
        // The swap happens before the newline is handed out. By the time the command sees Enter,
        // the next radio is already on the port.
        port_ = next_[taken_++];
        // Makes enter_ the whole get area, one character long.
        setg(&enter_, &enter_, &enter_ + 1);
        return traits_type::to_int_type(enter_);
    }

  private:
    std::shared_ptr<FakeRadioTransport>& port_;
    std::vector<std::shared_ptr<FakeRadioTransport>> next_;
    // How many radios from next_ have been handed out so far.
    std::size_t taken_ = 0;
    char enter_ = '\n';
};

QStringList logLines(const QString& path) {
    // Qt::SkipEmptyParts drops the empty piece after the file's final newline, so the result has
    // one entry per logged line.
    return QString::fromUtf8(fileContents(path)).split(u'\n', Qt::SkipEmptyParts);
}

// The first radio is written and verified. The second has the other model's identity and is
// refused. The third stores row 5 wrongly, so its verify differs in three places.
TEST_F(CliRadioTest, RepeatWritesRadioAfterRadioAndLogsEach) {
    const MemoryImage image = imageWithChannel5();
    // Every radio starts with seed 12, as in the verify tests, so only the identity and the
    // misstored row set them apart.
    const auto radio = [this](const std::optional<int>& misstoredRow) {
        auto transport = std::make_shared<FakeRadioTransport>(clock_);
        transport->engine.memory() = patternedMemory(12);
        FaultPlan faults;
        faults.misstoredRow = misstoredRow;
        transport->engine.setFaults(faults);
        return transport;
    };
    // Kept before RadioSwapper assigns the later radios to radio_, so the first radio can still be
    // checked at the end.
    const std::shared_ptr<FakeRadioTransport> first = radio_;
    const auto otherModel = radio({});
    otherModel->engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0});
    const MemoryImage otherModelBefore = otherModel->engine.memory();
    const auto misstoring = radio(5);
    first->engine.memory() = patternedMemory(12);
    // The first Enter brings otherModel onto the port, the second brings misstoring, and after
    // that the input ends.
    RadioSwapper user(radio_, {otherModel, misstoring});

    const QString log = path("radios.csv");
    ASSERT_NO_FATAL_FAILURE(
        createFile(log, "2026-12-01T08:00:00Z,/dev/ttyUSB0,OR VEL1,written,\n"));
    const CliResult result = runCliHere({"write", "--port", "radio", saveDataFile("in.dat", image),
                                         "--repeat", "--verify", "--log", log, "--no-backup"},
                                        &user);

    EXPECT_EQ(result.status, 4) << result.err; // the first radio that was not written
    // Only the third radio differs from the file, and its comparison lines name it as radio 3.
    EXPECT_EQ(result.out, channel5Misstored("radio 3: "));
    // Radios 1 and 3 count as written, radio 2 as failed, and only radio 1 as verified.
    EXPECT_NE(result.err.find("3 radios: 2 written, 1 failed, 1 verified"), std::string::npos)
        << result.err;
    const QStringList lines = logLines(log);
    ASSERT_EQ(lines.size(), 4) << result.err; // the line that was there, and one per radio
    // Takes the port as logged from the first new line and expects it on all three new lines.
    const QString port = lines[1].section(u',', 1, 1);
    EXPECT_TRUE(port.endsWith(u"radio")) << port.toStdString();
    const QStringList expected{
        port + ",OR VEL1,written,verified",
        port + ",OR VEL2,refused: Model type is wrong!,",
        port + ",OR VEL1,written,differs in 3 places",
    };
    // Every new line must start with a UTC time written to the second and ending in Z.
    const QRegularExpression utcTime(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(utcTime.match(lines[i + 1].section(u',', 0, 0)).hasMatch())
            << lines[i + 1].toStdString();
        // section(u',', 1) is everything from the second field on, so the rest of the line must
        // match exactly.
        EXPECT_EQ(lines[i + 1].section(u',', 1).toStdString(), expected[i].toStdString());
    }
    EXPECT_TRUE(first->engine.memory().readBlock(5) == image.readBlock(5));
    // The refused radio keeps all of its memory.
    EXPECT_TRUE(otherModel->engine.memory() == otherModelBefore);
}

TEST_F(CliRadioTest, RepeatEndsOnQ) {
    // Answering q after the first radio ends the loop at once, with status 0.
    std::istringstream user("q\n");
    const QString log = path("radios.csv");
    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", patternedMemory(13)),
                    "--repeat", "--log", log, "--no-backup"},
                   user.rdbuf());

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("1 radio: 1 written, 0 failed"), std::string::npos) << result.err;
    // The log did not exist before, so the command creates it with this one line.
    ASSERT_EQ(logLines(log).size(), 1);
    // Without --verify, the line's last field stays empty.
    EXPECT_TRUE(logLines(log)[0].endsWith(u",OR VEL1,written,"));
    EXPECT_EQ(countOf("PROGRAM"), 1);
}

// A log that cannot be written fails the command before the radio is kept busy.
TEST_F(CliRadioTest, ALogThatCannotBeWrittenStopsTheWriteBeforeTheRadio) {
    // The log's folder does not exist. The command must find this before it opens the port, which
    // opens == 0 checks.
    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", patternedMemory(14)),
                    "--log", path("no-such-folder/radios.csv")});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("cannot write the log"), std::string::npos) << result.err;
    EXPECT_EQ(radio_->opens, 0);
}

// A log the disk stops taking (a file size limit here, a full disk for a user) fails the
// command, although the radio was written.
TEST_F(CliRadioTest, ALogLineThatCannotBeAddedFailsTheCommand) {
    // The log starts with one line, and the file size limit is then set to exactly that line's
    // length.
    const QString log = path("radios.csv");
    const QByteArray earlier = "2026-12-01T08:00:00Z,/dev/ttyUSB0,OR VEL1,written,\n";
    ASSERT_NO_FATAL_FAILURE(createFile(log, earlier));
    const QString input = saveDataFile("in.dat", patternedMemory(15));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered. The hard limit stays, which allows the raise back to before.
    limited.rlim_cur = static_cast<rlim_t>(earlier.size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const CliResult result =
        runCliHere({"write", "--port", "radio", input, "--log", log, "--no-backup"});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.status, 3) << result.err;
    // The message must name the log and carry the reason after ": ".
    EXPECT_NE(result.err.find("cannot add to the log " + log.toStdString() + ": "),
              std::string::npos)
        << result.err;
    // A failed append adds no partial line.
    EXPECT_EQ(fileContents(log), earlier);
    EXPECT_EQ(countOf("E"), 1); // the radio was written
}

// The log's name is used byte for byte, as every other file name.
TEST_F(CliRadioTest, TheLogIsWrittenUnderItsExactName) {
    // Builds the file name in bytes with a byte that is not valid UTF-8 on its own. decodeFileName
    // gives the command a QString that must turn back into exactly these bytes.
    const QByteArray native = encodeFileName(dir_.path()) + "/radios-caf\xE9.csv";
    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", patternedMemory(16)),
                    "--log", decodeFileName(native), "--no-backup"});
    EXPECT_EQ(result.status, 0) << result.err;
    struct stat info {};
    EXPECT_EQ(::stat(native.constData(), &info), 0) << "not written under its own name";
    // No file may appear under the name the bad byte would take if it were replaced by U+FFFD.
    EXPECT_NE(::stat(encodeFileName(path("radios-caf\uFFFD.csv")).constData(), &info), 0);
    ::unlink(native.constData()); // the temporary folder's removal would not find it
}

// What a radio command writes is checked before the radio is contacted: a pipe without a
// reader, a device, a folder or a missing folder is refused at once (the pipe is not waited
// for), and nothing there changes.
TEST_F(CliRadioTest, OutputsThatCannotBeWrittenAreRefusedBeforeTheRadio) {
    // A named pipe with no reader: a blocking open for writing would wait here for ever.
    ASSERT_EQ(::mkfifo(encodeFileName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    // The link points into a folder that does not exist, so the refusal must name that folder, not
    // the link.
    ASSERT_TRUE(QFile::link(path("no-such-folder/target.dat"), path("dangling.dat")));
    const QString input = saveDataFile("in.dat", patternedMemory(17));
    struct Output {
        QString path;
        std::string reason;
    };
    // Each output is paired with the text that must follow "path: " in the error.
    const Output outputs[] = {
        {path("pipe"), "not a regular file"},
        {"/dev/full", "not a regular file"},
        {path("folder"), "Is a directory"},
        {path("no-such-folder/out.dat"),
         "the folder " + path("no-such-folder").toStdString() + " does not exist"},
        {path("dangling.dat"),
         "the folder " + path("no-such-folder").toStdString() + " does not exist"},
    };
    for (const Output& output : outputs) {
        // Each output is tried in every role a radio command writes: the read's file, the write's
        // log, the file a tuning read updates, and the link log of each command.
        const QStringList commands[] = {
            {"read", "--port", "radio", "-o", output.path},
            {"write", "--port", "radio", input, "--log", output.path},
            {"tuning", "read", "--port", "radio", output.path},
            {"read", "--port", "radio", "-o", path("out.dat"), "--link-log", output.path},
            {"write", "--port", "radio", input, "--link-log", output.path},
            {"diff", input, "--port", "radio", "--link-log", output.path},
            {"tuning", "write", "--port", "radio", input, "--link-log", output.path},
        };
        for (const QStringList& args : commands) {
            // Skipping only the tuning read on /dev/full leaves six commands for that output and
            // seven for each of the others.
            if (args[0] == u"tuning" && args[1] == u"read" && !output.path.startsWith(dir_.path()))
                continue; // a device as the data file to update is not tried
            SCOPED_TRACE(args.join(u' ').toStdString());
            const CliResult result = runCliHere(args);
            EXPECT_EQ(result.status, 3) << result.err;
            EXPECT_NE(result.err.find(output.path.toStdString() + ": " + output.reason),
                      std::string::npos)
                << result.err;
            // Every refusal comes before the port is opened.
            EXPECT_EQ(radio_->opens, 0);
        }
    }
    // After all 34 runs, none of the outputs has changed: the pipe is still a pipe, the folder is
    // empty, the link still dangles and its missing folder was not created.
    struct stat info {};
    ASSERT_EQ(::stat(encodeFileName(path("pipe")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QDir(path("folder")).isEmpty());
    EXPECT_TRUE(QFileInfo(path("dangling.dat")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(path("no-such-folder")));
}

// A write with --verify logs both its exchanges, each from its own start to its end.
TEST_F(CliRadioTest, TheLinkLogOfAVerifiedWriteHoldsTheWriteAndTheReadBack) {
    const MemoryImage image = patternedMemory(18);
    const CliResult result =
        runCliHere({"write", "--port", "radio", saveDataFile("in.dat", image), "--verify",
                    "--no-backup", "--link-log", path("link.log")});
    ASSERT_EQ(result.status, 0) << result.err;

    const QByteArray text = fileContents(path("link.log"));
    // readLinkLog returns either the parsed exchanges or something else. The check below prints
    // the raw log when parsing fails.
    const auto log = linklog::readLinkLog(text.toStdString());
    ASSERT_TRUE(std::holds_alternative<std::vector<linklog::Exchange>>(log)) << text.data();
    const auto& exchanges = std::get<std::vector<linklog::Exchange>>(log);
    // One exchange for the write and one for the read-back, in that order.
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].title, "write on fake radio");
    EXPECT_EQ(exchanges[1].title, "read on fake radio");
    // The handshake, the identity request, its acknowledgement, every row and the End went
    // out; each exchange ended complete.
    const std::size_t requests[] = {3 + 238 + 1, 3 + 2 * 256 + 1};
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        SCOPED_TRACE(exchanges[i].title);
        const auto& entries = exchanges[i].entries;
        EXPECT_EQ(
            std::count_if(entries.begin(), entries.end(),
                          [](const linklog::Entry& e) { return e.mark == linklog::Mark::Sent; }),
            static_cast<long>(requests[i]));
        ASSERT_FALSE(entries.empty());
        // Each exchange must end with its own End entry, not share one with the other.
        EXPECT_EQ(entries.back().mark, linklog::Mark::End);
        EXPECT_EQ(entries.back().text, "completed");
    }
    // The row the write sent for row 5 is the file's row 5.
    const auto row5 = std::find_if(
        exchanges[0].entries.begin(), exchanges[0].entries.end(), [](const linklog::Entry& e) {
            // Finds the 21-byte "W" frame whose third byte is 0x50, the address byte that goes
            // with row 5.
            return e.bytes.size() == 21 && e.bytes[0] == 'W' && e.bytes[2] == 0x50;
        });
    ASSERT_NE(row5, exchanges[0].entries.end());
    const Block expected = image.readBlock(5);
    // The frame's bytes after its first four must be the file's row 5.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), row5->bytes.begin() + 4));
}

// The link log is none of the command's own files, whether they exist yet or not; and diff
// has a radio to log only with --port.
TEST_F(CliRadioTest, ALinkLogThatIsAFileOfTheCommandOrHasNoRadioIsRefused) {
    const QString input = saveDataFile("in.dat", patternedMemory(19));
    const QByteArray inputBytes = fileContents(input);
    struct Case {
        QStringList args;
        int status;
        std::string says;
    };
    // Each case is a usage error with status 2, found before the port is opened. The ./in.dat case
    // shows that a different spelling of the same path is still caught.
    const Case cases[] = {
        {{"read", "--port", "radio", "-o", path("out.dat"), "--link-log", path("out.dat")},
         2,
         "is the link log and a file of the command"},
        {{"write", "--port", "radio", input, "--link-log", input}, 2, "are the same file"},
        {{"tuning", "write", "--port", "radio", input, "--link-log", path("./in.dat")},
         2,
         "are the same file"},
        {{"diff", input, path("other.dat"), "--link-log", path("link.log")},
         2,
         "--link-log logs the dialogue of --port DEVICE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult result = runCliHere(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(radio_->opens, 0);
    }
    // The input file named as its own link log still has its bytes, and out.dat was not created.
    EXPECT_EQ(fileContents(input), inputBytes);
    EXPECT_FALSE(QFileInfo::exists(path("out.dat")));
}

// --- tuning -------------------------------------------------------------------------------

bool tuningRow(int row) {
    // Rows 129 to 138 inclusive, the ten rows that tuning commands write and read.
    return row >= 129 && row <= 138;
}

// The radio holds seed 2 and the file seed 3. Afterwards only the ten tuning rows may hold the
// file's values.
TEST_F(CliRadioTest, TuningWritePutsExactlyTheTenTuningRowsIntoTheRadio) {
    const MemoryImage before = patternedMemory(2);
    const MemoryImage image = patternedMemory(3);
    radio_->engine.memory() = before;

    const CliResult result =
        runCliHere({"tuning", "write", "--port", "radio", saveDataFile("in.dat", image)});
    ASSERT_EQ(result.status, 0) << result.err;

    // Checks all kBlockCount rows, so a write that touched any other row fails here.
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(radio_->engine.memory().readBlock(row),
                  (tuningRow(row) ? image : before).readBlock(row))
            << "row " << row;
    std::vector<std::string> expected{"PROGRAM", "IDENT", "ACK"};
    for (int row = 129; row <= 138; ++row) {
        // "W " plus four hex digits plus the terminating NUL fits in 8.
        char text[8];
        // Each expected request carries the row's address, row × kBlockSize, as four upper-case
        // hex digits.
        std::snprintf(text, sizeof text, "W %04X", row * kBlockSize);
        expected.emplace_back(text);
    }
    expected.emplace_back("E");
    // The whole request list is compared, so an extra row, a missing End or a changed order fails
    // too.
    EXPECT_EQ(requests(), expected);
}

TEST_F(CliRadioTest, TuningWriteThenReadBringsTheRowsBack) {
    const MemoryImage tuned = patternedMemory(6);
    // The radio starts from seed 7, so only the tuning write can give it seed 6's tuning rows.
    radio_->engine.memory() = patternedMemory(7);
    ASSERT_EQ(
        runCliHere({"tuning", "write", "--port", "radio", saveDataFile("in.dat", tuned)}).status,
        0);

    // The file to update starts from seed 8. After the read, its tuning rows must be seed 6's.
    const QString other = saveDataFile("other.dat", patternedMemory(8));
    const CliResult result = runCliHere({"tuning", "read", "--port", "radio", other});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto read = decodeDataFile(other);
    ASSERT_TRUE(read);
    for (int row = 129; row <= 138; ++row)
        EXPECT_EQ(read->image.readBlock(row), tuned.readBlock(row)) << "row " << row;
}

// One tuning fault case. action is read or write, otherModel sets the second variant's identity,
// and status and says are the expected outcome.
struct TuningFault {
    const char* name;
    const char* action;
    FaultPlan faults;
    bool otherModel;
    int status;
    std::string says;
};

void PrintTo(const TuningFault& c, std::ostream* os) {
    *os << c.name;
}

class CliTuningFaultTest : public CliRadioTest,
                           public ::testing::WithParamInterface<TuningFault> {};

// Whether the fault hits a read or a write, the data file keeps its bytes and the radio keeps its
// own tuning rows.
TEST_P(CliTuningFaultTest, LeavesTheFileAndTheRadiosTuningAlone) {
    const TuningFault& c = GetParam();
    const MemoryImage radio = patternedMemory(9);
    radio_->engine.memory() = radio;
    radio_->engine.setFaults(c.faults);
    if (c.otherModel)
        radio_->engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0});
    const QString filePath = saveDataFile("tuning.dat", patternedMemory(10));
    const QByteArray fileBefore = fileContents(filePath);

    const CliResult result =
        runCliHere({"tuning", c.action, "--port", "radio", "--retries", "0", filePath});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(fileContents(filePath), fileBefore);
    for (int row = 129; row <= 138; ++row)
        EXPECT_EQ(radio_->engine.memory().readBlock(row), radio.readBlock(row)) << "row " << row;
}

// Message numbers: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4 the first
// block; a read's model row is message 24.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliTuningFaultTest,
    ::testing::Values(TuningFault{"readSilentAtModelRow", "read", silentFrom(24), false, 3,
                                  "no reply from the radio"},
                      TuningFault{"readGarbage", "read", corrupt(3), false, 3, "a wrong reply"},
                      TuningFault{"writeOtherModel", "write", {}, true, 4, "Model type is wrong!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that answers every request with 0x06 bytes, as many as the request asks for: it
// "completes" any read.
class AcknowledgingLine : public RadioTransport {
  public:
    // Replies come from a single-shot timer on the test clock, 5 ms after a write. They reach the
    // reader only when that virtual time has passed.
    explicit AcknowledgingLine(Clock& clock)
        : timer_(clock.makeTimer(QStringLiteral("lineReply"), Clock::Firing::Once, [this] {
              // Moves everything pending to what read() returns, then signals that bytes are
              // there.
              inbox_.append(pending_);
              pending_.clear();
              emit readyRead();
          })) {}
    // Opening always succeeds, and the error-text argument is never filled in.
    bool open(QString*) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    // Throws away received bytes that have not been read, but not replies still waiting for the
    // timer.
    void flush() override { inbox_.clear(); }
    qint64 bytesAvailable() const override { return inbox_.size(); }
    // Takes up to maxBytes from the front, so a short read leaves the rest for the next call.
    QByteArray read(qint64 maxBytes) override {
        const QByteArray taken = inbox_.left(maxBytes);
        inbox_.remove(0, taken.size());
        return taken;
    }
    QString description() const override { return QStringLiteral("acknowledging line"); }
    void write(const QByteArray& bytes) override {
        // A request starting with 'R' gets 21 bytes, the single byte 0x02 gets 8, and anything
        // else gets 1, always filled with 0x06.
        const qsizetype length = bytes.startsWith('R') ? 21 : bytes == "\x02" ? 8 : 1;
        pending_.append(QByteArray(length, '\x06'));
        timer_->start(5);
    }

  private:
    bool open_ = false;
    QByteArray inbox_;
    // Reply bytes waiting for the timer; later writes add to them before it fires.
    QByteArray pending_;
    std::unique_ptr<ClockTimer> timer_;
};

struct ForeignTuning {
    const char* name;
    std::function<MemoryImage()> radio; // nothing: a line that only acknowledges
    Byte tuningByte;                    // what every tuning byte that came back holds
};

void PrintTo(const ForeignTuning& c, std::ostream* os) {
    *os << c.name;
}

class CliForeignTuningTest : public CliRadioTest,
                             public ::testing::WithParamInterface<ForeignTuning> {};

// A tuning read "completes" on lines and radios that are no Orvel: what came back is refused
// as a whole read's memory is, the file stays, and what came back is kept as a backup.
TEST_P(CliForeignTuningTest, LeavesTheFileAndKeepsWhatCameBackAsABackup) {
    // Each case ends the same way: status 3, the file untouched, and exactly one backup whose
    // tuning bytes are the case's tuningByte.
    const ForeignTuning& c = GetParam();
    const auto line = std::make_shared<AcknowledgingLine>(clock_);
    // Stays empty unless the case has no radio. In that case it holds a second override that
    // routes the port to the acknowledging line instead of radio_.
    std::optional<cli::RadioLinkOverride> lineLink;
    if (c.radio) {
        radio_->engine.memory() = c.radio();
    } else {
        lineLink.emplace(cli::RadioLink{
            [line](const QString&) -> std::shared_ptr<RadioTransport> { return line; }, &clock_});
    }
    const QString filePath = saveDataFile("tuning.dat", patternedMemory(18));
    const QByteArray fileBefore = fileContents(filePath);

    const CliResult result = runCliHere({"tuning", "read", "--port", "radio", filePath});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("does not look like an Orvel's"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(filePath.toStdString() + " was not changed"), std::string::npos)
        << result.err;
    EXPECT_EQ(fileContents(filePath), fileBefore);

    // The backup folder under XDG_DATA_HOME, which SetUp pointed into the temporary folder.
    const QDir backups(path("data/Orvel/backups"));
    const QStringList saved = backups.entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1) << result.err;
    EXPECT_NE(result.err.find("Backup: "), std::string::npos) << result.err;
    const auto backup = decodeDataFile(backups.filePath(saved[0]));
    ASSERT_TRUE(backup);
    // The backup holds what the line or radio sent back, not the file's values.
    for (Address a = 0x810; a < 0x8B0; ++a)
        ASSERT_EQ(backup->image.read(a), c.tuningByte) << std::hex << a;
}

INSTANTIATE_TEST_SUITE_P(Lines, CliForeignTuningTest,
                         ::testing::Values(ForeignTuning{"onlyAcknowledges", {}, 0x06},
                                           ForeignTuning{"erasedRadio",
                                                         [] {
                                                             // An image with every byte 0xFF, as an erased radio
                                                             // would return.
                                                             MemoryImage erased;
                                                             ImageBytes bytes;
                                                             bytes.fill(0xFF);
                                                             erased.importBytes(bytes);
                                                             return erased;
                                                         },
                                                         0xFF},
                                           ForeignTuning{"otherModel",
                                                         [] {
                                                             // A radio that does answer properly, but with 0x42
                                                             // in every tuning byte. The six characters of name
                                                             // go in from 0xD00, without the terminating NUL.
                                                             MemoryImage other =
                                                                 patternedMemory(19);
                                                             for (Address a = 0x810; a < 0x8B0; ++a)
                                                                 other.write(a, 0x42);
                                                             const char name[] = "AB CDE";
                                                             for (Address i = 0; i < 6; ++i)
                                                                 other.write(0xD00 + i,
                                                                             Byte(name[i]));
                                                             return other;
                                                         },
                                                         0x42}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutOffTuningWrite {
    const char* name;
    FaultPlan faults;
    int rowsTaken; // the rows that surely hold the new values
    std::string says;
};

void PrintTo(const CutOffTuningWrite& c, std::ostream* os) {
    *os << c.name;
}

class CliCutOffTuningWriteTest : public CliRadioTest,
                                 public ::testing::WithParamInterface<CutOffTuningWrite> {};

// A tuning write cut off part-way says what the radio holds now.
TEST_P(CliCutOffTuningWriteTest, SaysWhatTheRadioHolds) {
    // The radio starts from seed 20 and the file holds seed 21, so each row shows whether the new
    // values arrived.
    const CutOffTuningWrite& c = GetParam();
    const MemoryImage before = patternedMemory(20);
    const MemoryImage sent = patternedMemory(21);
    radio_->engine.memory() = before;
    radio_->engine.setFaults(c.faults);

    const CliResult result = runCliHere(
        {"tuning", "write", "--port", "radio", "--retries", "0", saveDataFile("in.dat", sent)});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // With corrupt(7), message 7 is the fourth row, row 132, so rows 129 to 131 must hold the new
    // values.
    for (int row = 129; row < 129 + c.rowsTaken; ++row)
        EXPECT_EQ(radio_->engine.memory().readBlock(row), sent.readBlock(row)) << "row " << row;
    // Row 129 + rowsTaken is skipped because it was in flight and may hold either value. For
    // silentFrom(9), row 134 is skipped and rows 135 to 138 must still hold the old values.
    for (int row = 129 + c.rowsTaken + 1; row <= 138; ++row)
        EXPECT_EQ(radio_->engine.memory().readBlock(row), before.readBlock(row)) << "row " << row;
}

// Message numbers: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4-13 the rows.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliCutOffTuningWriteTest,
    ::testing::Values(
        CutOffTuningWrite{"wrongHandshakeReply", corrupt(1), 0,
                          "The write stopped before any deviation value was sent: the radio "
                          "keeps its own values."},
        CutOffTuningWrite{"wrongReplyAtTheFourthRow", corrupt(7), 3,
                          "a wrong reply from the radio; the radio's answer was not accepted. "
                          "The write stopped after the radio had taken 3 of the 10 rows of "
                          "deviation values: it may now hold part of the new values and part "
                          "of the old."},
        CutOffTuningWrite{"silentAtTheSixthRow", silentFrom(9), 5, "taken 5 of the 10 rows"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvel
