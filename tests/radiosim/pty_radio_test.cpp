// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-radiosim as the program meets it: a separate process, a device path on its first line,
// and a serial device that answers.

#include "datafile/container.h"
#include "radio_engine.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvel::radiosim {
namespace {

using ByteVector = std::vector<Byte>;
using namespace std::chrono_literals;

constexpr int kWaitMs = 5000; // generous: the machine may be busy building

// orvel-radiosim started with the given options; stopped with SIGTERM when destroyed.
class Simulator {
  public:
    // Forks and execs the simulator with the child's stdout redirected into a pipe. The parent
    // keeps only the read end. If pipe() fails, pid_ and stdout_ stay -1, and firstLine then finds
    // nothing. Options are taken by value, so the char pointers pushed into argv stay valid up to
    // execv. A failed execv ends the child with 127.
    explicit Simulator(std::vector<std::string> options) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // argv[0] is the program path itself, followed by each option in order.
            std::vector<char*> argv{const_cast<char*>(ORVEL_RADIOSIM_PATH)};
            for (std::string& option : options)
                argv.push_back(option.data());
            // execv needs the argument list to end with a null pointer.
            argv.push_back(nullptr);
            ::execv(ORVEL_RADIOSIM_PATH, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent must drop its copy of the write end, or the pipe never reaches end of file
        // after the child exits, and firstLine would wait out the full timeout.
        stdout_ = out[0];
    }

    // Only a child that wait() has not yet reaped is sent SIGTERM. A child that outlives the wait
    // stays unreaped.
    ~Simulator() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            wait();
        }
        if (stdout_ >= 0)
            ::close(stdout_);
    }

    // The first line of its output, or nothing when none comes in time.
    std::optional<std::string> firstLine() {
        // Reads one byte per poll, so nothing after the newline is taken from the pipe. The
        // newline is not returned. A timeout, an error, or end of file before a newline all give
        // nullopt, which is what a simulator that exits without printing a device path produces.
        std::string line;
        char c;
        while (true) {
            pollfd fd{stdout_, POLLIN, 0};
            if (::poll(&fd, 1, kWaitMs) <= 0 || ::read(stdout_, &c, 1) != 1)
                return std::nullopt;
            if (c == '\n')
                return line;
            line += c;
        }
    }

    // Only signals. The caller collects the exit status with wait().
    void stop() { ::kill(pid_, SIGTERM); }

    // The exit status, or -1 when it does not exit in time.
    int wait() {
        // Polls waitpid without blocking every 10 ms, up to kWaitMs in all. A normal exit gives
        // its exit code, and a death by signal gives 128 plus the signal number. So the tests that
        // expect 0 after stop() require the simulator to exit normally on SIGTERM.
        for (int waited = 0; waited < kWaitMs; waited += 10) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // Once reaped, the pid must not be signalled again, since the number may be
                // reused. The destructor checks this flag.
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

  private:
    // Stays -1 when pipe() or fork() fails, and the destructor then signals nothing.
    pid_t pid_ = -1;
    int stdout_ = -1;
    bool exited_ = false;
};

// The device as a serial port: raw, like the program opens it.
class Port {
  public:
    // AsFound skips every tcsetattr call, so the test sees the terminal settings the simulator
    // left on the device.
    enum class Settings { Raw, AsFound };
    explicit Port(const std::string& path, Settings settingsWanted = Settings::Raw) {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        if (fd_ < 0 || settingsWanted == Settings::AsFound)
            return;
        // Zero-initialised so that fields tcgetattr leaves unset hold no garbage. tcflush then
        // drops anything queued before the test starts talking.
        termios settings{};
        ::tcgetattr(fd_, &settings);
        ::cfmakeraw(&settings);
        ::cfsetspeed(&settings, B9600);
        ::tcsetattr(fd_, TCSANOW, &settings);
        ::tcflush(fd_, TCIOFLUSH);
    }
    ~Port() { close(); }
    // Can be called more than once: fd_ is reset to -1, so the destructor does not close it a
    // second time.
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool isOpen() const { return fd_ >= 0; }

