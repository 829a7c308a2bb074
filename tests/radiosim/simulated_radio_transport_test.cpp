// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/container.h"
#include "event_loop.h"
#include "image/default_image.h"
#include "simulated_radio_transport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel::radiosim {
namespace {

using testing_support::processFor;
using testing_support::processUntil;

// Upper bound in milliseconds for each wait on the event loop; processUntil gives up after it and
// returns false, which the ASSERT_TRUE checks then report.
constexpr int kWaitMs = 3000;

// Each int is cut to its low byte by the char cast, so expressions such as row >> 4 or address &
// 0xFF can be passed straight in.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int v : values)
        result.append(static_cast<char>(v));
    return result;
}

// Builds a write request: 'W', the address high byte then low byte, the length byte 0x10, the
// data, then a checksum byte that is the data's byte sum modulo 256; writeBlock(0x810, data)
// starts 'W', 0x08, 0x10, 0x10. The tests always pass 16 bytes, matching the length byte.
QByteArray writeBlock(int address, const QByteArray& data) {
    QByteArray request = bytes({'W', address >> 8, address & 0xFF, 0x10}) + data;
    unsigned sum = 0;
    // Each char goes through Byte first, so a byte such as 0xF0 adds 240 rather than a negative
    // value.
    for (const char c : data)
        sum += static_cast<Byte>(c);
    request.append(static_cast<char>(sum & 0xFF));
    return request;
}

class SimulatedRadioTransportTest : public testing::Test {
  protected:
    // Each test needs the application object before any event processing or QObject connection.
    void SetUp() override { testing_support::application(); }

    // Sends a request and collects the reply of the given length from readyRead.
    static QByteArray exchange(SimulatedRadioTransport& radio, const QByteArray& request,
                               int replyLength) {
        // If the wait times out, read returns whatever arrived, so a short reply shows up as a
        // failed comparison in the caller rather than a hang.
        radio.write(request);
        processUntil([&] { return radio.bytesAvailable() >= replyLength; }, kWaitMs);
        return radio.read(replyLength);
    }
};

TEST_F(SimulatedRadioTransportTest, RepliesArriveFromTheEventLoopWithReadyRead) {
    SimulatedRadioTransport radio(std::make_unique<RadioEngine>());
    EXPECT_EQ(radio.description(), "Virtual radio");
    ASSERT_TRUE(radio.open(nullptr));
    int readyReads = 0;
    QObject::connect(&radio, &RadioTransport::readyRead, [&] { ++readyReads; });

    radio.write("PROGRAM");
    EXPECT_EQ(radio.bytesAvailable(), 0); // not before the event loop runs
    ASSERT_TRUE(processUntil([&] { return readyReads == 1; }, kWaitMs));
    EXPECT_EQ(radio.read(1), bytes({0x06}));

    radio.write(bytes({0x02}));
    ASSERT_TRUE(processUntil([&] { return readyReads == 2; }, kWaitMs));
    // The identity reply is eight bytes, "OR VEL1" and a zero, so three are read now and five
    // left.
    EXPECT_EQ(radio.bytesAvailable(), 8);
    // Bytes beyond what is taken stay for the next read.
    EXPECT_EQ(radio.read(3), QByteArray("OR "));
    EXPECT_EQ(radio.read(100), bytes({'V', 'E', 'L', '1', 0x00}));
    EXPECT_EQ(radio.bytesAvailable(), 0);
}

TEST_F(SimulatedRadioTransportTest, ReadsAndWritesBlocksThroughTheTransport) {
    SimulatedRadioTransport radio(std::make_unique<RadioEngine>());
    ASSERT_TRUE(radio.open(nullptr));
    EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
    EXPECT_EQ(exchange(radio, bytes({0x02}), 8).left(7), QByteArray("OR VEL1"));
    EXPECT_EQ(exchange(radio, bytes({0x06}), 1), bytes({0x06}));
    const QByteArray data("0123456789abcdef");
    EXPECT_EQ(exchange(radio, writeBlock(0x810, data), 1), bytes({0x06}));
    // A read reply is 21 bytes with the 16 data bytes at offset 4, which is why mid(4, 16) is
    // compared.
    const QByteArray block = exchange(radio, bytes({'R', 0x08, 0x10, 0x10}), 21);
    EXPECT_EQ(block.mid(4, 16), data);
    // End is acted on at write time: inSession is already false with no event processing in
    // between.
    radio.write(bytes({'E'}));
    EXPECT_FALSE(radio.engine().inSession());
}

