// SPDX-License-Identifier: GPL-3.0-or-later
// The serial transport on a pseudo-terminal: the test holds the master side, the transport
// opens the slave as it would a radio's port.

#include "event_loop.h"
#include "pseudo_terminal.h"
#include "serial_transport.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvel {
namespace {

using testing_support::processFor;
using testing_support::processUntil;
using testing_support::PseudoTerminal;

constexpr int kWaitMs = 3000;

QByteArray everyByteValue() {
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

class SerialTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::application();
        ASSERT_TRUE(pty.ok()) << "no pseudo-terminal: " << std::strerror(errno);
    }
    PseudoTerminal pty;
};

// A pseudo-terminal refuses the modem-control lines; the port opens all the same, and no byte
// is translated, echoed or taken for flow control (CR, LF, XON, XOFF, NUL, 0xFF...).
TEST_F(SerialTransportTest, OpensAPseudoTerminalAndCarriesEveryByteValueUnchanged) {
    SerialTransport transport(pty.slavePath());
    QString error;
    ASSERT_TRUE(transport.open(&error)) << error.toStdString();
    EXPECT_TRUE(transport.isOpen());
    int lost = 0;
    QObject::connect(&transport, &RadioTransport::linkLost, [&] { ++lost; });

    transport.write(everyByteValue());
    EXPECT_EQ(pty.receive(256, kWaitMs), everyByteValue());

    int readyReads = 0;
    QObject::connect(&transport, &RadioTransport::readyRead, [&] { ++readyReads; });
    pty.send(everyByteValue());
    ASSERT_TRUE(processUntil([&] { return transport.bytesAvailable() >= 256; }, kWaitMs));
    EXPECT_GT(readyReads, 0);
    EXPECT_EQ(transport.read(100), everyByteValue().left(100));
    EXPECT_EQ(transport.read(1000), everyByteValue().mid(100));
    // Nothing came back to the far end: no echo of what it sent.
    EXPECT_TRUE(pty.receive(1, 100).isEmpty());
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(transport.isOpen());
}

// The driver's timeout may run before the port's receive event when the program was held up;
// a poll then takes what the system holds, without the event loop and without waiting.
TEST_F(SerialTransportTest, PollTakesWhatTheSystemHoldsWithoutTheEventLoop) {
    SerialTransport transport(pty.slavePath());
    ASSERT_TRUE(transport.open(nullptr));
    int readyReads = 0;
    QObject::connect(&transport, &RadioTransport::readyRead, [&] { ++readyReads; });
    int lost = 0;
    QObject::connect(&transport, &RadioTransport::linkLost, [&] { ++lost; });

    transport.pollIncoming(); // nothing there: no error that closes the port
    EXPECT_TRUE(transport.isOpen());
    pty.send(QByteArrayLiteral("\x06"));
    QElapsedTimer clock; // only a bound: the pseudo-terminal hands the byte on by itself
    clock.start();
    while (transport.bytesAvailable() == 0 && clock.elapsed() < kWaitMs)
        transport.pollIncoming();

    EXPECT_EQ(transport.read(10), QByteArrayLiteral("\x06"));
    EXPECT_EQ(readyReads, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(transport.isOpen());
}

TEST_F(SerialTransportTest, FarEndGoingAwayClosesThePortAndIsReportedOnce) {
    SerialTransport transport(pty.slavePath());
    ASSERT_TRUE(transport.open(nullptr));
    std::vector<QString> reasons;
    QObject::connect(&transport, &RadioTransport::linkLost,
                     [&](const QString& reason) { reasons.push_back(reason); });

    pty.closeMaster();
    ASSERT_TRUE(processUntil([&] { return !reasons.empty(); }, kWaitMs));
    processFor(300);

    EXPECT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons.front().indexOf(pty.slavePath()), -1) << reasons.front().toStdString();
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_TRUE(transport.read(10).isEmpty());
}

TEST_F(SerialTransportTest, FlushDiscardsWhatWaitsToBeRead) {
    SerialTransport transport(pty.slavePath());
    ASSERT_TRUE(transport.open(nullptr));
    pty.send("noise");
    ASSERT_TRUE(processUntil([&] { return transport.bytesAvailable() == 5; }, kWaitMs));

    transport.flush();
    EXPECT_EQ(transport.bytesAvailable(), 0);
    pty.send("\x06");
    ASSERT_TRUE(processUntil([&] { return transport.bytesAvailable() == 1; }, kWaitMs));
    EXPECT_EQ(transport.read(5), QByteArray("\x06"));
}

// The End of an exchange is written and the port closed at once: it must still go out.
TEST_F(SerialTransportTest, CloseSendsWhatIsStillQueued) {
    SerialTransport transport(pty.slavePath());
    ASSERT_TRUE(transport.open(nullptr));
    transport.write("E");
    transport.close();
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(pty.receive(1, kWaitMs), QByteArray("E"));
}

TEST_F(SerialTransportTest, ClosedPortCanBeOpenedAgain) {
    SerialTransport transport(pty.slavePath());
    ASSERT_TRUE(transport.open(nullptr));
    transport.close();
    ASSERT_TRUE(transport.open(nullptr));
    transport.write("PROGRAM");
    EXPECT_EQ(pty.receive(7, kWaitMs), QByteArray("PROGRAM"));
}

TEST_F(SerialTransportTest, OpenFailureGivesTheReasonNamingTheDevice) {
    SerialTransport transport(QStringLiteral("/dev/orvel-no-such-port"));
    QString error;
    EXPECT_FALSE(transport.open(&error));
    EXPECT_FALSE(transport.isOpen());
    EXPECT_NE(error.indexOf(u"/dev/orvel-no-such-port"), -1) << error.toStdString();
}

} // namespace
} // namespace orvel