    // A short write fails the test, but as a fatal assertion inside a helper it returns only from
    // send, and the calling test keeps running.
    void send(const ByteVector& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything that arrives until `count` bytes are in or `waitMs` passes without any.
    ByteVector receive(std::size_t count, int waitMs = kWaitMs) {
        // Each read asks for no more than the bytes still missing, so bytes past `count` stay
        // queued for the next call. A poll timeout or error ends the loop with whatever arrived,
        // which may be empty. A read returning zero or less marks the line as hung up.
        ByteVector bytes;
        while (bytes.size() < count) {
            pollfd fd{fd_, POLLIN, 0};
            if (::poll(&fd, 1, waitMs) <= 0)
                break;
            Byte buffer[64];
            const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (got <= 0) {
                // Stays set for the life of the Port; nothing clears it.
                hungUp_ = true;
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }
    // A read that found the line closed (end of file or an error) instead of data.
    bool sawHangUp() const { return hungUp_; }

  private:
    int fd_ = -1;
    bool hungUp_ = false;
};

ByteVector handshake() {
    return {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
}

// Frame is 'W', address high byte, address low byte, length 0x10, the data, then the low byte of
// the data sum. The length byte is fixed, so callers pass exactly 16 bytes. For the first test's
// data, 0x10 + 0x20 + … + 0xF0 = 0x780, giving checksum 0x80.
ByteVector writeBlock(int address, const ByteVector& data) {
    ByteVector request{'W', static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF),
                       0x10};
    unsigned sum = 0;
    for (const Byte b : data) {
        request.push_back(b);
        sum += b;
    }
    request.push_back(static_cast<Byte>(sum));
    return request;
}

// An unreadable file gives an empty vector, which readDataFile then rejects instead of the test
// crashing.
ByteVector fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return ByteVector(all.begin(), all.end());
}

TEST(PtyRadioTest, ServesReadAndWriteAndSavesWhenTheWriteSessionEnds) {
    QTemporaryDir dir;
    const QString saved = dir.filePath("radio.dat");
    const QString log = dir.filePath("requests.log");
    // --save names the data file written when a write session ends, and --log names the request
    // log that is checked at the end.
    Simulator simulator({"--save", saved.toStdString(), "--log", log.toStdString()});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device);
    ASSERT_TRUE(port.isOpen()) << *device << ": " << std::strerror(errno);

    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    port.send({0x02});
    // The identity reply is seven bytes from the radio's memory followed by 0x00.
    EXPECT_EQ(port.receive(8), (ByteVector{'O', 'R', ' ', 'V', 'E', 'L', '1', 0x00}));
    port.send({0x06});
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    // Read request: 'R', address 0x0D00 as two bytes, length 0x10.
    port.send({'R', 0x0D, 0x00, 0x10});
    // A block reply is 4 header bytes, 16 data bytes and a checksum. Bytes 4 to 10 are the first
    // seven data bytes at 0x0D00, which match the identity.
    const ByteVector block = port.receive(21);
    ASSERT_EQ(block.size(), 21u);
    EXPECT_EQ(ByteVector(block.begin() + 4, block.begin() + 11),
              (ByteVector{'O', 'R', ' ', 'V', 'E', 'L', '1'}));

    const ByteVector data{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                          0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x00};
    // 0x810 is row 0x81 of 16-byte rows, which is the row read back from the saved file below.
    port.send(writeBlock(0x810, data));
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    EXPECT_FALSE(QFile::exists(saved)); // the session has not ended yet
    port.send({'E'});

    // Saved while the simulator keeps running.
    for (int waited = 0; waited < kWaitMs && !QFile::exists(saved); waited += 10)
        std::this_thread::sleep_for(10ms);
    // If the file never appeared, fileBytes is empty and the holds_alternative check fails.
    const DataFileReadResult file = readDataFile(fileBytes(saved));
    ASSERT_TRUE(std::holds_alternative<DataFile>(file));
    const Block stored = std::get<DataFile>(file).image.readBlock(0x81);
    EXPECT_EQ(ByteVector(stored.begin(), stored.end()), data);

    simulator.stop();
    EXPECT_EQ(simulator.wait(), 0);
    // Each message gets one numbered line in the order received, with the handshake counted as 1.
    const ByteVector logText = fileBytes(log);
    EXPECT_EQ(std::string(logText.begin(), logText.end()),
              "1 PROGRAM\n2 IDENT\n3 ACK\n4 R 0D00\n5 W 0810\n6 E\n");
}

// After a quarter of a megabyte of noise the handshake is answered at once and the log line stays
// short.
TEST(PtyRadioTest, LongNoiseIsLoggedShortAndTheNextHandshakeAnswered) {
    QTemporaryDir dir;
    const QString log = dir.filePath("requests.log");
    Simulator simulator({"--log", log.toStdString()});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device);
    ASSERT_TRUE(port.isOpen()) << *device << ": " << std::strerror(errno);

