// SPDX-License-Identifier: GPL-3.0-or-later
// The clone driver on a virtual clock against a radio that answers like the real one, over a
// line that splits replies, joins a stray byte to one, or goes away in the middle.

#include "clone_driver.h"
#include "event_loop.h"
#include "fake_radio_transport.h"
#include "patterned_memory.h"
#include "virtual_clock.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvel {
namespace {

using radiosim::RadioEngine;
using testing_support::FakeRadioTransport;
using testing_support::VirtualClock;

// In virtual time: a whole read takes about 11 s, a fault ends within one 500 ms timeout.
constexpr int kFullReadMs = 30'000;
constexpr int kFaultMs = 5'000;

// Of the simulated radio's model, so that a write is not refused.
MemoryImage patternedMemory(int seed) {
    return testing_support::patternedMemory(seed, RadioEngine::defaultMemory());
}

std::string hexAddress(int row) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", row * kBlockSize);
    return text;
}

std::vector<std::string> readDialogue() {
    std::vector<std::string> lines{"PROGRAM", "IDENT", "ACK"};
    for (int row = 0; row < kBlockCount; ++row) {
        lines.push_back("R " + hexAddress(row));
        lines.push_back("ACK");
    }
    lines.push_back("E");
    return lines;
}

bool writtenRow(int row) {
    return row <= 128 || (row >= 145 && row <= 253);
}

std::vector<std::string> writeDialogue() {
    std::vector<std::string> lines{"PROGRAM", "IDENT", "ACK"};
    for (int row = 0; row < kBlockCount; ++row)
        if (writtenRow(row))
            lines.push_back("W " + hexAddress(row));
    lines.push_back("E");
    return lines;
}

// The radio's request log without the message numbers: "R 0810".
std::vector<std::string> requestsSeen(const RadioEngine& engine) {
    std::vector<std::string> lines;
    for (const radiosim::LoggedRequest& request : engine.requests()) {
        const std::string text = request.text();
        lines.push_back(text.substr(text.find(' ') + 1));
    }
    return lines;
}

// What the driver told the world.
struct Recorder {
    std::vector<std::pair<int, int>> progress;
    std::vector<CloneOutcome> finished;

    Recorder(CloneDriver& driver, VirtualClock& clock) : clock_(clock) {
        QObject::connect(&driver, &CloneDriver::progress, &driver,
                         [this](int value, int maximum) { progress.emplace_back(value, maximum); });
        QObject::connect(&driver, &CloneDriver::finished, &driver,
                         [this](CloneOutcome outcome) { finished.push_back(outcome); });
    }

    bool waitForEnd(int ms) {
        return clock_.runUntil([this] { return !finished.empty(); }, ms);
    }

  private:
    VirtualClock& clock_;
};

class CloneDriverTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::application(); }

    // Answers every retry question with Cancel, counting them in questions_.
    void answerCancelCounting(CloneDriver& driver) {
        driver.setRetryPolicy([this] {
            ++questions_;
            return RetryAnswer::Cancel;
        });
    }
    // Ends the exchange once its progress reaches value.
    static void cancelAtProgress(CloneDriver& driver, int value) {
        QObject::connect(&driver, &CloneDriver::progress, &driver, [&driver, value](int at, int) {
            if (at == value)
                driver.cancel();
        });
    }

    VirtualClock clock_;
    FakeRadioTransport radio{clock_};
    int questions_ = 0;
};

TEST_F(CloneDriverTest, ReadsTheWholeMemoryFromRepliesInPiecesOfAnySize) {
    radio.engine.memory() = patternedMemory(3);
    radio.pieceSizes = {1, 2, 5, 13, 30, 3};
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    answerCancelCounting(driver);

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFullReadMs));

    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Completed});
    EXPECT_EQ(driver.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(questions_, 0);
    EXPECT_TRUE(driver.result() == radio.engine.memory());
    EXPECT_EQ(recorder.progress.back(), std::make_pair(256, 256));
    EXPECT_EQ(requestsSeen(radio.engine), readDialogue());
    EXPECT_FALSE(radio.isOpen());
    // Every reply waits out its 20 ms before it is read (515 replies).
    EXPECT_GE(clock_.now(), 515 * RadioExchange::kReplyDelayMs);
    // Nothing arrives after the end.
    clock_.runFor(1'000);
    EXPECT_EQ(recorder.finished.size(), 1u);
}

TEST_F(CloneDriverTest, WritesEveryRowExceptTheTuningRowsAndTheLastTwo) {
    const MemoryImage before = radio.engine.memory();
    const MemoryImage image = patternedMemory(11);
    CloneDriver driver(CloneDirection::Write, image, radio, clock_);
    Recorder recorder(driver, clock_);

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFullReadMs));

    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Completed});
    EXPECT_EQ(requestsSeen(radio.engine), writeDialogue());
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(radio.engine.memory().readBlock(row),
                  (writtenRow(row) ? image : before).readBlock(row))
            << "row " << row;
    EXPECT_EQ(recorder.progress.back(), std::make_pair(238, 238));
    EXPECT_FALSE(radio.isOpen());
}

