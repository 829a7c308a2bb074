// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_contract.h"
#include "image/band.h"
#include "radiolink/clone_exchange.h"
#include "scripted_radio.h"
#include "simulated_line.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace orvel {
namespace {

using sim::Arrival;
using sim::SimulatedLine;
using Bytes = std::vector<Byte>;

using sim::answerWith;
using sim::kAck;
using sim::kEnd;
using sim::kIdentityRequest;
using sim::kProgram;
using sim::patternedBytes;
using sim::readRequest;
using sim::shortBy;
using sim::silence;
using sim::writeRequest;
using FakeRadio = sim::ScriptedRadio;
// This is the limit on simulated events passed to line.run. Each test asserts that run returns
// true.
constexpr long kEventBudget = 200'000;

// Compares the 16 bytes of one row, which start at row × 16. For example, row 255 covers bytes
// 4080–4095.
bool rowEquals(const ImageBytes& a, const ImageBytes& b, int row) {
    return std::equal(a.begin() + row * 16, a.begin() + row * 16 + 16, b.begin() + row * 16);
}

// Message numbers of a read: 0 "PROGRAM", 1 identity, 2 acknowledgement, then per row a
// block request and its acknowledgement, then the End.
int readBlockMessage(int row) {
    // For example, row 100's request is message 203 and its acknowledgement is message 204.
    return 3 + 2 * row;
}
int readAckMessage(int row) {
    // Row 255's acknowledgement is message 514, so the End is message 515 and a full read has 516
    // messages.
    return 4 + 2 * row;
}
// Of a write: 0-2 as for a read, then one message per written row.
int writeBlockMessage(int nthRow) {
    // nthRow counts positions in the written-row list, not row numbers. Row 145 is the 129th
    // written row, so it is message 132.
    return 3 + nthRow;
}

struct Bench {
    // Members initialise in declaration order, so radio, line and image exist before the exchange
    // takes its references to image and line.
    explicit Bench(CloneDirection direction) : exchange(cloneProtocol(direction), image, line) {
        // Every message the exchange sends goes to the scripted radio, and the radio's answer is
        // fed back on the line.
        line.responder = [this](std::span<const Byte> m) { return radio.answer(m); };
        line.attach(exchange);
        // A write needs an image that differs from the radio's memory. Its model-name bytes are
        // copied from the radio's identity so the identity check passes.
        if (direction == CloneDirection::Write) {
            image.importBytes(patternedBytes(11));
            for (int i = 0; i < 8; ++i)
                image.write(ident::kModelName + i, radio.identity[static_cast<std::size_t>(i)]);
        }
    }
    bool run() { return line.run(kEventBudget); }
    // Counts the messages sent at or before the first retry prompt. at(0) throws if no prompt
    // happened.
    std::size_t sentBeforeFirstPrompt() const {
        std::size_t n = 0;
        while (n < line.sent.size() && line.sentAt[n] <= line.promptsAt.at(0))
            ++n;
        return n;
    }

    FakeRadio radio;
    SimulatedLine line;
    MemoryImage image;
    RadioExchange exchange;
};

// Three handshake messages, then two messages per row for 256 rows, then the End: 3 + 512 + 1 =
// 516.
std::vector<Bytes> fullReadDialogue() {
    std::vector<Bytes> d{kProgram, kIdentityRequest, kAck};
    for (int row = 0; row < 256; ++row) {
        d.push_back(readRequest(row));
        d.push_back(kAck);
    }
    d.push_back(kEnd);
    return d;
}

// Rows 0–128 (129 rows) and rows 145–253 (109 rows), 238 in all. Rows 129–144 and rows 254–255 are
// skipped.
std::vector<int> writtenRows() {
    std::vector<int> rows;
    for (int row = 0; row <= 128; ++row)
        rows.push_back(row);
    for (int row = 145; row <= 253; ++row)
        rows.push_back(row);
    return rows;
}

// Gives one (value, maximum) pair per progress update, from first to last inclusive. For example,
// progressUpTo(256, 256) has 257 pairs.
std::vector<std::pair<int, int>> progressUpTo(int last, int maximum, int first = 0) {
    std::vector<std::pair<int, int>> steps;
    for (int v = first; v <= last; ++v)
        steps.emplace_back(v, maximum);
    return steps;
}

// --- a read ---------------------------------------------------------------------------------

TEST(CloneRead, RequestsEveryRowInOrderAndFillsTheImageWithTheRadiosMemory) {
    Bench bench(CloneDirection::Read);
    ASSERT_TRUE(bench.run());

    const std::vector<Bytes> expected = fullReadDialogue();
    ASSERT_EQ(expected.size(), 516u);
    EXPECT_EQ(bench.line.sent, expected);
    // The first and the last block requests, byte for byte.
    EXPECT_EQ(bench.line.sent[3], (Bytes{0x52, 0x00, 0x00, 0x10}));
    EXPECT_EQ(bench.line.sent[513], (Bytes{0x52, 0x0F, 0xF0, 0x10}));

    EXPECT_EQ(bench.image.exportBytes(), bench.radio.memory); // rows 254 and 255 included
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::Completed});
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_TRUE(bench.radio.ended);
    EXPECT_TRUE(bench.line.promptsAt.empty());
    EXPECT_EQ(bench.radio.unknownMessages, 0);
    // Progress goes from 0 to 256 in steps of one, against a maximum of 256.
    EXPECT_EQ(bench.line.progressSeen, progressUpTo(256, 256));
    expectHostContractKept(bench.line);
}

