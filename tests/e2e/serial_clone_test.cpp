// The clone driver on QSerialPort against orvel-radiosim on a pseudo-terminal: the serial
// stack the window and orvel-cli use, with real timers, when the radio goes away. (A whole
// read and write over this stack: cli_radio_test.cpp.)

#include "clone_driver.h"
#include "event_loop.h"
#include "radiosim_process.h"
#include "serial_transport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel::e2e {
namespace {

using testing_support::processFor;
using testing_support::processUntil;

class SerialCloneTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::application(); }

    QString saveImage(const MemoryImage& image) {
        const QString file = dir_.filePath(QStringLiteral("radio.bin"));
        EXPECT_TRUE(writeFile(file, toQByteArray(image.exportBytes())));
        return file;
    }

    QTemporaryDir dir_;
};

// The radio switched off mid-read: the port reports the loss once and closes, the retry cannot
// reopen the vanished device, and the exchange ends as a link failure. The answer Retry is
// given only once the simulator has gone, so that its device has gone too.
TEST_F(SerialCloneTest, ARadioThatHangsUpEndsTheReadAsALinkFailure) {
    RadioSimProcess sim({"--image", saveImage(patternedMemory(22)), "--hangup-at", "12"});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.errors().toStdString();

    SerialTransport transport(sim.device());
    int lost = 0;
    QObject::connect(&transport, &RadioTransport::linkLost, [&] { ++lost; });
    CloneDriver driver(CloneDirection::Read, MemoryImage(), transport, preciseClock());
    std::vector<CloneDriver::LinkProblem> asked;
    bool simulatorGone = false;
    driver.setRetryPolicy([&] {
        asked.push_back(driver.lastProblem());
        simulatorGone = sim.waitForExit(30'000);
        return RetryAnswer::Retry;
    });
    std::vector<CloneOutcome> finished;
    QObject::connect(&driver, &CloneDriver::finished,
                     [&](CloneOutcome outcome) { finished.push_back(outcome); });

    ASSERT_TRUE(driver.start()) << driver.linkError().toStdString();
    ASSERT_TRUE(processUntil([&] { return !finished.empty(); }, 60'000));

    EXPECT_TRUE(simulatorGone);
    EXPECT_EQ(finished, std::vector{CloneOutcome::LinkFailed});
    EXPECT_EQ(asked, std::vector{CloneDriver::LinkProblem::LinkLost});
    EXPECT_TRUE(driver.linkFailed());
    EXPECT_NE(driver.linkError().indexOf(sim.device()), -1) << driver.linkError().toStdString();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(transport.isOpen());
    processFor(200);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(asked.size(), 1u);
}

} // namespace
} // namespace orvel::e2e