// A write checked by a read-back on the same transport while the write's driver still lives
// (the window keeps its progress window until it has shown the result).
TEST_F(CloneDriverTest, AnEndedDriverLeavesTheRepliesOfTheNextExchangeAlone) {
    const MemoryImage image = patternedMemory(12);
    CloneDriver write(CloneDirection::Write, image, radio, clock_);
    Recorder written(write, clock_);
    ASSERT_TRUE(write.start());
    ASSERT_TRUE(written.waitForEnd(kFullReadMs));

    CloneDriver readBack(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder read(readBack, clock_);
    answerCancelCounting(readBack);
    ASSERT_TRUE(readBack.start());
    ASSERT_TRUE(read.waitForEnd(kFullReadMs));

    EXPECT_EQ(read.finished, std::vector{CloneOutcome::Completed});
    EXPECT_EQ(questions_, 0);
    EXPECT_TRUE(readBack.result() == radio.engine.memory());
}

struct StrayCase {
    const char* name;
    bool joined; // in the same read as the acknowledgement, or on its own before it
};

void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

class StrayByteTest : public CloneDriverTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayByteTest, AStrayByteBeforeTheHandshakeAckIsPassedOver) {
    radio.engine.memory() = patternedMemory(5);
    radiosim::FaultPlan faults;
    faults.strayBeforeHandshakeAck = !GetParam().joined;
    radio.engine.setFaults(faults);
    radio.strayJoinedToHandshakeAck = GetParam().joined;
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    answerCancelCounting(driver);
    cancelAtProgress(driver, 3);

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Cancelled});
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(driver.result().readBlock(row), radio.engine.memory().readBlock(row));
    // Cancelled right after row 2 came in: no further request (no End), and the port is let go.
    EXPECT_EQ(requestsSeen(radio.engine).back(), "R 0020");
    EXPECT_FALSE(radio.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Lines, StrayByteTest,
                         ::testing::Values(StrayCase{"joined", true}, StrayCase{"apart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneDriverTest, LinkLostMidWriteAsksAndRetryReopensThePortAndCompletes) {
    const MemoryImage before = radio.engine.memory();
    radio.loseLinkAtWrite = 30;
    const MemoryImage image = patternedMemory(17);
    CloneDriver driver(CloneDirection::Write, image, radio, clock_);
    Recorder recorder(driver, clock_);
    std::vector<CloneDriver::LinkProblem> asked;
    driver.setRetryPolicy([&] {
        asked.push_back(driver.lastProblem());
        return RetryAnswer::Retry;
    });

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFullReadMs));

    EXPECT_EQ(asked, std::vector{CloneDriver::LinkProblem::LinkLost});
    EXPECT_NE(driver.lastProblemText().indexOf(u"the device was removed"), -1);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Completed});
    EXPECT_FALSE(driver.linkFailed());
    EXPECT_EQ(radio.opens, 2);
    EXPECT_EQ(driver.attempts(), 2);
    // The second attempt is a whole write dialogue of its own.
    const std::vector<std::string> seen = requestsSeen(radio.engine);
    const std::vector<std::string> dialogue = writeDialogue();
    ASSERT_GE(seen.size(), dialogue.size());
    EXPECT_TRUE(std::equal(dialogue.begin(), dialogue.end(), seen.end() - dialogue.size()));
    for (int row = 0; row < kBlockCount; ++row)
        EXPECT_EQ(radio.engine.memory().readBlock(row),
                  (writtenRow(row) ? image : before).readBlock(row))
            << "row " << row;
}