TEST(CloneRead, EachRequestFollowsItsReplyAfterThePauseAndTheNextTick) {
    Bench bench(CloneDirection::Read);
    ASSERT_TRUE(bench.run());
    // The reply takes 1 ms and its handling waits 20 ms; the send timer, ticking every
    // millisecond, sends the next request in that same millisecond.
    EXPECT_EQ(bench.line.sentAt[0], 1);
    for (std::size_t i = 1; i < bench.line.sentAt.size(); ++i)
        ASSERT_EQ(bench.line.sentAt[i] - bench.line.sentAt[i - 1], 21) << "message " << i;
}

TEST(CloneRead, EndsWithTheEndThenAPauseThenClosesThePortBeforeReportingCompletion) {
    Bench bench(CloneDirection::Read);
    ASSERT_TRUE(bench.run());
    const auto& trace = bench.line.trace;
    // The tail starts at the last send, which is the End. The 20 ms pause must come right after
    // it, and the port must close before the finish is reported.
    const auto lastSend = std::find(trace.rbegin(), trace.rend(), "send");
    ASSERT_NE(lastSend, trace.rend());
    const std::vector<std::string> tail(lastSend.base() - 1, trace.end());
    ASSERT_GE(tail.size(), 4u);
    EXPECT_EQ(tail[1], "startEndPause 20");
    EXPECT_EQ(tail[tail.size() - 2], "close");
    EXPECT_EQ(tail.back(), "finished");
    EXPECT_EQ(std::count(tail.begin(), tail.end(), "startTimeout 500"), 0)
        << "no reply is awaited after the End";
    EXPECT_FALSE(bench.line.portOpen);
}

// A read never compares the identity, so all-zero, all-FF and arbitrary identities all complete
// without a model-mismatch report.
TEST(CloneRead, AcceptsAnyEightByteIdentity) {
    const std::vector<Bytes> identities{Bytes(8, 0x00), Bytes(8, 0xFF),
                                        Bytes{'N', 'O', 'T', 'T', 'H', 'I', 'S', '9'}};
    for (const Bytes& identity : identities) {
        SCOPED_TRACE(testing::PrintToString(identity));
        Bench bench(CloneDirection::Read);
        bench.radio.identity = identity;
        ASSERT_TRUE(bench.run());
        EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
        EXPECT_EQ(bench.line.modelMismatchReports, 0);
        EXPECT_EQ(bench.image.exportBytes(), bench.radio.memory);
    }
}

TEST(CloneRead, StoresBytes5To20OfABlockReplyWhateverSurroundsThem) {
    Bench bench(CloneDirection::Read);
    // The radio varies the 4 header bytes and the trailer byte of each 21-byte reply per row. The
    // image must still equal the radio's memory, so only the 16 bytes between them are kept.
    bench.radio.blockHeader = [](int row) {
        return Bytes{0x06, static_cast<Byte>(~row), 0xFF, static_cast<Byte>(row)};
    };
    bench.radio.blockTrailer = [](int row) { return static_cast<Byte>(row ^ 0x5A); };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.image.exportBytes(), bench.radio.memory);
}