TEST_F(SimulatedRadioTransportTest, FlushDiscardsWaitingAndUndeliveredReplies) {
    SimulatedRadioTransport radio(std::make_unique<RadioEngine>());
    ASSERT_TRUE(radio.open(nullptr));
    int readyReads = 0;
    QObject::connect(&radio, &RadioTransport::readyRead, [&] { ++readyReads; });

    EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
    // The identity reply is fully delivered and sits unread in the buffer when flush runs.
    radio.write(bytes({0x02})); // waiting after the flush below
    ASSERT_TRUE(processUntil([&] { return radio.bytesAvailable() == 8; }, kWaitMs));
    // This acknowledgement is still queued for the event loop, so flush must drop queued replies
    // as well as buffered bytes.
    radio.write(bytes({0x06})); // not yet delivered at the flush
    radio.flush();
    const int before = readyReads;
    processFor(50);
    EXPECT_EQ(radio.bytesAvailable(), 0);
    EXPECT_EQ(readyReads, before);

    // The radio is still in its session, and the next reply is the first to arrive.
    EXPECT_EQ(exchange(radio, bytes({0x02}), 8), bytes({'O', 'R', ' ', 'V', 'E', 'L', '1', 0x00}));
}

TEST_F(SimulatedRadioTransportTest, ClosedTransportTakesNothingAndDeliversNothing) {
    SimulatedRadioTransport radio(std::make_unique<RadioEngine>());
    ASSERT_TRUE(radio.open(nullptr));
    radio.write("PROGRAM");
    // The acknowledgement to the handshake was queued but not yet delivered when the port closed.
    radio.close(); // the acknowledgement was still on its way
    EXPECT_FALSE(radio.isOpen());
    radio.write(bytes({0x02}));
    processFor(50);
    EXPECT_EQ(radio.bytesAvailable(), 0);
    // Writes on a closed port never reach the engine, so the engine has seen just one request.
    EXPECT_EQ(radio.engine().requests().size(), 1u); // only the handshake reached the radio

    // Reopening needs no new handshake: the engine kept its session across the close and answers
    // 02 with all eight bytes.
    ASSERT_TRUE(radio.open(nullptr));
    EXPECT_EQ(exchange(radio, bytes({0x02}), 8).size(), 8);
}

TEST_F(SimulatedRadioTransportTest, HangUpClosesTheLinkAndReportsIt) {
    auto engine = std::make_unique<RadioEngine>();
    FaultPlan faults;
    // With hangUpAt set to 2, the handshake is answered and the link drops at the second request,
    // the 02.
    faults.hangUpAt = 2;
    engine->setFaults(faults);
    SimulatedRadioTransport radio(std::move(engine));
    ASSERT_TRUE(radio.open(nullptr));
    QString reason;
    QObject::connect(&radio, &RadioTransport::linkLost, [&](const QString& r) { reason = r; });

    EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
    radio.write(bytes({0x02}));
    EXPECT_TRUE(radio.isOpen()); // the hang-up comes from the event loop, like any reply
    ASSERT_TRUE(processUntil([&] { return !reason.isEmpty(); }, kWaitMs));
    EXPECT_FALSE(radio.isOpen());
    EXPECT_EQ(radio.bytesAvailable(), 0);
}

TEST_F(SimulatedRadioTransportTest, PacedReplyTakesItsLineTime) {
    SimulatedRadioTransport radio(std::make_unique<RadioEngine>());
    radio.setPaced(true);
    ASSERT_TRUE(radio.open(nullptr));
    EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(exchange(radio, bytes({'R', 0x00, 0x00, 0x10}), 21).size(), 21);
    // lineTime(4 + 21) is the line time for the four request bytes plus the 21 reply bytes; a
    // paced transport must not finish sooner.
    EXPECT_GE(timer.nsecsElapsed(), std::chrono::nanoseconds(lineTime(4 + 21)).count());
}

// ---- The memory file ---------------------------------------------------------------------

class VirtualRadioFileTest : public SimulatedRadioTransportTest {
  protected:
    // The data folder is not created by these tests, so a save has to create it along with the
    // file.
    QString path() const { return dir_.filePath("data/virtual-radio.dat"); }
    QTemporaryDir dir_;
};

