// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_contract.h"
#include "image/band.h"
#include "radiolink/tuning_exchange.h"
#include "scripted_radio.h"
#include "simulated_line.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvel {
namespace {

using sim::Arrival;
using sim::SimulatedLine;
using Bytes = std::vector<Byte>;

using sim::kAck;
using sim::kEnd;
using sim::kIdentityRequest;
using sim::kProgram;
using sim::patternedBytes;
using sim::readRequest;
using sim::silence;
using sim::writeRequest;
// Bound handed to SimulatedLine::run by Bench::run. Every test asserts that run reports true, so
// an exchange that does not settle within this many events fails at that assertion.
constexpr long kEventBudget = 50'000;
// Shared reply delay. The radio's normal answers and the scripted faults below both use it, so a
// fault changes what is answered but not when.
constexpr int kReplyAfterMs = 2;

// Builds a fault that answers the faulted message with exactly these bytes, after the usual delay.
sim::ScriptedRadio::Fault answerWith(Bytes reply) {
    return sim::answerWith(std::move(reply), kReplyAfterMs);
}
// Builds a fault whose reply is cut short by `missing` bytes, after the usual delay.
sim::ScriptedRadio::Fault shortBy(int missing) {
    return sim::shortBy(missing, kReplyAfterMs);
}

// Each edge is stored as the two bytes bandEdgeBytes gives: the lower edge at 0xD08-0xD09 and the
// upper at 0xD0A-0xD0B. All four bytes fall in row 208 (0xD00 / 16), the model row that a read
// fetches.
void putBand(ImageBytes& bytes, BandLimits band) {
    const auto lower = bandEdgeBytes(band.lower);
    const auto upper = bandEdgeBytes(band.upper);
    bytes[0xD08] = lower[0];
    bytes[0xD09] = lower[1];
    bytes[0xD0A] = upper[0];
    bytes[0xD0B] = upper[1];
}

// The radio, with its memory in the 350-390 MHz band.
sim::ScriptedRadio tuningRadio() {
    sim::ScriptedRadio radio;
    // The radio and program images come from different patternedBytes seeds (5 here, 9 in Bench),
    // which changedRows relies on to show exactly which rows a read copied.
    radio.memory = patternedBytes(5);
    putBand(radio.memory, {350, 390});
    // Bench copies these eight identity bytes to 0xD00-0xD07 of the program's image, so a write
    // finds the models matching.
    radio.identity = {'O', 'R', ' ', 'V', 'E', 'L', '2', 0x33};
    radio.replyAfterMs = kReplyAfterMs;
    return radio;
}

// Differs from the radio's 350-390, so the tests can tell whose band edges end up in the image.
constexpr BandLimits kProgramBand{136, 174};

// Members are initialised in declaration order, so line and image exist before exchange is built
// with references to them. Moving exchange above them would hand it unconstructed objects.
struct Bench {
    explicit Bench(TuningDirection direction)
        : radio(tuningRadio()), start(patternedBytes(9)),
          exchange(tuningProtocol(direction, kProgramBand), image, line) {
        // The program image holds its own band plus the radio's identity at 0xD00-0xD07. These
        // edits come before importBytes, so the image sees them.
        putBand(start, kProgramBand);
        for (int i = 0; i < 8; ++i)
            start[static_cast<std::size_t>(0xD00 + i)] =
                radio.identity[static_cast<std::size_t>(i)];
        image.importBytes(start);
        // The lambda captures this, so every reply comes from this Bench's radio member.
        line.responder = [this](std::span<const Byte> m) { return radio.answer(m); };
        // Attached only after the responder is set.
        line.attach(exchange);
    }
    bool run() { return line.run(kEventBudget); }
    // The last reported outcome counts. With none reported yet, the exchange counts as still
    // Running.
    CloneOutcome outcome() const {
        return line.outcomes.empty() ? CloneOutcome::Running : line.outcomes.back();
    }
    int countOf(const Bytes& message) const {
        return static_cast<int>(std::count(line.sent.begin(), line.sent.end(), message));
    }