TEST(CloneRead, AReplyArrivingInPiecesDuringThePauseIsReadWhole) {
    // A host whose receive event fires on the first byte: the pause gives the rest time.
    Bench bench(CloneDirection::Read);
    // The first 10 bytes arrive at 1 ms and the rest at 15 ms, still inside the 20 ms pause. The
    // exchange therefore reads the reply once it is whole.
    bench.line.eagerReceiveEvent = true;
    for (int row = 0; row < 256; ++row) {
        bench.radio.faults[readBlockMessage(row)] = [](Bytes proper) {
            return std::vector<Arrival>{{Bytes(proper.begin(), proper.begin() + 10), 1},
                                        {Bytes(proper.begin() + 10, proper.end()), 15}};
        };
    }
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.image.exportBytes(), bench.radio.memory);
    expectHostContractKept(bench.line);
}

// --- a write --------------------------------------------------------------------------------

TEST(CloneWrite, SendsRows0To128Then145To253WithTheirChecksums) {
    Bench bench(CloneDirection::Write);
    ASSERT_TRUE(bench.run());

    // Three handshake messages, 238 row writes and the End: 242 messages.
    std::vector<Bytes> expected{kProgram, kIdentityRequest, kAck};
    for (const int row : writtenRows())
        expected.push_back(writeRequest(row, bench.image));
    expected.push_back(kEnd);
    ASSERT_EQ(expected.size(), 242u);
    EXPECT_EQ(bench.line.sent, expected);

    // Row 128 (0x800) is followed directly by row 145 (0x910).
    const auto& sent = bench.line.sent;
    // A write header is 'W' (0x57), the address and the length 0x10. sent[240] is the 238th row
    // write, row 253 at 0x0FD0.
    EXPECT_EQ(Bytes(sent[131].begin(), sent[131].begin() + 4), (Bytes{0x57, 0x08, 0x00, 0x10}));
    EXPECT_EQ(Bytes(sent[132].begin(), sent[132].begin() + 4), (Bytes{0x57, 0x09, 0x10, 0x10}));
    EXPECT_EQ(Bytes(sent[240].begin(), sent[240].begin() + 4), (Bytes{0x57, 0x0F, 0xD0, 0x10}));

    EXPECT_EQ(bench.radio.badChecksums, 0);
    EXPECT_EQ(bench.radio.rowsWritten, writtenRows());
    EXPECT_TRUE(bench.radio.ended);
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::Completed});
    // Progress goes from 0 to 238, one step per written row.
    EXPECT_EQ(bench.line.progressSeen, progressUpTo(238, 238));
    expectHostContractKept(bench.line);
}

TEST(CloneWrite, ChecksumIsTheSumOfTheDataBytesModulo256) {
    Bench bench(CloneDirection::Write);
    for (int i = 0; i < 16; ++i) {
        // The checksum is the last byte of a write. Row 5 sums to 0xFF0, so its checksum is 0xF0.
        // Row 6 sums to 136 = 0x88. Row 145 holds a single 0x57, so a checksum of 0x57 shows the
        // 'W' header is not summed.
        bench.image.write(0x050 + i, 0xFF);                     // row 5: 16 x 0xFF = 0xFF0
        bench.image.write(0x060 + i, static_cast<Byte>(i + 1)); // row 6: 1 + ... + 16 = 136
        bench.image.write(0x910 + i, static_cast<Byte>(0x57 * (i == 0))); // row 145: one 'W'
    }
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.sent.at(writeBlockMessage(5)).back(), 0xF0);
    EXPECT_EQ(bench.line.sent.at(writeBlockMessage(6)).back(), 0x88);
    EXPECT_EQ(bench.line.sent.at(writeBlockMessage(129)).back(), 0x57); // header not summed
}

