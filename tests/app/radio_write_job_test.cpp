// SPDX-License-Identifier: GPL-3.0-or-later
// Writing radios one job per port, several at once on one virtual clock: each radio's ending,
// the signals a window follows, and that one port's trouble neither stops nor slows another.

#include "event_loop.h"
#include "fake_radio_transport.h"
#include "patterned_memory.h"
#include "radio_write_job.h"
#include "virtual_clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvel {
namespace {

using radiosim::FaultPlan;
using radiosim::RadioEngine;
using testing_support::FakeRadioTransport;
using testing_support::VirtualClock;
using Kind = ExchangeEnding::Kind;
using Stage = RadioWriteJob::Stage;

// Builds an image from a seed over the engine's default memory; ports start from seed 40 and the
// jobs write seed 41 or 42, so the radio's starting memory and the image written come from
// different seeds.
MemoryImage patternedMemory(int seed) {
    return testing_support::patternedMemory(seed, RadioEngine::defaultMemory());
}

// A port: its radio, the job writing it, and what the job told.
struct Port {
    // Shared because the job's factory hands out this same transport on every opening; the factory
    // reads the member when it is called, so assigning a new radio makes the next start use it.
    std::shared_ptr<FakeRadioTransport> radio;
    // The factory captures this, so a Port must stay where it was built: copying or moving it
    // would leave the job counting into, and returning the radio of, the old object.
    RadioWriteJob job;
    std::vector<Stage> stages;
    // Progress is recorded only when value reaches maximum, so each pass adds one entry named by
    // its maximum rather than one per step.
    std::vector<std::string> events; // "written", "progress 256", "finished"
    // Stays -1 until the finished signal fires, then holds the virtual clock's time at that
    // moment.
    std::int64_t finishedAt = -1;
    int opened = 0;

    Port(VirtualClock& clock, bool verify)
        : radio(std::make_shared<FakeRadioTransport>(clock)),
          job([this] { return ++opened, radio; }, clock) {
        radio->engine.memory() = patternedMemory(40);
        job.setVerify(verify);
        // Each connection uses the job as context, so the handlers go away with the job and never
        // outlive the Port they write into.
        QObject::connect(&job, &RadioWriteJob::stageChanged, &job,
                         [this](Stage stage) { stages.push_back(stage); });
        QObject::connect(&job, &RadioWriteJob::written, &job,
                         [this] { events.push_back("written"); });
        QObject::connect(&job, &RadioWriteJob::progress, &job, [this](int value, int maximum) {
            if (value == maximum)
                events.push_back("progress " + std::to_string(maximum));
        });
        // The clock is captured by reference; the fixture owns it, so it outlives every Port a
        // test builds.
        QObject::connect(&job, &RadioWriteJob::finished, &job, [this, &clock] {
            events.push_back("finished");
            finishedAt = clock.now();
        });
    }
};

class RadioWriteJobTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::application(); }

    // Advances the virtual clock until none of the given jobs is running; tests assert on its
    // result, so a job that never stops fails the test instead of hanging it.
    bool runUntilFinished(const std::vector<Port*>& ports) {
        return clock_.runUntil([&] {
            for (const Port* port : ports)
                if (port->job.isRunning())
                    return false;
            return true;
        });
    }

    VirtualClock clock_;
    const MemoryImage image_ = patternedMemory(41);
};