    sim::ScriptedRadio radio;
    SimulatedLine line;
    ImageBytes start;
    MemoryImage image;
    RadioExchange exchange;
};

// Splits each 4096-byte image into 256 rows of 16 bytes and lists, in ascending order, each row
// that holds any differing byte. A change at 0x810 gives row 0x81 = 129, and one at 0xD08 gives
// row 208.
std::vector<int> changedRows(const ImageBytes& before, const ImageBytes& after) {
    std::vector<int> rows;
    for (int row = 0; row < 256; ++row) {
        if (!std::equal(before.begin() + row * 16, before.begin() + row * 16 + 16,
                        after.begin() + row * 16))
            rows.push_back(row);
    }
    return rows;
}

// --- read -----------------------------------------------------------------------------------

TEST(TuningRead, RequestsTheTenTuningRowsThenTheModelRowAndEnds) {
    Bench bench(TuningDirection::Read);
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Completed);

    // Handshake first, then one read request and one acknowledgement per row. Row r's request is
    // sent[3 + 2*(r - 129)], so row 138's is at 21, row 208's request at 23, its ack at 24 and the
    // end at 25; these are the indices the failure tests fault.
    std::vector<Bytes> expected{kProgram, kIdentityRequest, kAck};
    for (int row = 129; row <= 138; ++row) {
        expected.push_back(readRequest(row));
        expected.push_back(kAck);
    }
    expected.push_back(readRequest(208));
    expected.push_back(kAck);
    expected.push_back(kEnd);
    EXPECT_EQ(bench.line.sent, expected);
    EXPECT_FALSE(bench.line.portOpen);
    EXPECT_TRUE(bench.line.promptsAt.empty());
    // Progress counts eleven rows: the ten tuning rows plus the model row.
    EXPECT_EQ(bench.line.progressSeen.back(), std::make_pair(11, 11));
    expectHostContractKept(bench.line);
}

TEST(TuningRead, TakesTheRadiosRowsAndKeepsTheProgramsBandEdges) {
    Bench bench(TuningDirection::Read);
    ASSERT_TRUE(bench.run());
    const ImageBytes& after = bench.image.exportBytes();

    std::vector<int> expectedRows{129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 208};
    EXPECT_EQ(changedRows(bench.start, after), expectedRows);
    // 0x810-0x8AF is rows 129-138, which are taken byte for byte from the radio.
    for (int a = 0x810; a < 0x8B0; ++a)
        ASSERT_EQ(after[a], bench.radio.memory[a]) << std::hex << a;
    // Row 208 comes from the radio, except the four band-edge bytes, which keep the program's
    // values.
    for (int a = 0xD00; a < 0xD10; ++a) {
        const bool edge = a >= 0xD08 && a <= 0xD0B;
        ASSERT_EQ(after[a], edge ? bench.start[a] : bench.radio.memory[a]) << std::hex << a;
    }
    // The radio's band is reported; the image keeps the program's at 0xD08-0xD0B and the
    // other two copies are not touched.
    EXPECT_EQ(bench.exchange.radioBand(), (BandLimits{350, 390}));
    EXPECT_EQ(deriveBandLimits(bench.image), kProgramBand);
}

TEST(TuningRead, TakesTheModelVariantFromTheIdentityBeforeTheModelRowArrives) {
    Bench bench(TuningDirection::Read);
    // A changed variant byte plus a silent row 208 request leaves the read waiting before row 208
    // arrives. With no prompt set, the question ends Cancelled, yet 0xD06 already holds '7', taken
    // from the identity reply.
    bench.radio.identity[6] = '7';
    bench.radio.faults[23] = silence(); // the request for row 208
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Cancelled);
    EXPECT_EQ(bench.image.read(0xD06), '7');
    // Confirms that fault index 23 is row 208's request, matching the sequence in the first read
    // test.
    EXPECT_EQ(bench.line.sent[23], readRequest(208));
}

TEST(TuningRead, UnreadableRadioBandStillCompletesWithTheProgramsEdges) {
    Bench bench(TuningDirection::Read);
    // 0xAB at 0xD08, the lower edge's first byte, makes the radio's band unreadable. radioBand
    // reports nothing, yet the read completes and the image keeps the program's band.
    bench.radio.memory[0xD08] = 0xAB;
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Completed);
    EXPECT_EQ(bench.exchange.radioBand(), std::nullopt);
    EXPECT_EQ(deriveBandLimits(bench.image), kProgramBand);
}