TEST(CloneWrite, LeavesTheTuningRowsAndTheLastTwoRowsOfTheRadioAlone) {
    Bench bench(CloneDirection::Write);
    const ImageBytes before = bench.radio.memory;
    ASSERT_TRUE(bench.run());
    const ImageBytes& image = bench.image.exportBytes();
    for (int row = 0; row < 256; ++row) {
        // Unwritten rows must still hold what the radio had before the write.
        const bool written = row <= 128 || (row >= 145 && row <= 253);
        EXPECT_TRUE(rowEquals(bench.radio.memory, written ? image : before, row))
            << "row " << row << (written ? " should hold the image's row" : " was overwritten");
    }
    // The fixture's image differs from the radio in every row, so the check above has teeth.
    EXPECT_FALSE(rowEquals(before, image, 129));
    EXPECT_FALSE(rowEquals(before, image, 254));
}

struct IdentityCase {
    const char* what;
    int differingByte; // -1: the radio answers with the image's identity
    CloneOutcome outcome;
};

// XOR with 0x03 changes the chosen identity byte. On a refusal only "PROGRAM" and the identity
// request go out, the radio's memory stays as it was, no retry prompt appears and the port ends
// closed.
TEST(CloneWrite, ComparesTheFirstSevenIdentityBytesWithTheImage) {
    const IdentityCase cases[] = {
        {"same identity", -1, CloneOutcome::Completed},
        {"8th byte differs (not used)", 7, CloneOutcome::Completed},
        {"7th byte, the model variant, differs", 6, CloneOutcome::Refused},
        {"1st byte differs", 0, CloneOutcome::Refused},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(CloneDirection::Write);
        const ImageBytes radioBefore = bench.radio.memory;
        if (c.differingByte >= 0)
            bench.radio.identity[static_cast<std::size_t>(c.differingByte)] ^= 0x03;
        ASSERT_TRUE(bench.run());
        EXPECT_EQ(bench.line.outcomes, std::vector{c.outcome});
        EXPECT_EQ(bench.exchange.outcome(), c.outcome);
        if (c.outcome == CloneOutcome::Refused) {
            EXPECT_EQ(bench.line.modelMismatchReports, 1);
            EXPECT_EQ(bench.line.sent, (std::vector<Bytes>{kProgram, kIdentityRequest}));
            EXPECT_EQ(bench.radio.memory, radioBefore);
            EXPECT_TRUE(bench.line.promptsAt.empty());
            EXPECT_FALSE(bench.line.portOpen);
        } else {
            EXPECT_EQ(bench.line.modelMismatchReports, 0);
            EXPECT_EQ(bench.radio.rowsWritten.size(), 238u);
        }
        expectHostContractKept(bench.line);
    }
}

// --- the handshake --------------------------------------------------------------------------

TEST(CloneHandshake, ToleratesAStrayByteArrivingWithTheAcknowledgement) {
    Bench bench(CloneDirection::Read);
    // A stray 0x00 arrives ahead of the 0x06 acknowledgement of "PROGRAM", and the exchange must
    // still go on.
    bench.radio.faults[0] = answerWith({0x00, 0x06});
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_TRUE(bench.line.promptsAt.empty());
    EXPECT_EQ(bench.line.sent, fullReadDialogue());
}

TEST(CloneHandshake, EachStrayByteStartsAFresh500msWait) {
    // Stray bytes at 300 and 600 ms, the acknowledgement at 900 ms: the first wait alone
    // would have run out at 500 ms.
    Bench bench(CloneDirection::Write);
    bench.radio.faults[0] = [](Bytes) {
        return std::vector<Arrival>{{{0xF0}, 300}, {{0x00}, 600}, {{0x06}, 900}};
    };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_TRUE(bench.line.promptsAt.empty());
    // The acknowledgement at 900 ms plus the 20 ms pause gives 920 ms between the first and second
    // sends.
    EXPECT_EQ(bench.line.sentAt.at(1) - bench.line.sentAt.at(0), 900 + 20);
}

TEST(CloneHandshake, GivesUp500msAfterTheLastStrayByte) {
    Bench bench(CloneDirection::Read);
    bench.radio.faults[0] = [](Bytes) { return std::vector<Arrival>{{{0x15}, 300}}; };
    ASSERT_TRUE(bench.run());
    ASSERT_EQ(bench.line.promptsAt.size(), 1u);
    // The stray byte arrives at 300 ms. It is handled after the 20 ms pause, and a fresh 500 ms
    // wait then runs out: 300 + 20 + 500 = 820.
    EXPECT_EQ(bench.line.promptsAt[0] - bench.line.sentAt[0], 300 + 20 + 500);
    EXPECT_EQ(bench.line.sent, std::vector<Bytes>{kProgram});
}

