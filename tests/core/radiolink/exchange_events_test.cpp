// SPDX-License-Identifier: GPL-3.0-or-later
// The guards of the request-and-reply dialogue, once for each of its four protocols: events
// that come at the wrong moment (before the start, while a question is open, twice, late,
// during the pause after the End, after the end) change nothing.

#include "host_contract.h"
#include "radiolink/clone_exchange.h"
#include "radiolink/tuning_exchange.h"
#include "scripted_radio.h"
#include "simulated_line.h"

#include <gtest/gtest.h>
#include <utility>

namespace orvel {
namespace {

using sim::patternedBytes;
using sim::ScriptedRadio;
using sim::SimulatedLine;
using Bytes = std::vector<Byte>;

constexpr long kEventBudget = 200'000;

struct ProtocolCase {
    const char* name;
    ExchangeProtocol protocol;
};

void PrintTo(const ProtocolCase& c, std::ostream* os) {
    *os << c.name;
}

// What goes on the wire when every reply is right.
std::vector<Bytes> dialogue(const ExchangeProtocol& protocol, const MemoryImage& image) {
    std::vector<Bytes> messages{sim::kProgram, sim::kIdentityRequest, sim::kAck};
    for (const int row : protocol.rows) {
        if (protocol.direction == TransferDirection::Read) {
            messages.push_back(sim::readRequest(row));
            messages.push_back(sim::kAck);
        } else {
            messages.push_back(sim::writeRequest(row, image));
        }
    }
    messages.push_back(sim::kEnd);
    return messages;
}

struct Bench {
    explicit Bench(const ExchangeProtocol& protocol) : exchange(protocol, image, line) {
        image.importBytes(patternedBytes(11));
        for (int i = 0; i < 8; ++i) // a write goes to a radio of the image's model
            image.write(ident::kModelName + i, radio.identity[static_cast<std::size_t>(i)]);
        line.responder = [this](std::span<const Byte> m) { return radio.answer(m); };
        line.attach(exchange);
    }
    bool run() { return line.run(kEventBudget); }
    // Every event the exchange knows, as a host that gets them wrong would deliver them.
    void deliverEveryEvent() {
        line.waiting.assign({0x06, 0x06});
        exchange.sendTick();
        exchange.timeout();
        exchange.dataReceived();
        exchange.replyDelayElapsed();
        exchange.endPauseElapsed();
    }

    ScriptedRadio radio;
    SimulatedLine line;
    MemoryImage image;
    RadioExchange exchange;
};

class ExchangeEvents : public testing::TestWithParam<ProtocolCase> {
  protected:
    const ExchangeProtocol& protocol() const { return GetParam().protocol; }
};

TEST_P(ExchangeEvents, BeforeTheStartAndAfterTheEndDoNothing) {
    Bench bench(protocol());
    bench.deliverEveryEvent();
    EXPECT_TRUE(bench.line.trace.empty());

    bench.line.waiting.clear();
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    bench.deliverEveryEvent();
    bench.exchange.start();
    bench.exchange.cancel();
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::Completed});
    EXPECT_EQ(bench.line.sent, dialogue(protocol(), bench.image));
    expectHostContractKept(bench.line); // any host call after finished() is a violation
}

TEST_P(ExchangeEvents, WhileTheRetryQuestionIsOpenChangeNothing) {
    // The question may run a nested event loop that delivers timers and receive events.
    Bench bench(protocol());
    bench.radio.faults[5] = sim::silence();
    std::size_t sentWhenAsked = 0;
    bench.line.prompt = [&bench, &sentWhenAsked] {
        if (bench.line.promptsAt.size() > 1)
            return RetryAnswer::Cancel; // a question inside the question: the check below fails
        sentWhenAsked = bench.line.sent.size();
        for (int i = 0; i < 3; ++i)
            bench.deliverEveryEvent();
        EXPECT_EQ(bench.line.sent.size(), sentWhenAsked);
        EXPECT_EQ(bench.line.promptsAt.size(), 1u);
        bench.line.waiting.clear();
        return RetryAnswer::Retry;
    };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.promptsAt.size(), 1u);
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    const std::vector<Bytes> again(bench.line.sent.begin() + static_cast<long>(sentWhenAsked),
                                   bench.line.sent.end());
    EXPECT_EQ(again, dialogue(protocol(), bench.image));
    expectHostContractKept(bench.line);
}