    // 64 sends of 4096 bytes make the 262144-byte run the log is expected to count. The values
    // cycle through 0x00 to 0x3F, so the last byte is 0x3F.
    ByteVector noise(4096);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<Byte>(i % 64); // never 'P'
    for (int i = 0; i < 64; ++i)
        port.send(noise);
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});

    simulator.stop();
    EXPECT_EQ(simulator.wait(), 0);
    const ByteVector logBytes = fileBytes(log);
    const std::string logText(logBytes.begin(), logBytes.end());
    const std::size_t firstLineEnd = logText.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    // The whole run is logged as one line. Its length stays under 300 characters because only its
    // first bytes are written out and the rest is counted.
    EXPECT_LT(firstLineEnd, 300u);
    EXPECT_TRUE(logText.ends_with(" 3F ... (262144 bytes)\n1 PROGRAM\n")) << logText;
}

TEST(PtyRadioTest, AnswersAgainAfterThePortIsClosedAndReopened) {
    Simulator simulator({});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    {
        // Scoped so the first Port closes the device before the second opens it.
        Port port(*device);
        ASSERT_TRUE(port.isOpen());
        port.send(handshake());
        EXPECT_EQ(port.receive(1), ByteVector{0x06});
    }
    std::this_thread::sleep_for(50ms); // let the simulator see the close, if it would
    Port port(*device);
    ASSERT_TRUE(port.isOpen());
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    port.send({0x02});
    // Only the length is checked; any eight-byte identity will do.
    EXPECT_EQ(port.receive(8).size(), 8u);
}

TEST(PtyRadioTest, ServesTheGivenRawImageAndIdentity) {
    QTemporaryDir dir;
    const QString image = dir.filePath("image.bin");
    // Each byte is a * 13 truncated to 8 bits, so neighbouring 16-byte blocks differ and an
    // off-by-one address would show.
    QByteArray raw(4096, '\0');
    for (int a = 0; a < raw.size(); ++a)
        raw[a] = static_cast<char>(a * 13);
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(raw);
    }
    // The identity is given as 16 hex digits, one pair per byte: 41 42 43 44 45 46 32 00 is
    // "ABCDEF2" followed by 0x00, as the reply below shows.
    Simulator simulator({"--image", image.toStdString(), "--identity", "4142434445463200"});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device);
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    port.send({0x02});
    EXPECT_EQ(port.receive(8), (ByteVector{'A', 'B', 'C', 'D', 'E', 'F', '2', 0x00}));
    port.send({'R', 0x01, 0x20, 0x10});
    const ByteVector block = port.receive(21);
    ASSERT_EQ(block.size(), 21u);
    // The data of a read at 0x120 must be the file's bytes 0x120 to 0x12F, so a raw image is
    // loaded byte for byte from offset 0.
    EXPECT_EQ(ByteVector(block.begin() + 4, block.begin() + 20),
              ByteVector(raw.begin() + 0x120, raw.begin() + 0x130));
}

// A tool that opens the device without setting it up must still get every byte through
// unchanged: no echo of its own requests, no CR/LF translation, no control characters acted on.
TEST(PtyRadioTest, DeviceIsRawAsFound) {
    Simulator simulator({});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device, Port::Settings::AsFound);
    ASSERT_TRUE(port.isOpen());
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});

    // Carriage return, line feed, interrupt, quit, flow-control, delete, end-of-file and similar
    // codes, plus 0xFF and 0x00. Any of these changed by line processing would spoil the read-back
    // or the checksum.
    const ByteVector controls{0x0D, 0x0A, 0x03, 0x1C, 0x11, 0x13, 0x7F, 0x04,
                              0x1A, 0x15, 0x17, 0x12, 0x16, 0x0F, 0xFF, 0x00};
    port.send(writeBlock(0x100, controls));
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    port.send({'R', 0x01, 0x00, 0x10});
    const ByteVector block = port.receive(21);
    ASSERT_EQ(block.size(), 21u);
    EXPECT_EQ(ByteVector(block.begin() + 4, block.begin() + 20), controls);
    // A 100 ms wait with nothing arriving shows that the requests were not echoed back.
    EXPECT_TRUE(port.receive(1, 100).empty()); // and nothing more
}