TEST_F(RadioWriteJobTest, AFaithfulRadioIsWrittenThenReadBackAndVerified) {
    Port port(clock_, true);
    // A second start while the first radio is still being written is refused, and the first job
    // carries on with image_.
    ASSERT_TRUE(port.job.start(image_));
    EXPECT_FALSE(port.job.start(patternedMemory(1))); // one radio at a time
    ASSERT_TRUE(runUntilFinished({&port}));

    const RadioWriteResult& result = port.job.result();
    EXPECT_TRUE(result.written());
    EXPECT_TRUE(result.verified());
    // The identity holds 8 bytes; the loop checks only the first 7 against the model name stored
    // in the image written.
    ASSERT_EQ(result.identity.size(), 8u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(result.identity[i], image_.read(ident::kModelName + i));
    EXPECT_EQ(port.stages,
              (std::vector<Stage>{Stage::Writing, Stage::ReadingBack, Stage::Finished}));
    // The backup's moment comes after the write and before the read-back.
    EXPECT_EQ(port.events,
              (std::vector<std::string>{"progress 238", "written", "progress 256", "finished"}));
    // Block 5 of the radio must now equal the image, even though the radio started from a
    // different seed.
    EXPECT_TRUE(port.radio->engine.memory().readBlock(5) == image_.readBlock(5));
    EXPECT_EQ(port.opened, 2); // the write and the read-back each open the port
}

// Four radios at once: each gets its own ending, the trouble of two of them costs the others
// nothing, and all four together take no longer than the slowest alone.
TEST_F(RadioWriteJobTest, FourPortsRunAtOnceEachToItsOwnEnding) {
    // Runs one radio alone first; since nothing ran on the clock before, the time then is the
    // duration of one full write and verify.
    Port alone(clock_, true);
    ASSERT_TRUE(alone.job.start(image_));
    ASSERT_TRUE(runUntilFinished({&alone}));
    const std::int64_t oneRadioMs = clock_.now();

    Port faithful1(clock_, true), faithful2(clock_, true), misstoring(clock_, true),
        otherModel(clock_, true);
    FaultPlan faults;
    // The radio misstores a row, so the write completes but the read-back finds differences.
    faults.misstoredRow = 5;
    misstoring.radio->engine.setFaults(faults);
    // This identity differs from the model name in the image, so the job ends as WrongModel
    // without changing the radio's memory, which is snapshotted on the next line.
    otherModel.radio->engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0});
    const MemoryImage otherModelBefore = otherModel.radio->engine.memory();
    const std::int64_t start = clock_.now();
    for (Port* port : {&faithful1, &faithful2, &misstoring, &otherModel})
        ASSERT_TRUE(port->job.start(image_));
    ASSERT_TRUE(runUntilFinished({&faithful1, &faithful2, &misstoring, &otherModel}));

    for (Port* port : {&faithful1, &faithful2}) {
        EXPECT_TRUE(port->job.result().verified());
        // Equality is exact because the virtual clock makes timing deterministic: any wait caused
        // by another port would show up as extra milliseconds.
        EXPECT_EQ(port->finishedAt - start, oneRadioMs) << "slowed down by the other ports";
    }
    EXPECT_TRUE(misstoring.job.result().written());
    EXPECT_FALSE(misstoring.job.result().verified());
    EXPECT_FALSE(misstoring.job.result().differences.empty());
    EXPECT_EQ(otherModel.job.result().write.kind, Kind::WrongModel);
    EXPECT_FALSE(otherModel.job.result().readBack);
    // A wrong model reports neither progress nor written, only finished.
    EXPECT_EQ(otherModel.events, std::vector<std::string>{"finished"});
    EXPECT_TRUE(otherModel.radio->engine.memory() == otherModelBefore);
}

// One parametrized ending: retriesAllowed is how many times the policy answers Retry before it
// answers Cancel, and attempts is the count the result must report.
struct Ending {
    const char* name;
    FaultPlan faults;
    bool refuseOpen;
    int retriesAllowed;
    Kind kind;
    std::string problem;
    int attempts;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.name;
}

class RadioWriteJobEndingTest : public RadioWriteJobTest,
                                public ::testing::WithParamInterface<Ending> {};