// --- failures -------------------------------------------------------------------------------

struct FailureCase {
    const char* what;
    CloneDirection direction;
    int message; // the message whose reply goes wrong
    FakeRadio::Fault fault;
    bool eagerHost;
    int promptAfterMs; // from sending that message
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class CloneFailure : public testing::TestWithParam<FailureCase> {};

// After the failure comes one prompt. With the line's default prompt answer, the exchange ends
// Cancelled, without sending the End and with the port closed.
TEST_P(CloneFailure, LeadsToTheRetryPromptAndCancelEndsWithoutTheEnd) {
    const FailureCase& c = GetParam();
    Bench bench(c.direction);
    bench.line.eagerReceiveEvent = c.eagerHost;
    bench.radio.faults[c.message] = c.fault;
    ASSERT_TRUE(bench.run());

    ASSERT_EQ(bench.line.promptsAt.size(), 1u);
    // The failing message is the last one sent, so the count is its index plus one.
    ASSERT_EQ(bench.line.sent.size(), static_cast<std::size_t>(c.message) + 1)
        << "nothing is sent after the failing message";
    EXPECT_EQ(bench.line.promptsAt[0] - bench.line.sentAt.back(), c.promptAfterMs);
    EXPECT_EQ(bench.line.outcomes, std::vector{CloneOutcome::Cancelled});
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Cancelled);
    EXPECT_FALSE(bench.line.sentEnd());
    EXPECT_FALSE(bench.line.portOpen);
    expectHostContractKept(bench.line);
}

// A wrong reply is handled 1 ms (arrival) + 20 ms (pause) after its request; silence waits
// out the 500 ms timeout.
INSTANTIATE_TEST_SUITE_P(
    Replies, CloneFailure,
    testing::Values(FailureCase{"read: no handshake acknowledgement", CloneDirection::Read, 0,
                                silence(), false, 500},
                    FailureCase{"read: silence at block 100", CloneDirection::Read,
                                readBlockMessage(100), silence(), false, 500},
                    FailureCase{"read: silence at the last acknowledgement", CloneDirection::Read,
                                readAckMessage(255), silence(), false, 500},
                    FailureCase{"read: 0x15 acknowledging the identity", CloneDirection::Read, 2,
                                answerWith({0x15}), false, 21},
                    FailureCase{"read: wrong acknowledgement of block 10", CloneDirection::Read,
                                readAckMessage(10), answerWith({0x07}), false, 21},
                    FailureCase{"read: 20-byte block, the host waits for 21", CloneDirection::Read,
                                readBlockMessage(7), shortBy(1), false, 500},
                    FailureCase{"read: 20-byte block, the host hands it over", CloneDirection::Read,
                                readBlockMessage(7), shortBy(1), true, 21},
                    FailureCase{"read: 7-byte identity, the host hands it over",
                                CloneDirection::Read, 1, shortBy(1), true, 21},
                    FailureCase{"write: 0x15 for row 128", CloneDirection::Write,
                                writeBlockMessage(128), answerWith({0x15}), false, 21},
                    FailureCase{"write: silence at row 145", CloneDirection::Write,
                                writeBlockMessage(129), silence(), false, 500},
                    FailureCase{"write: no identity", CloneDirection::Write, 1, silence(), false,
                                500}));

// Block request 100 gets no reply. Rows 0–99 were already stored from the radio, and rows 100–255
// keep the pattern loaded before the read.
TEST(CloneCancel, KeepsTheRowsReadSoFarAndLeavesTheRestAsTheyWere) {
    Bench bench(CloneDirection::Read);
    bench.image.importBytes(patternedBytes(99));
    const ImageBytes before = bench.image.exportBytes();
    bench.radio.faults[readBlockMessage(100)] = silence();
    ASSERT_TRUE(bench.run());
    ASSERT_EQ(bench.exchange.outcome(), CloneOutcome::Cancelled);
    for (int row = 0; row < 256; ++row) {
        EXPECT_TRUE(
            rowEquals(bench.image.exportBytes(), row < 100 ? bench.radio.memory : before, row))
            << "row " << row;
    }
}

// --- retry ----------------------------------------------------------------------------------