TEST_F(CloneDriverTest, RetryThatCannotReopenThePortEndsAsALinkFailure) {
    radio.loseLinkAtWrite = 10;
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    int questions = 0;
    driver.setRetryPolicy([&] {
        ++questions;
        radio.refuseOpen = true; // the cable is still out
        return RetryAnswer::Retry;
    });

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::LinkFailed});
    EXPECT_EQ(driver.outcome(), CloneOutcome::LinkFailed);
    EXPECT_FALSE(driver.isRunning());
    EXPECT_TRUE(driver.linkFailed());
    EXPECT_EQ(driver.linkError(), radio.openError);
    EXPECT_EQ(driver.lastProblem(), CloneDriver::LinkProblem::CannotOpen);
    EXPECT_FALSE(radio.isOpen());
    clock_.runFor(1'000); // no timer left behind to ask again
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(recorder.finished.size(), 1u);
}

struct ProblemCase {
    const char* name;
    std::optional<int> radiosim::FaultPlan::*fault;
    int message; // the message the fault strikes, from 1
    CloneDriver::LinkProblem expected;
    int minMs; // when the question comes, in virtual time: after the 500 ms of silence
    int maxMs;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class RetryQuestionTest : public CloneDriverTest,
                          public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(RetryQuestionTest, NamesWhatWentWrongAndCancelEndsWithoutTheEnd) {
    const ProblemCase& c = GetParam();
    radiosim::FaultPlan faults;
    faults.*c.fault = c.message;
    radio.engine.setFaults(faults);
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    std::vector<CloneDriver::LinkProblem> asked;
    std::int64_t askedAtMs = -1;
    driver.setRetryPolicy([&] {
        asked.push_back(driver.lastProblem());
        askedAtMs = clock_.now();
        return RetryAnswer::Cancel;
    });

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(asked, std::vector{c.expected});
    EXPECT_GE(askedAtMs, c.minMs);
    EXPECT_LE(askedAtMs, c.maxMs);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Cancelled});
    EXPECT_FALSE(driver.linkFailed());
    EXPECT_FALSE(driver.lastProblemText().isEmpty());
    EXPECT_FALSE(radio.isOpen());
    const std::vector<std::string> seen = requestsSeen(radio.engine);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "E"), 0);
}

using Problem = CloneDriver::LinkProblem;
using Plan = radiosim::FaultPlan;
// Message 1 is "PROGRAM", 2 the identity request, 3 its acknowledgement, 4 the first block.
INSTANTIATE_TEST_SUITE_P(
    Faults, RetryQuestionTest,
    ::testing::Values(
        ProblemCase{"silent", &Plan::silentFrom, 1, Problem::NoReply, 490, 1500},
        ProblemCase{"identityDropped", &Plan::drop, 2, Problem::NoReply, 490, 1500},
        ProblemCase{"blockShort", &Plan::shortReply, 4, Problem::IncompleteReply, 490, 1500},
        ProblemCase{"ackCorrupted", &Plan::corrupt, 3, Problem::WrongReply, 0, 400},
        // Before the handshake is acknowledged a wrong byte is passed over, and the wait
        // goes on until the timeout.
        ProblemCase{"handshakeAckCorrupted", &Plan::corrupt, 1, Problem::WrongReply, 490, 1500}),
    [](const auto& info) { return std::string(info.param.name); });

// The process was held up (a busy machine, a suspend): each reply reached the port in time,
// but the timeout runs before the receive event.
TEST_F(CloneDriverTest, AReplyWaitingWhenTheTimeoutRunsIsTakenNotCalledSilence) {
    radio.engine.memory() = patternedMemory(7);
    radio.holdReplies = true;
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    answerCancelCounting(driver);
    cancelAtProgress(driver, 2);

    ASSERT_TRUE(driver.start());
    // Handshake, identity, its acknowledgement, then two blocks and their acknowledgements.
    for (int reply = 0; reply < 6 && recorder.finished.empty(); ++reply) {
        ASSERT_TRUE(clock_.runUntil([&] { return radio.heldBytes() > 0; }, kFaultMs)) << reply;
        // The reply is there before its timeout; the timeout runs first all the same.
        ASSERT_TRUE(clock_.runOut(QStringLiteral("tmrOvertime")));
        ASSERT_TRUE(clock_.runUntil([&] { return radio.heldBytes() == 0; }, kFaultMs));
    }
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Cancelled}); // by the test, at 2
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(driver.result().readBlock(row), radio.engine.memory().readBlock(row));
    EXPECT_EQ(requestsSeen(radio.engine),
              (std::vector<std::string>{"PROGRAM", "IDENT", "ACK", "R 0000", "ACK", "R 0010"}));
}