// The retry policy is asked with the driver at hand; what it answers decides the ending.
TEST_P(RadioWriteJobEndingTest, EndsAsTheLinkAndTheRetryPolicySay) {
    const Ending& c = GetParam();
    Port port(clock_, true);
    port.radio->engine.setFaults(c.faults);
    port.radio->refuseOpen = c.refuseOpen;
    int questions = 0;
    // The policy checks that when it is asked for the nth time the driver reports n attempts. With
    // retriesAllowed 2 it answers Retry at questions 1 and 2 and Cancel at 3, giving 3 attempts;
    // with 0 it cancels at question 1, giving 1.
    port.job.setRetryPolicy([&](const CloneDriver& driver) {
        ++questions;
        EXPECT_EQ(driver.attempts(), questions);
        return questions <= c.retriesAllowed ? RetryAnswer::Retry : RetryAnswer::Cancel;
    });
    port.job.start(image_);
    ASSERT_TRUE(runUntilFinished({&port}));

    const RadioWriteResult& result = port.job.result();
    EXPECT_EQ(result.write.kind, c.kind);
    EXPECT_EQ(result.write.problem.toStdString(), c.problem);
    EXPECT_EQ(result.write.attempts, c.attempts);
    EXPECT_FALSE(result.written());
    EXPECT_FALSE(result.readBack);
    EXPECT_EQ(port.stages.back(), Stage::Finished);
    EXPECT_EQ(port.events, std::vector<std::string>{"finished"});
    // Whatever the ending, the job leaves the port closed.
    EXPECT_FALSE(port.radio->isOpen());
}

// Builds a fault plan whose only fault is silentFrom, set to the given message.
FaultPlan silentFrom(int message) {
    FaultPlan plan;
    plan.silentFrom = message;
    return plan;
}

// Each case is named by its name field, so a failure names the ending that broke.
INSTANTIATE_TEST_SUITE_P(
    Links, RadioWriteJobEndingTest,
    ::testing::Values(Ending{"portCannotBeOpened", {}, true, 2, Kind::CannotOpen, "", 0},
                      Ending{"silentCancelledAtOnce", silentFrom(4), false, 0, Kind::GaveUp,
                             "no reply from the radio", 1},
                      Ending{"silentAfterTwoRetries", silentFrom(4), false, 2, Kind::GaveUp,
                             "no reply from the radio", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A retry that the radio answers ends written; the job then takes the next radio on the port.
TEST_F(RadioWriteJobTest, ARetryCanSaveTheRadioAndTheNextRadioFollows) {
    Port port(clock_, false);
    FaultPlan faults;
    // With this drop fault and a policy that always retries, the second attempt succeeds.
    faults.drop = 10;
    port.radio->engine.setFaults(faults);
    port.job.setRetryPolicy([](const CloneDriver&) { return RetryAnswer::Retry; });
    port.job.start(image_);
    ASSERT_TRUE(runUntilFinished({&port}));
    EXPECT_TRUE(port.job.result().written());
    EXPECT_EQ(port.job.result().write.attempts, 2);
    // Verify is off for this port, so there is no read-back and no "progress 256" event.
    EXPECT_FALSE(port.job.result().readBack);
    EXPECT_EQ(port.events, (std::vector<std::string>{"progress 238", "written", "finished"}));

    // The fresh radio has not been seeded with patternedMemory(40); the job's factory picks it up
    // on the next opening.
    port.radio = std::make_shared<FakeRadioTransport>(clock_);
    port.job.start(patternedMemory(42));
    ASSERT_TRUE(runUntilFinished({&port}));
    EXPECT_TRUE(port.job.result().written());
    EXPECT_EQ(port.job.result().write.attempts, 1);
    EXPECT_TRUE(port.radio->engine.memory().readBlock(7) == patternedMemory(42).readBlock(7));
    // Stages accumulate across both radios, so each write adds its own Writing and Finished.
    EXPECT_EQ(port.stages, (std::vector<Stage>{Stage::Writing, Stage::Finished, Stage::Writing,
                                               Stage::Finished}));
}

TEST_F(RadioWriteJobTest, CancelEndsTheRadioBeingWritten) {
    Port port(clock_, true);
    // Cancels from inside a progress handler when value reaches 100, partway through the write.
    QObject::connect(&port.job, &RadioWriteJob::progress, &port.job, [&](int value, int) {
        if (value == 100)
            port.job.cancel();
    });
    port.job.start(image_);
    ASSERT_TRUE(runUntilFinished({&port}));
    EXPECT_EQ(port.job.result().write.kind, Kind::GaveUp);
    EXPECT_EQ(port.radio->engine.requests().back().text().find(" E"), std::string::npos);
    // The cancelled job still closes the port.
    EXPECT_FALSE(port.radio->isOpen());
}

} // namespace
} // namespace orvel