TEST_P(ExchangeEvents, RepeatedReceiveEventsWhileAReplyWaitsOutThePauseAreIgnored) {
    Bench bench(protocol());
    bench.line.repeatedReceiveEvent = true;
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.line.sent, dialogue(protocol(), bench.image));
    expectHostContractKept(bench.line); // no second reply delay was started
}

TEST_P(ExchangeEvents, ATimeoutQueuedBeforeTheReplyWasTakenDoesNotAsk) {
    Bench bench(protocol());
    bench.line.staleTimeoutEvents = true;
    ASSERT_TRUE(bench.run());
    EXPECT_TRUE(bench.line.promptsAt.empty());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.line.sent, dialogue(protocol(), bench.image));
}

TEST_P(ExchangeEvents, DuringThePauseAfterTheEndChangeNothing) {
    Bench bench(protocol());
    bool paused = false;
    bench.line.duringPauseAfterEnd = [&bench, &paused] {
        if (std::exchange(paused, true))
            return; // a second End: the comparison below fails
        bench.line.waiting.assign({0x06});
        bench.exchange.sendTick();
        bench.exchange.timeout();
        bench.exchange.dataReceived();
        bench.exchange.replyDelayElapsed();
        EXPECT_TRUE(bench.line.outcomes.empty()) << "completed before its pause";
    };
    ASSERT_TRUE(bench.run());
    EXPECT_TRUE(paused);
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.line.sent, dialogue(protocol(), bench.image));
    EXPECT_TRUE(bench.line.promptsAt.empty());
    expectHostContractKept(bench.line);
}

TEST_P(ExchangeEvents, ACancelFromTheHostEndsItOnceWithoutTheEnd) {
    // The host cancels while it shows the progress of the second row.
    Bench bench(protocol());
    bench.line.onProgress = [&bench](int value) {
        if (value == 2)
            bench.exchange.cancel();
    };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::Cancelled});
    EXPECT_FALSE(bench.line.sentEnd());
    EXPECT_FALSE(bench.line.portOpen);
    bench.deliverEveryEvent();
    expectHostContractKept(bench.line);
}

TEST_P(ExchangeEvents, ARetryThatCannotReopenThePortEndsAsALinkFailure) {
    Bench bench(protocol());
    bench.radio.faults[4] = sim::silence();
    bench.line.prompt = [&bench] {
        bench.line.portOpen = false; // the cable is out
        return RetryAnswer::Retry;
    };
    bench.line.onOpenIfClosed = [] { return false; };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::LinkFailed});
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::LinkFailed);
    const std::size_t sent = bench.line.sent.size();
    bench.deliverEveryEvent();
    EXPECT_EQ(bench.line.sent.size(), sent);
    EXPECT_EQ(bench.line.promptsAt.size(), 1u);
    expectHostContractKept(bench.line);
}

constexpr BandLimits kProgramBand{136, 174};

INSTANTIATE_TEST_SUITE_P(
    Protocols, ExchangeEvents,
    testing::Values(ProtocolCase{"cloneRead", cloneProtocol(CloneDirection::Read)},
                    ProtocolCase{"cloneWrite", cloneProtocol(CloneDirection::Write)},
                    ProtocolCase{"tuningRead", tuningProtocol(TuningDirection::Read, kProgramBand)},
                    ProtocolCase{"tuningWrite",
                                 tuningProtocol(TuningDirection::Write, kProgramBand)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvel
