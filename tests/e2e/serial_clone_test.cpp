// SPDX-License-Identifier: GPL-3.0-or-later
// The clone driver on QSerialPort against orvel-radiosim on a pseudo-terminal: the serial
// stack the window and orvel-cli use, with real timers, when the radio goes away. (A whole
// read and write over this stack: cli_radio_test.cpp.)

#include "clone_driver.h"
#include "event_loop.h"
#include "memory_files.h"
#include "radiosim_process.h"
#include "serial_transport.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

using testing_support::processFor;
using testing_support::processUntil;

class SerialCloneTest : public testing_support::MemoryFilesTest {
  protected:
    void SetUp() override { testing_support::application(); }
};

// The radio switched off mid-read: the port reports the loss once and closes, the retry cannot
// reopen the vanished device, and the exchange ends as a link failure.
//
// The port is opened through a link of the test's own, which is removed before the answer
// Retry: the device is then gone for good, whenever the simulator's process ends, and even if
// the system hands its number to a new pseudo-terminal at once (other tests may open some).
// A reply late on a busy machine may cost an attempt before the hang-up; that attempt is
// retried and changes nothing of what is checked.
TEST_F(SerialCloneTest, ARadioThatHangsUpEndsTheReadAsALinkFailure) {
    RadioSimProcess sim(
        {"--image", saveImage("radio.bin", patternedMemory(22)), "--hangup-at", "12"});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();
    const QString device = path(QStringLiteral("radio-port"));
    ASSERT_TRUE(QFile::link(sim.device(), device));

    SerialTransport transport(device);
    int lost = 0;
    QObject::connect(&transport, &RadioTransport::linkLost, [&] { ++lost; });
    CloneDriver driver(CloneDirection::Read, MemoryImage(), transport, preciseClock());
    std::vector<CloneDriver::LinkProblem> asked;
    driver.setRetryPolicy([&] {
        asked.push_back(driver.lastProblem());
        if (asked.back() == CloneDriver::LinkProblem::LinkLost) {
            EXPECT_TRUE(QFile::remove(device));
        }
        return RetryAnswer::Retry;
    });
    std::vector<CloneOutcome> finished;
    QObject::connect(&driver, &CloneDriver::finished,
                     [&](CloneOutcome outcome) { finished.push_back(outcome); });

    ASSERT_TRUE(driver.start()) << driver.linkError().toStdString();
    ASSERT_TRUE(processUntil([&] { return !finished.empty(); }, 120'000));

    EXPECT_EQ(finished, std::vector{CloneOutcome::LinkFailed});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), CloneDriver::LinkProblem::LinkLost);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), CloneDriver::LinkProblem::LinkLost), 1);
    EXPECT_TRUE(driver.linkFailed());
    EXPECT_NE(driver.linkError().indexOf(device), -1) << driver.linkError().toStdString();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(transport.isOpen());
    processFor(200);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(finished.size(), 1u);
}

} // namespace
} // namespace orvel::e2e