TEST(CloneRetry, StartsAgainAtTheHandshakeWithProgressBackAtZeroAndCompletes) {
    // The failing message is block request 100, so 204 messages precede the prompt. After a Retry
    // the whole 516-message read runs again from "PROGRAM". The line is flushed at least once, and
    // progress restarts from 0.
    Bench bench(CloneDirection::Read);
    bench.radio.faults[readBlockMessage(100)] = silence();
    bench.line.prompt = [] { return RetryAnswer::Retry; };
    ASSERT_TRUE(bench.run());

    ASSERT_EQ(bench.line.promptsAt.size(), 1u);
    const std::size_t before = bench.sentBeforeFirstPrompt();
    ASSERT_EQ(before, static_cast<std::size_t>(readBlockMessage(100)) + 1);
    const std::vector<Bytes> after(bench.line.sent.begin() + static_cast<long>(before),
                                   bench.line.sent.end());
    EXPECT_EQ(after, fullReadDialogue());
    EXPECT_GE(bench.line.flushes, 1);

    auto expectedProgress = progressUpTo(100, 256);
    const auto again = progressUpTo(256, 256);
    expectedProgress.insert(expectedProgress.end(), again.begin(), again.end());
    EXPECT_EQ(bench.line.progressSeen, expectedProgress);

    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.image.exportBytes(), bench.radio.memory);
    expectHostContractKept(bench.line);
}

TEST(CloneRetry, ReopensAPortThatClosedAndFinishesAWrite) {
    Bench bench(CloneDirection::Write);
    bench.radio.faults[writeBlockMessage(128)] = answerWith({0x15});
    // The prompt closes the port before answering Retry. Exactly one open must then be recorded
    // before the write runs again from "PROGRAM".
    bench.line.prompt = [&bench] {
        bench.line.portOpen = false; // the cable was pulled and the link closed itself
        return RetryAnswer::Retry;
    };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.opens, 1);
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Completed);
    const std::size_t before = bench.sentBeforeFirstPrompt();
    EXPECT_EQ(bench.line.sent.at(before), kProgram);
    for (const int row : writtenRows())
        EXPECT_TRUE(rowEquals(bench.radio.memory, bench.image.exportBytes(), row)) << row;
    expectHostContractKept(bench.line); // in particular nothing was sent on the closed port
}

TEST(CloneRetry, AFailureAfterARetryPromptsAgain) {
    Bench bench(CloneDirection::Read);
    bench.radio.faults[readBlockMessage(3)] = silence();
    // The radio numbers messages across attempts. Message 9 fails and is the tenth one sent, so
    // the next one, number 10, is the retry's "PROGRAM".
    bench.radio.faults[readBlockMessage(3) + 1] = silence(); // "PROGRAM" of the second attempt
    int answers = 0;
    bench.line.prompt = [&answers] {
        return ++answers == 1 ? RetryAnswer::Retry : RetryAnswer::Cancel;
    };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.line.promptsAt.size(), 2u);
    EXPECT_EQ(bench.exchange.outcome(), CloneOutcome::Cancelled);
    // The second attempt fails at its first message, so "PROGRAM" is the last thing sent.
    EXPECT_EQ(bench.line.sent.back(), kProgram);
}

// --- the progress label -----------------------------------------------------------------------

TEST(ClonePercentage, RoundsToTheNearestWholePercent) {
    struct Case {
        int value, maximum, percent;
    };
    // Values are rounded to the nearest percent. 115/256 = 44.9 % gives 45, 1/256 = 0.4 % gives 0,
    // and 2/256 = 0.8 % gives 1. 255/256 = 99.6 % gives 100, 236/238 = 99.2 % gives 99, and
    // 237/238 = 99.6 % gives 100.
    const Case cases[] = {
        {0, 256, 0},    {115, 256, 45},  {1, 256, 0},     {2, 256, 1},     {32, 256, 13},
        {96, 256, 38},  {255, 256, 100}, {256, 256, 100}, {1, 238, 0},     {2, 238, 1},
        {119, 238, 50}, {236, 238, 99},  {237, 238, 100}, {238, 238, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clonePercentage(c.value, c.maximum), c.percent) << c.value << " of " << c.maximum;
}

} // namespace
} // namespace orvel