// --- write ----------------------------------------------------------------------------------

TEST(TuningWrite, SendsExactlyTheTenTuningRowsThenTheEnd) {
    Bench bench(TuningDirection::Write);
    const ImageBytes radioBefore = bench.radio.memory;
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Completed);

    // A write sends no acknowledgements of its own and never touches row 208: the handshake, ten
    // write requests built from the image, then the end, with progress counting ten.
    std::vector<Bytes> expected{kProgram, kIdentityRequest, kAck};
    for (int row = 129; row <= 138; ++row)
        expected.push_back(writeRequest(row, bench.image));
    expected.push_back(kEnd);
    EXPECT_EQ(bench.line.sent, expected);
    EXPECT_EQ(changedRows(radioBefore, bench.radio.memory),
              (std::vector<int>{129, 130, 131, 132, 133, 134, 135, 136, 137, 138}));
    EXPECT_EQ(bench.image.exportBytes(), bench.start); // a write changes nothing here
    EXPECT_EQ(bench.line.progressSeen.back(), std::make_pair(10, 10));
    EXPECT_FALSE(bench.line.portOpen);
    expectHostContractKept(bench.line);
}

TEST(TuningWrite, IdentityDecidesWhetherTheRadioIsWrittenTo) {
    struct Case {
        const char* name;
        int byte;
        bool refused;
    };
    // Each case flips the low bit of one identity byte in the radio. Bytes 0 and 6 cause a refusal
    // before any row is written, with one mismatch report, no end and no question. Byte 7 is not
    // compared, and the write completes.
    for (const Case c : {Case{"model name", 0, true}, Case{"model variant", 6, true},
                         Case{"unused 8th byte", 7, false}}) {
        SCOPED_TRACE(c.name);
        Bench bench(TuningDirection::Write);
        bench.radio.identity[static_cast<std::size_t>(c.byte)] ^= 0x01;
        ASSERT_TRUE(bench.run());
        if (c.refused) {
            EXPECT_EQ(bench.outcome(), CloneOutcome::Refused);
            EXPECT_EQ(bench.line.modelMismatchReports, 1);
            EXPECT_TRUE(bench.radio.rowsWritten.empty());
            EXPECT_FALSE(bench.line.sentEnd());
            EXPECT_TRUE(bench.line.promptsAt.empty());
            EXPECT_FALSE(bench.line.portOpen);
        } else {
            EXPECT_EQ(bench.outcome(), CloneOutcome::Completed);
            EXPECT_EQ(bench.line.modelMismatchReports, 0);
            EXPECT_EQ(bench.radio.rowsWritten.size(), 10u);
        }
        expectHostContractKept(bench.line);
    }
}

// --- failures -------------------------------------------------------------------------------

