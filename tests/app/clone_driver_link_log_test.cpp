// SPDX-License-Identifier: GPL-3.0-or-later
// What the clone driver writes into a link log, on a virtual clock so that every time in it
// is exact.

#include "clone_driver.h"
#include "event_loop.h"
#include "fake_radio_transport.h"
#include "link_log_file.h"
#include "test_files.h"
#include "virtual_clock.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

using radiosim::RadioEngine;
using testing_support::FakeRadioTransport;
using testing_support::VirtualClock;

// The identity row alone: a read of one row, short enough to be read line by line.
ExchangeProtocol modelRowRead() {
    ExchangeProtocol protocol;
    protocol.name = "model row read";
    // Row 208 is requested as address 0x0D00, shown in the log as "52 0D 00 10", which is where
    // the first test fills the sixteen bytes A0 to AF.
    protocol.rows = {208};
    return protocol;
}

class CloneDriverLinkLogTest : public ::testing::Test {
  protected:
    // Opens the log from its start, so each call empties it; the second test calls SetUp again
    // before each of its cases for that reason.
    void SetUp() override {
        testing_support::application();
        ASSERT_TRUE(dir_.isValid());
        auto opened = LinkLogFile::open(path(), WriteMode::FromTheStart);
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LinkLogFile>>(opened));
        // The fixture's transport writes every line into this log; other transports can share it
        // through linkLog().
        radio.recordTo(std::get<std::shared_ptr<LinkLogFile>>(opened));
    }

    QString path() const { return dir_.filePath(QStringLiteral("link.log")); }
    QByteArray logged() const { return test_files::fileContents(path()); }

    // Runs driver to its end, answering Retry retries times and then Cancel.
    CloneOutcome run(CloneDriver& driver, int retries) {
        // The count is this call's own parameter, counted down at each question: with retries 1,
        // the first question gets Retry and every later one gets Cancel.
        driver.setRetryPolicy(
            [&retries] { return retries-- > 0 ? RetryAnswer::Retry : RetryAnswer::Cancel; });
        bool ended = false;
        QObject::connect(&driver, &CloneDriver::finished, &driver, [&ended] { ended = true; });
        // When start refuses, no finished signal follows, so Running is returned at once instead
        // of waiting out the limit.
        if (!driver.start())
            return CloneOutcome::Running;
        // The limit is 60 s of virtual time, far beyond any exchange here.
        EXPECT_TRUE(clock_.runUntil([&ended] { return ended; }, 60'000));
        return driver.outcome();
    }

    QTemporaryDir dir_;
    VirtualClock clock_;
    FakeRadioTransport radio{clock_};
};

TEST_F(CloneDriverLinkLogTest, ADialogueWithARetryIsLoggedLineByLineWithItsTimes) {
    MemoryImage& memory = radio.engine.memory();
    for (int i = 0; i < kBlockSize; ++i)
        memory.write(0xD00 + i, static_cast<Byte>(0xA0 + i));
    radio.engine.setIdentity({'O', 'R', 'V', 'E', 'L', '0', '1', 0x00});
    radiosim::FaultPlan faults;
    // The fourth message is counted after "PROGRAM", 02 and the identity's 06, so only the first
    // row request is lost.
    faults.drop = 4; // the request for the row, once
    radio.engine.setFaults(faults);
    // The 21-byte reply arrives as 8, 8 and 5 bytes.
    radio.pieceSizes = {8}; // the row's reply comes in three pieces: still one line
    // Advancing the clock 5 s first shows that the log's times start at the exchange: the first
    // line reads +0.001, not +5.001.
    clock_.runFor(5'000);   // the log's times are from the exchange's start

    CloneDriver driver(modelRowRead(), MemoryImage(), radio, clock_);
    EXPECT_EQ(run(driver, 1), CloneOutcome::Completed);

    // Each request goes out 20 ms after the reply before it came (the pause before a reply is
    // read); the dropped request waits 500 ms, and Retry starts again at the handshake.
    EXPECT_EQ(logged().toStdString(),
              "# orvel link log: model row read on fake radio\n"
              "+0.001 > 50 52 4F 47 52 41 4D\n"
              "+0.001 < 06\n"
              "+0.021 > 02\n"
              "+0.021 < 4F 52 56 45 4C 30 31 00\n"
              "+0.041 > 06\n"
              "+0.041 < 06\n"
              "+0.061 > 52 0D 00 10\n"
              "+0.561 ! no reply from the radio\n"
              "+0.561 ? Check Connection. Retry or Cancel? → Retry\n"
              "+0.562 > 50 52 4F 47 52 41 4D\n"
              "+0.562 < 06\n"
              "+0.582 > 02\n"
              "+0.582 < 4F 52 56 45 4C 30 31 00\n"
              "+0.602 > 06\n"
              "+0.602 < 06\n"
              "+0.622 > 52 0D 00 10\n"
              "+0.622 < 57 0D 00 10 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF 78\n"
              "+0.642 > 06\n"
              "+0.642 < 06\n"
              "+0.662 > 45\n"
              "+0.682 = completed\n");
}

// The log's lines without their times.
std::vector<std::string> untimed(const QByteArray& log) {
    // Timed lines lose everything up to their first space, so "+0.561 ! no reply from the radio"
    // becomes "! no reply from the radio". The header line is kept whole, and the empty piece
    // after the final newline is dropped.
    std::vector<std::string> lines;
    for (const QByteArray& line : log.split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.startsWith('+') ? line.mid(line.indexOf(' ') + 1).toStdString()
                                                 : line.toStdString());
    return lines;
}

struct EndingCase {
    const char* name;
    std::function<void(FakeRadioTransport&)> arrange;
    CloneDirection direction;
    // These are compared only with the log's tail, so earlier lines of the exchange may vary.
    std::vector<std::string> lastLines;
};

TEST_F(CloneDriverLinkLogTest, EveryWayAnExchangeEndsIsLoggedWithWhatLedToIt) {
    // Each answer is appended to this prefix, as in the log's "? … → Retry" line.
    const std::string question = "? Check Connection. Retry or Cancel? → ";
    const EndingCase cases[] = {
        {"the port cannot be opened",
         [](FakeRadioTransport& radio) { radio.refuseOpen = true; },
         CloneDirection::Read,
         {"# orvel link log: read on fake radio",
          "! the port cannot be opened: There is no serial port /dev/ttyFAKE.", "= link failed"}},
        {"a radio of another model",
         [](FakeRadioTransport& radio) {
             // An identity of another model is refused only on a write, so the direction below is
             // Write.
             radio.engine.setIdentity({'X', 0, 0, 0, 0, 0, 0, 0});
         },
         CloneDirection::Write,
         {"< 58 00 00 00 00 00 00 00", "! Model type is wrong!", "= refused"}},
        {"silence, then Cancel",
         [](FakeRadioTransport& radio) {
             radiosim::FaultPlan faults;
             // From the second message on, the radio stays silent. The retry's "PROGRAM" therefore
             // goes unanswered as well, and Cancel follows.
             faults.silentFrom = 2;
             radio.engine.setFaults(faults);
         },
         CloneDirection::Read,
         {"> 02", "! no reply from the radio", question + "Retry", "> 50 52 4F 47 52 41 4D",
          "! no reply from the radio", question + "Cancel", "= cancelled"}},
        {"the device goes away",
         [](FakeRadioTransport& radio) {
             // The connected slot makes the port refuse to reopen once the link is lost, so the
             // retry ends as a link failure.
             radio.loseLinkAtWrite = 2;
             QObject::connect(&radio, &RadioTransport::linkLost, &radio,
                              [&radio] { radio.refuseOpen = true; });
         },
         CloneDirection::Read,
         {"> 02", "! the link to the radio was lost (the device was removed)",
          "! the link to the radio was lost (the device was removed)", question + "Retry",
          "! the port cannot be opened: There is no serial port /dev/ttyFAKE.", "= link failed"}},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // the log emptied
        // Each case gets a fresh transport, so no arrangement carries over into the next case. It
        // still records into the fixture's log, which SetUp has just emptied.
        FakeRadioTransport radio(clock_);
        radio.recordTo(this->radio.linkLog());
        c.arrange(radio);
        CloneDriver driver(c.direction, RadioEngine::defaultMemory(), radio, clock_);
        // The outcome is not checked here; only the log's last lines are.
        run(driver, 1);
        const std::vector<std::string> lines = untimed(logged());
        // This check keeps the tail slice below within the vector.
        ASSERT_GE(lines.size(), c.lastLines.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.lastLines.size(), lines.end()),
                  c.lastLines);
    }
}

} // namespace
} // namespace orvel