TEST_F(CloneDriverTest, ALineThatCarriesOnlyNoiseMeetsTheNoProgressLimit) {
    radiosim::FaultPlan faults;
    faults.silentFrom = 1;
    radio.engine.setFaults(faults);
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);
    std::vector<CloneDriver::LinkProblem> asked;
    std::int64_t firstAskedAt = -1;
    driver.setRetryPolicy([&] {
        asked.push_back(driver.lastProblem());
        if (asked.size() == 1)
            firstAskedAt = clock_.now();
        return asked.size() == 1 ? RetryAnswer::Retry : RetryAnswer::Cancel;
    });

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(clock_.runUntil([&] { return radio.writes == 1; }, kFaultMs)); // "PROGRAM"
    // A stray byte every 400 ms before the handshake's acknowledgement starts the 500 ms wait
    // afresh each time: only the no-progress limit ends it, 10 s after "PROGRAM".
    const std::int64_t programAt = clock_.now();
    for (int noise = 1; asked.empty(); ++noise) {
        ASSERT_TRUE(clock_.isActive(QStringLiteral("tmrOvertime")));
        ASSERT_TRUE(clock_.runUntil(
            [&] { return !asked.empty() || clock_.now() >= programAt + 400 * noise; }));
        if (asked.empty())
            radio.sendNoise(QByteArray(1, '\x55'));
    }
    EXPECT_EQ(asked, std::vector{CloneDriver::LinkProblem::NoProgress});
    EXPECT_EQ(firstAskedAt - programAt, CloneDriver::kNoProgressLimitMs);
    EXPECT_NE(driver.lastProblemText().indexOf(u"10 seconds"), -1);

    // Retry starts the dialogue again, and with it the limit.
    ASSERT_TRUE(clock_.runUntil([&] { return radio.writes == 2; }, kFaultMs));
    ASSERT_TRUE(clock_.runOut(QStringLiteral("tmrNoProgress")));
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Cancelled});
    EXPECT_EQ(requestsSeen(radio.engine),
              (std::vector<std::string>{"PROGRAM silent", "PROGRAM silent"}));
    EXPECT_FALSE(radio.isOpen());
}

TEST_F(CloneDriverTest, ModelMismatchIsReportedAndNothingIsWritten) {
    radio.engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0});
    CloneDriver driver(CloneDirection::Write, patternedMemory(1), radio, clock_); // variant '1'
    Recorder recorder(driver, clock_);
    int mismatches = 0;
    int questions = 0;
    QObject::connect(&driver, &CloneDriver::modelMismatched, [&] { ++mismatches; });
    driver.setRetryPolicy([&] {
        ++questions;
        return RetryAnswer::Retry;
    });

    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(recorder.waitForEnd(kFaultMs));

    EXPECT_EQ(mismatches, 1);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(recorder.finished, std::vector{CloneOutcome::Refused});
    EXPECT_EQ(requestsSeen(radio.engine), (std::vector<std::string>{"PROGRAM", "IDENT"}));
    EXPECT_TRUE(radio.engine.memory() == RadioEngine::defaultMemory());
    EXPECT_FALSE(radio.isOpen());
}

TEST_F(CloneDriverTest, StartFailsWithTheReasonWhenThePortCannotBeOpened) {
    radio.refuseOpen = true;
    CloneDriver driver(CloneDirection::Read, MemoryImage(), radio, clock_);
    Recorder recorder(driver, clock_);

    EXPECT_FALSE(driver.start());
    EXPECT_EQ(driver.linkError(), radio.openError);
    EXPECT_FALSE(driver.isRunning());
    clock_.runFor(1'000);
    EXPECT_TRUE(recorder.finished.empty());
    EXPECT_EQ(radio.writes, 0);
}

} // namespace
} // namespace orvel