TEST(TuningExchangeFailure, WrongReplyStopsAtOnceWithoutTheRetryQuestion) {
    struct Case {
        const char* name;
        TuningDirection direction;
        int message;
        sim::ScriptedRadio::Fault fault;
        int messagesSent;
    };
    // message is the index in line.sent whose reply is faulted; messagesSent is the count sent
    // when the exchange stops. For a write, index 3 is row 129's request, so index 7 is row 133's
    // and eight messages have gone out.
    const std::vector<Case> cases{
        {"stray byte for the handshake", TuningDirection::Read, 0, answerWith({0x15}), 1},
        {"identity acknowledgement refused", TuningDirection::Read, 2, answerWith({0x15}), 3},
        {"block acknowledgement refused", TuningDirection::Read, 4, answerWith({0x00}), 5},
        {"model row acknowledgement refused", TuningDirection::Read, 24, answerWith({0x15}), 25},
        {"written block refused", TuningDirection::Write, 7, answerWith({0x15}), 8},
        // The ninth byte is left waiting and taken as the next acknowledgement.
        {"identity one byte too long", TuningDirection::Write, 1,
         answerWith({'O', 'R', ' ', 'V', 'E', 'L', '2', 0x33, 0x4F}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(c.direction);
        bench.radio.faults[c.message] = c.fault;
        // If the question were asked, Retry would restart the handshake and the counts checked
        // below would not hold.
        bench.line.prompt = [] { return RetryAnswer::Retry; }; // must not be asked
        ASSERT_TRUE(bench.run());
        EXPECT_EQ(bench.outcome(), CloneOutcome::Failed);
        EXPECT_TRUE(bench.line.promptsAt.empty());
        EXPECT_EQ(static_cast<int>(bench.line.sent.size()), c.messagesSent);
        EXPECT_FALSE(bench.line.sentEnd());
        EXPECT_FALSE(bench.line.portOpen);
        expectHostContractKept(bench.line);
    }
}

// A reply cut short never completes: like silence, it leads to the question after 500 ms.
TEST(TuningExchangeFailure, ShortReplyAsksAfterTheTimeout) {
    // Faults the identity request (1), row 129's read request (3) and row 208's (23). Each time,
    // the question comes exactly kTimeoutMs after the faulted message was sent.
    for (const int message : {1, 3, 23}) {
        SCOPED_TRACE(message);
        Bench bench(TuningDirection::Read);
        bench.radio.faults[message] = shortBy(1);
        ASSERT_TRUE(bench.run());
        EXPECT_EQ(bench.outcome(), CloneOutcome::Cancelled);
        ASSERT_EQ(bench.line.promptsAt.size(), 1u);
        EXPECT_EQ(bench.line.promptsAt[0] - bench.line.sentAt[static_cast<std::size_t>(message)],
                  RadioExchange::kTimeoutMs);
        expectHostContractKept(bench.line);
    }
}

TEST(TuningExchangeFailure, SilenceAsksAndRetryStartsAgainWithTheHandshake) {
    Bench bench(TuningDirection::Write);
    // In a write, index 3 is row 129, so index 5 is row 131.
    bench.radio.faults[5] = silence(); // the third write block
    bench.line.prompt = [] { return RetryAnswer::Retry; };
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Completed);
    ASSERT_EQ(bench.line.promptsAt.size(), 1u);
    EXPECT_EQ(bench.line.promptsAt[0] - bench.line.sentAt[5], RadioExchange::kTimeoutMs);
    // Six messages (indices 0-5) precede the retry. The retry is a whole new exchange of fourteen:
    // the three handshake messages, ten write requests and the end, so the end is sent only once.
    ASSERT_GT(bench.line.sent.size(), 6u);
    EXPECT_EQ(bench.line.sent[6], kProgram);
    EXPECT_EQ(bench.countOf(kProgram), 2);
    EXPECT_EQ(bench.countOf(kEnd), 1);
    EXPECT_EQ(bench.line.sent.size(), 6u + 14u);
    expectHostContractKept(bench.line);
}

TEST(TuningExchangeFailure, CancelAtTheQuestionEndsWithoutTheEnd) {
    Bench bench(TuningDirection::Read);
    // Index 2 is the acknowledgement after the identity. With no prompt set, the question cancels,
    // so only three messages go out and no end is sent.
    bench.radio.faults[2] = silence();
    ASSERT_TRUE(bench.run());
    EXPECT_EQ(bench.outcome(), CloneOutcome::Cancelled);
    EXPECT_EQ(bench.line.promptsAt.size(), 1u);
    EXPECT_EQ(bench.line.sent.size(), 3u);
    EXPECT_FALSE(bench.line.portOpen);
    expectHostContractKept(bench.line);
}

// --- adopting a read ------------------------------------------------------------------------

TEST(AdoptTuningRead, CopiesOnlyTheTuningRowsAndTheModelRow) {
    // Target and read images come from different seeds, so every row the adoption copies shows as
    // changed. Only rows 129-138 and 208 may differ, the rows a tuning read fetches.
    const ImageBytes before = patternedBytes(1);
    MemoryImage target;
    target.importBytes(before);
    MemoryImage read;
    read.importBytes(patternedBytes(2));
    adoptTuningRead(target, read);
    EXPECT_EQ(changedRows(before, target.exportBytes()),
              (std::vector<int>{129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 208}));
    EXPECT_EQ(target.readBlock(208), read.readBlock(208));
    EXPECT_EQ(target.readBlock(129), read.readBlock(129));
    EXPECT_EQ(target.readBlock(138), read.readBlock(138));
}

} // namespace
} // namespace orvel