TEST(PtyRadioTest, HangUpClosesTheLineAndEnds) {
    // The hang-up is set on message 2, the identity request, so only the handshake gets its ACK.
    Simulator simulator({"--hangup-at", "2"});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device);
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    port.send({0x02});
    // The read ends on end of file or an error instead of timing out, and that sets sawHangUp.
    EXPECT_TRUE(port.receive(8).empty());
    EXPECT_TRUE(port.sawHangUp());
    // After hanging up, the simulator exits by itself with status 0, without stop().
    EXPECT_EQ(simulator.wait(), 0);
}

TEST(PtyRadioTest, PacedRepliesTakeLineTime) {
    Simulator simulator({"--pace"});
    const auto device = simulator.firstLine();
    ASSERT_TRUE(device.has_value());
    Port port(*device);
    port.send(handshake());
    EXPECT_EQ(port.receive(1), ByteVector{0x06});
    const auto start = std::chrono::steady_clock::now();
    port.send({'R', 0x00, 0x00, 0x10});
    EXPECT_EQ(port.receive(21).size(), 21u);
    // The reply may not arrive before the 4 request bytes and the 21 reply bytes could have
    // crossed the line.
    EXPECT_GE(std::chrono::steady_clock::now() - start, lineTime(4 + 21));
}

// One start that must fail: options may hold placeholder names that the test swaps for real paths,
// and exitCode is the status expected.
struct RejectedStart {
    const char* name;
    std::vector<std::string> options;
    int exitCode;
};

// Gives gtest the case name in failure messages instead of a byte dump of the struct.
void PrintTo(const RejectedStart& c, std::ostream* os) {
    *os << c.name;
}

class RejectedStartTest : public testing::TestWithParam<RejectedStart> {};

TEST_P(RejectedStartTest, ExitsWithItsCodeWithoutADevice) {
    QTemporaryDir dir;
    const QString notAnImage = dir.filePath("short.bin");
    {
        QFile file(notAnImage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a memory image");
    }
    // A FIFO, used both as an image to read and as a file to write. Either must be refused at
    // start.
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::pair<std::string, QString> placeholders[] = {
        {"NOT_AN_IMAGE", notAnImage},
        {"A_PIPE", pipe},
        {"A_FOLDER", dir.path()},
        {"A_LINK_TO_NOWHERE", dir.filePath("link")},
    };
    // The link points into a folder that does not exist, so a save through it cannot be created.
    ASSERT_TRUE(QFile::link(dir.filePath("unmounted/radio.dat"), dir.filePath("link")));
    // Each option equal to a placeholder name is replaced by its path; all other options pass
    // unchanged.
    std::vector<std::string> options = GetParam().options;
    for (std::string& option : options)
        for (const auto& [placeholder, path] : placeholders)
            if (option == placeholder)
                option = path.toStdString();
    Simulator simulator(options);
    // A refused start prints no device line; the pipe reaches end of file when the process exits.
    EXPECT_FALSE(simulator.firstLine().has_value());
    // The table uses 1 for bad options, 2 for an image that cannot be loaded, and 3 for a save or
    // log target that cannot be written.
    EXPECT_EQ(simulator.wait(), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Starts, RejectedStartTest,
                         testing::ValuesIn(std::vector<RejectedStart>{
                             {"MessageNumberZero", {"--drop", "0"}, 1},
                             {"MessageNumberNotANumber", {"--corrupt", "4x"}, 1},
                             {"IdentityTooShort", {"--identity", "414243"}, 1},
                             {"IdentityNotHex", {"--identity", "41424344454632ZZ"}, 1},
                             {"UnknownOption", {"--fast"}, 1},
                             {"MissingValue", {"--save"}, 1},
                             {"NotAnImage", {"--image", "NOT_AN_IMAGE"}, 2},
                             {"MissingImage", {"--image", "/nonexistent/radio.dat"}, 2},
                             {"ImageFromAPipe", {"--image", "A_PIPE"}, 2},
                             // What cannot be written is found at the start, not when the
                             // first write session ends.
                             {"SaveToAFolder", {"--save", "A_FOLDER"}, 3},
                             {"SaveToAPipe", {"--save", "A_PIPE"}, 3},
                             {"SaveThroughALinkToNowhere", {"--save", "A_LINK_TO_NOWHERE"}, 3},
                             {"LogToAPipe", {"--log", "A_PIPE"}, 3},
                         }),
                         [](const testing::TestParamInfo<RejectedStart>& info) {
                             // Case names become part of the test names, so each name in the table
                             // must be unique and a valid identifier.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace orvel::radiosim