TEST_F(VirtualRadioFileTest, WrittenMemoryIsSavedWhenTheSessionEndsAndServedNextTime) {
    const QByteArray data("written by host!");
    {
        SimulatedRadioTransport radio(path());
        ASSERT_TRUE(radio.open(nullptr));
        EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
        EXPECT_EQ(exchange(radio, writeBlock(0x100, data), 1), bytes({0x06}));
        // Written memory is held only in the engine until the session ends.
        EXPECT_FALSE(QFile::exists(path()));
        radio.write(bytes({'E'}));
        EXPECT_TRUE(QFile::exists(path())); // before close, with the radio still in use
    }
    SimulatedRadioTransport radio(path());
    ASSERT_TRUE(radio.open(nullptr));
    EXPECT_EQ(exchange(radio, "PROGRAM", 1), bytes({0x06}));
    EXPECT_EQ(exchange(radio, bytes({'R', 0x01, 0x00, 0x10}), 21).mid(4, 16), data);
}

TEST_F(VirtualRadioFileTest, WriteCutShortIsSavedAtClose) {
    const QByteArray data("cut-short write!");
    {
        SimulatedRadioTransport radio(path());
        ASSERT_TRUE(radio.open(nullptr));
        exchange(radio, "PROGRAM", 1);
        EXPECT_EQ(exchange(radio, writeBlock(0x100, data), 1), bytes({0x06}));
        // Closing without End still saves what was written, so a session the host gave up on is
        // not lost.
        radio.close(); // no End: the host gave up
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const DataFileReadResult read = readDataFile(std::span(
        reinterpret_cast<const Byte*>(saved.constData()), static_cast<std::size_t>(saved.size())));
    ASSERT_TRUE(std::holds_alternative<DataFile>(read));
    // Blocks are indexed by address divided by 16: address 0x100 is block 0x10.
    const Block block = std::get<DataFile>(read).image.readBlock(0x10);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), 16), data);
}

TEST_F(VirtualRadioFileTest, ReadingOnlyLeavesNoFile) {
    {
        SimulatedRadioTransport radio(path());
        ASSERT_TRUE(radio.open(nullptr));
        exchange(radio, "PROGRAM", 1);
        // Block 0xD00 carries the model text at offset 4; reading it writes nothing, so no file
        // may appear.
        EXPECT_EQ(exchange(radio, bytes({'R', 0x0D, 0x00, 0x10}), 21).mid(4, 7),
                  QByteArray("OR VEL1"));
        radio.write(bytes({'E'}));
        radio.close();
    }
    EXPECT_FALSE(QFile::exists(path()));
}

// A newcomer's first read must not meet erased channels ("Frequency is out of range.").
TEST_F(VirtualRadioFileTest, WithoutItsFileTheVirtualRadioIsANewRadioOfTheProgramsBand) {
    MemoryImage program; // a UHF model, band index 2, edited since
    program.write(0xD06, '2');
    program.write(0xD07, 2);
    program.write(0x010, 0x12);
    // The expected memory is the program's image with a default image for the 400 to 470 band
    // built over it, the same band that virtualRadio is given.
    MemoryImage expected = program;
    buildDefaultImage(expected, {400, 470});

    const auto radio = SimulatedRadioTransport::virtualRadio(path(), program, {400, 470});
    ASSERT_TRUE(radio->open(nullptr));
    EXPECT_TRUE(radio->engine().memory() == expected);
    exchange(*radio, "PROGRAM", 1);
    for (const int row : {0x00, 0xD0}) { // the VFO, the model and band
        const Block block = expected.readBlock(row);
        // The row becomes a read address: row 0xD0 gives 'R', 0x0D, 0x00, and row 0x00 gives 'R',
        // 0x00, 0x00.
        EXPECT_EQ(exchange(*radio, bytes({'R', row >> 4, (row & 0x0F) << 4, 0x10}), 21).mid(4, 16),
                  QByteArray(reinterpret_cast<const char*>(block.data()), 16));
    }
    radio->write(bytes({'E'}));
    radio->close();
    EXPECT_FALSE(QFile::exists(path())); // nothing was written to it
}

TEST_F(VirtualRadioFileTest, UnreadableFileKeepsThePortClosedAndIsLeftAlone) {
    // The folder is made first so the junk file can be written where the transport looks.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    const QByteArray junk("this is not a data file");
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    {
        SimulatedRadioTransport radio(path());
        QString error;
        // Open fails and the error text names the path, letting a user find the bad file.
        EXPECT_FALSE(radio.open(&error));
        EXPECT_FALSE(radio.isOpen());
        EXPECT_TRUE(error.contains(path())) << error.toStdString();
        // A write and close on the unopened port must neither reach an engine nor save over the
        // file, which the check below confirms byte for byte.
        radio.write("PROGRAM");
        radio.close();
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

} // namespace
} // namespace orvel::radiosim
