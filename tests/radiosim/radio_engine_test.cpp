// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/container.h"
#include "image/band.h"
#include "radio_engine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace orvel::radiosim {
namespace {

using ByteVector = std::vector<Byte>;
using namespace std::chrono_literals;

// ---- The host's side, written out message by message ------------------------------------

ByteVector handshake() {
    return {kHandshake.begin(), kHandshake.end()};
}

// 'R', the address high byte, the address low byte, and length 0x10.
ByteVector readRequest(int address) {
    return {'R', static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF), 0x10};
}

// Takes the 16 data bytes from the image at the address, then appends the low byte of their sum.
// The same framing serves as the expected reply to a read.
ByteVector writeRequest(const MemoryImage& image, int address) {
    ByteVector request{'W', static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF),
                       0x10};
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) {
        request.push_back(image.read(address + i));
        sum += image.read(address + i);
    }
    request.push_back(static_cast<Byte>(sum & 0xFF));
    return request;
}

// The radio's answer to a read request: the block framed like a write block.
ByteVector blockReply(const MemoryImage& memory, int address) {
    // The reply starts with 'W', not 'R', and is 21 bytes long: 4 header bytes, 16 data bytes and
    // the checksum.
    return writeRequest(memory, address);
}

// Seven bytes from 0xD00 to 0xD06 plus kIdentityTail: the eight bytes an identity request is
// answered with when no identity is set.
ByteVector identityOf(const MemoryImage& memory) {
    ByteVector id;
    for (int i = 0; i < 7; ++i)
        id.push_back(memory.read(0xD00 + i));
    id.push_back(kIdentityTail);
    return id;
}

struct Message {
    ByteVector request;
    // logLine is the exact text the engine's log entry for this message must give, including its
    // number.
    ByteVector reply; // what the radio must answer; empty for none
    std::string logLine;
};

using Dialogue = std::vector<Message>;

// Builds the messages of a dialogue as the host sends them, numbering them for the log.
class DialogueBuilder {
  public:
    // Numbers messages from 1 in the order they are added. A log line reads like "4 R 0D00".
    DialogueBuilder& add(ByteVector request, ByteVector reply, const std::string& what) {
        ++number_;
        dialogue_.push_back(
            {std::move(request), std::move(reply), std::to_string(number_) + " " + what});
        return *this;
    }
    // Three messages: the handshake answered by ACK, the identity request answered by the radio's
    // identity, and the host's ACK echoed back as ACK.
    DialogueBuilder& opening(const MemoryImage& radio) {
        return add(handshake(), {kAck}, "PROGRAM")
            .add({kIdentityRequest}, identityOf(radio), "IDENT")
            .add({kAck}, {kAck}, "ACK");
    }
    // The row is turned into an address by multiplying by 16: row 0xD0 becomes "R 0D00". The
    // host's ACK after each block is a numbered message of its own.
    DialogueBuilder& read(const MemoryImage& radio, int row) {
        return add(readRequest(row * 16), blockReply(radio, row * 16), "R " + hex(row * 16))
            .add({kAck}, {kAck}, "ACK");
    }
    // A write is one message and gets a single ACK; no host ACK follows it.
    DialogueBuilder& write(const MemoryImage& host, int row) {
        return add(writeRequest(host, row * 16), {kAck}, "W " + hex(row * 16));
    }
    // Only the End resets the count. A handshake sent in the middle of a session keeps counting,
    // as faultScript relies on.
    DialogueBuilder& end() {
        add({kEnd}, {}, "E");
        number_ = 0;
        return *this;
    }
    Dialogue build() const { return dialogue_; }

  private:
    // Four upper-case hex digits; the buffer also holds larger values up to 0xFFFF.
    static std::string hex(int address) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", address);
        return text;
    }
    Dialogue dialogue_;
    int number_ = 0;
};

// Both ends are included; first > last gives an empty list.
std::vector<int> rows(int first, int last) {
    std::vector<int> result;
    for (int row = first; row <= last; ++row)
        result.push_back(row);
    return result;
}

// What a radio in use might hold: every byte different from its neighbours.
MemoryImage patternedRadio() {
    // Every address below 0xD00 gets a * 7 + 3, truncated to 8 bits: address 1 holds 10 and
    // address 2 holds 17. The identity row and everything above it keep the defaults.
    MemoryImage memory = RadioEngine::defaultMemory();
    for (int a = 0; a < 0xD00; ++a)
        memory.write(a, static_cast<Byte>(a * 7 + 3));
    return memory;
}

// A host image of the same model whose contents differ from the radio's everywhere else.
MemoryImage hostImage(const MemoryImage& radio) {
    // XOR with 0x5A changes every byte outside 0xD00 to 0xD06, so any row written from the host
    // visibly changes the radio. The identity bytes are left alone so both images keep the same
    // identity.
    MemoryImage host = radio;
    for (int a = 0; a < 4096; ++a)
        if (a < 0xD00 || a > 0xD06)
            host.write(a, static_cast<Byte>(radio.read(a) ^ 0x5A));
    return host;
}

// ---- Running dialogues --------------------------------------------------------------------

ByteVector joined(const std::vector<Reply>& replies) {
    ByteVector bytes;
    for (const Reply& reply : replies)
        bytes.insert(bytes.end(), reply.bytes.begin(), reply.bytes.end());
    return bytes;
}

std::vector<std::string> logLines(const RadioEngine& engine) {
    std::vector<std::string> lines;
    for (const LoggedRequest& request : engine.requests())
        lines.push_back(request.text());
    return lines;
}

// Sends each message one byte at a time: nothing may come back before its last byte.
void runByteByByte(RadioEngine& engine, const Dialogue& dialogue) {
    // Every byte but the last must get no reply. The ASSERT leaves this helper at the first early
    // reply, skipping the remaining messages.
    for (std::size_t m = 0; m < dialogue.size(); ++m) {
        const ByteVector& request = dialogue[m].request;
        for (std::size_t i = 0; i + 1 < request.size(); ++i)
            ASSERT_TRUE(engine.feed(std::span(&request[i], 1)).replies.empty())
                << "message " << m << " answered early, at byte " << i;
        EXPECT_EQ(joined(engine.feed(std::span(&request.back(), 1)).replies), dialogue[m].reply)
            << "message " << m << ": " << dialogue[m].logLine;
    }
}

// Sends the whole dialogue as one stream cut at random places.
void runInRandomSplits(RadioEngine& engine, const Dialogue& dialogue, unsigned seed) {
    // The whole dialogue is concatenated into one stream, and so are all the expected replies.
    ByteVector stream, expected;
    for (const Message& message : dialogue) {
        stream.insert(stream.end(), message.request.begin(), message.request.end());
        expected.insert(expected.end(), message.reply.begin(), message.reply.end());
    }
    std::mt19937 random(seed);
    // A length of 0 is allowed, so empty feeds are exercised too.
    std::uniform_int_distribution<std::size_t> length(0, 40);
    ByteVector replies;
    for (std::size_t at = 0; at < stream.size();) {
        // The last chunk is cut short so that it never reaches past the end of the stream.
        const std::size_t n = std::min(length(random), stream.size() - at);
        const ByteVector out = joined(engine.feed(std::span(stream).subspan(at, n)).replies);
        replies.insert(replies.end(), out.begin(), out.end());
        at += n;
    }
    EXPECT_EQ(replies, expected);
}

std::vector<std::string> expectedLog(const Dialogue& dialogue) {
    std::vector<std::string> lines;
    for (const Message& message : dialogue)
        lines.push_back(message.logLine);
    return lines;
}

// ---- Whole dialogues ----------------------------------------------------------------------

enum class Split { ByteByByte, RandomSplits };

struct DialogueCase {
    const char* name;
    bool write;
    std::vector<int> blockRows;
    Split split;
};

// Appends the split style, for example "CloneReadByteByByte", so the two cases sharing a name get
// distinct test names.
std::string caseName(const testing::TestParamInfo<DialogueCase>& info) {
    return std::string(info.param.name) +
           (info.param.split == Split::ByteByByte ? "ByteByByte" : "InRandomSplits");
}

void PrintTo(const DialogueCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, AnswersEveryRequestAndLogsItInOrder) {
    const DialogueCase& c = GetParam();
    const MemoryImage radio = patternedRadio();
    const MemoryImage host = hostImage(radio);

    DialogueBuilder builder;
    builder.opening(radio);
    for (const int row : c.blockRows) {
        if (c.write)
            builder.write(host, row);
        else
            builder.read(radio, row);
    }
    const Dialogue dialogue = builder.end().build();

    // A fresh engine for each seed, so one run's state cannot carry into the next.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RadioEngine engine(radio);
        if (c.split == Split::ByteByByte)
            runByteByByte(engine, dialogue);
        else
            runInRandomSplits(engine, dialogue, seed);
        EXPECT_EQ(logLines(engine), expectedLog(dialogue));
        // The closing End must leave the engine out of session.
        EXPECT_FALSE(engine.inSession());

        // Only written rows change; a read dialogue must leave memory exactly as it was.
        MemoryImage expectedMemory = radio;
        if (c.write)
            for (const int row : c.blockRows)
                expectedMemory.writeBlock(row, host.readBlock(row));
        EXPECT_EQ(engine.memory(), expectedMemory);
        if (c.split == Split::ByteByByte)
            break; // nothing random about it
    }
}

// Rows 0 to 128 and 145 to 253, 238 rows in all. Rows 129 to 144, 254 and 255 are left out.
std::vector<int> cloneWriteRows() {
    std::vector<int> result = rows(0, 128);
    const std::vector<int> upper = rows(145, 253);
    result.insert(result.end(), upper.begin(), upper.end());
    return result;
}

// Rows 129 to 138 and row 208, which is 0xD0, the row holding the identity at 0xD00.
std::vector<int> tuningReadRows() {
    std::vector<int> result = rows(129, 138);
    result.push_back(208);
    return result;
}

INSTANTIATE_TEST_SUITE_P(Dialogues, DialogueTest,
                         testing::ValuesIn(std::vector<DialogueCase>{
                             {"CloneRead", false, rows(0, 255), Split::ByteByByte},
                             {"CloneRead", false, rows(0, 255), Split::RandomSplits},
                             {"CloneWrite", true, cloneWriteRows(), Split::ByteByByte},
                             {"CloneWrite", true, cloneWriteRows(), Split::RandomSplits},
                             {"TuningRead", false, tuningReadRows(), Split::ByteByByte},
                             {"TuningRead", false, tuningReadRows(), Split::RandomSplits},
                             {"TuningWrite", true, rows(129, 138), Split::ByteByByte},
                             {"TuningWrite", true, rows(129, 138), Split::RandomSplits},
                         }),
                         caseName);

// One engine carries three sessions in turn, so the count must come from the End of a session that
// actually wrote.
TEST(RadioEngineTest, ReportsAWriteSessionOnlyWhenItEnds) {
    const MemoryImage radio = patternedRadio();
    const MemoryImage host = hostImage(radio);
    RadioEngine engine(radio);

    const Dialogue readOnly = DialogueBuilder().opening(radio).read(radio, 3).end().build();
    const Dialogue write = DialogueBuilder().opening(radio).write(host, 3).end().build();

    for (const Message& message : readOnly)
        EXPECT_EQ(engine.feed(message.request).writeSessionsCompleted, 0) << message.logLine;
    for (std::size_t m = 0; m + 1 < write.size(); ++m)
        EXPECT_EQ(engine.feed(write[m].request).writeSessionsCompleted, 0) << write[m].logLine;
    EXPECT_EQ(engine.feed(write.back().request).writeSessionsCompleted, 1);
    // The next session reads only.
    for (const Message& message : readOnly)
        EXPECT_EQ(engine.feed(message.request).writeSessionsCompleted, 0) << message.logLine;
}

// ---- Synchronisation ----------------------------------------------------------------------

struct NoiseCase {
    const char* name;
    ByteVector before; // bytes ahead of the handshake
};

void PrintTo(const NoiseCase& c, std::ostream* os) {
    *os << c.name;
}

class NoiseBeforeHandshakeTest : public testing::TestWithParam<NoiseCase> {};

TEST_P(NoiseBeforeHandshakeTest, IsIgnoredAndTheHandshakeStillOpensASession) {
    // A default-constructed engine holds the default memory, so the expected identity is read back
    // from engine.memory().
    RadioEngine engine;
    ByteVector stream = GetParam().before;
    const ByteVector hello = handshake();
    stream.insert(stream.end(), hello.begin(), hello.end());
    stream.push_back(kIdentityRequest);

    ByteVector replies;
    for (const Byte b : stream) {
        const ByteVector out = joined(engine.feed(std::span(&b, 1)).replies);
        replies.insert(replies.end(), out.begin(), out.end());
    }
    ByteVector expected{kAck};
    const ByteVector id = identityOf(engine.memory());
    expected.insert(expected.end(), id.begin(), id.end());
    EXPECT_EQ(replies, expected);

    // All the noise, whatever its shape, becomes one Ignored entry holding exactly those bytes.
    // Numbering starts at 1 with the handshake that follows.
    ASSERT_EQ(engine.requests().size(), 3u);
    EXPECT_EQ(engine.requests()[0].kind, RequestKind::Ignored);
    EXPECT_EQ(engine.requests()[0].bytes, GetParam().before);
    EXPECT_EQ(engine.requests()[1].text(), "1 PROGRAM");
    EXPECT_EQ(engine.requests()[2].text(), "2 IDENT");
}

INSTANTIATE_TEST_SUITE_P(
    Noise, NoiseBeforeHandshakeTest,
    testing::ValuesIn(std::vector<NoiseCase>{
        {"Garbage", {0x00, 0xFF, 'x', 'y'}},
        {"CutOffHandshake", {'P', 'R', 'O', 'G', 'R', 'A'}},
        {"DoubledP", {'P'}},
        {"HandshakeWithWrongLastLetter", {'P', 'R', 'O', 'G', 'R', 'A', 'X'}},
        {"MessagesBeforeTheSession", {0x02, 0x06, 'R', 0x00, 0x00, 0x10, 'E', 'W'}},
    }),
    [](const testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

// Noise on the line, however long, costs neither memory nor time: the log keeps the first
// bytes of the run and counts the rest, and the handshake after it is answered as ever.
TEST(RadioEngineTest, LongNoiseIsCountedNotKept) {
    RadioEngine engine;
    // 64 KiB fed in 16 chunks of 4096 bytes.
    ByteVector noise(std::size_t{64} * 1024);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<Byte>(i % 64); // never 'P' (0x50)
    constexpr std::size_t kChunk = 4096;      // as the pseudo-terminal delivers it
    for (std::size_t at = 0; at < noise.size(); at += kChunk)
        EXPECT_TRUE(engine.feed(std::span(noise).subspan(at, kChunk)).replies.empty());
    EXPECT_EQ(joined(engine.feed(handshake()).replies), ByteVector{kAck});

    ASSERT_EQ(engine.requests().size(), 2u);
    const LoggedRequest& run = engine.requests()[0];
    EXPECT_EQ(run.bytes, ByteVector(noise.begin(), noise.begin() + kIgnoredBytesKept));
    EXPECT_EQ(run.ignoredCount, noise.size());
    const std::string line = run.text();
    EXPECT_EQ(line.substr(0, 19), "- ignored 00 01 02 ");
    EXPECT_TRUE(line.ends_with(" 3E 3F ... (65536 bytes)")) << line;
    // "- ignored" is 9 characters, each kept byte adds 3 (" XX"), and " ... (65536 bytes)" adds
    // 18.
    EXPECT_EQ(line.size(), 9 + 3 * kIgnoredBytesKept + 18);
    EXPECT_EQ(engine.requests()[1].text(), "1 PROGRAM");

    // A short run is shown whole, as always.
    engine.forgetRequests(2);
    engine.feed(ByteVector{0x00, 0xFF});
    ASSERT_EQ(engine.requests().size(), 1u);
    EXPECT_EQ(engine.requests()[0].text(), "- ignored 00 FF");
}

TEST(RadioEngineTest, AfterTheEndWaitsForTheNextHandshake) {
    RadioEngine engine;
    engine.feed(handshake());
    engine.feed(ByteVector{kEnd});
    // After End, the identity request and ACK get no answer until a handshake opens a new session.
    EXPECT_TRUE(engine.feed(ByteVector{kIdentityRequest, kAck}).replies.empty());
    EXPECT_EQ(joined(engine.feed(handshake()).replies), ByteVector{kAck});
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies),
              identityOf(engine.memory()));
}

// The first feed logs 0x99 'P' 'R' as one ignored run, and the identity request after it is still
// answered. In "PROPROGRAM", the leading "PRO" is dropped and the rest is a full handshake.
// Numbering continues at 3 because no End came between.
TEST(RadioEngineTest, InASessionAStrayByteOrCutOffHandshakeDoesNotSwallowTheNextMessage) {
    RadioEngine engine;
    engine.feed(handshake());
    // 'P' 'R' looks like a handshake starting; the 02 after it is a message of its own.
    EXPECT_EQ(joined(engine.feed(ByteVector{0x99, 'P', 'R', kIdentityRequest}).replies),
              identityOf(engine.memory()));
    // The host starting over in the middle of a session is answered like the first time.
    EXPECT_EQ(
        joined(engine.feed(ByteVector{'P', 'R', 'O', 'P', 'R', 'O', 'G', 'R', 'A', 'M'}).replies),
        ByteVector{kAck});
    EXPECT_EQ(logLines(engine),
              (std::vector<std::string>{"1 PROGRAM", "- ignored 99 50 52", "2 IDENT",
                                        "- ignored 50 52 4F", "3 PROGRAM"}));
}

// ---- Requests the radio cannot carry out ---------------------------------------------------

struct RefusedCase {
    const char* name;
    ByteVector request;
    const char* logLine;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedRequestTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRequestTest, IsAnsweredWithNakAndChangesNothing) {
    const MemoryImage radio = patternedRadio();
    RadioEngine engine(radio);
    engine.feed(handshake());
    // The handshake is message 1, so each refused request logs as message 2.
    EXPECT_EQ(joined(engine.feed(GetParam().request).replies), ByteVector{kNak});
    EXPECT_EQ(engine.memory(), radio);
    EXPECT_EQ(engine.requests().back().text(), GetParam().logLine);
    // The radio stays in step: the next request is answered normally.
    EXPECT_EQ(joined(engine.feed(ByteVector{kAck}).replies), ByteVector{kAck});
}

// Builds a valid write from the 16-aligned address (address & 0xFF0), then overwrites the address
// and length bytes and shifts the checksum by checksumDelta. For 0x1000, the data comes from 0x000
// while the header says 0x1000.
ByteVector writeWith(int address, Byte lengthByte, int checksumDelta) {
    ByteVector request = writeRequest(hostImage(patternedRadio()), address & 0xFF0);
    request[1] = static_cast<Byte>(address >> 8);
    request[2] = static_cast<Byte>(address & 0xFF);
    request[3] = lengthByte;
    request.back() = static_cast<Byte>(request.back() + checksumDelta);
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedRequestTest,
    testing::ValuesIn(std::vector<RefusedCase>{
        {"WriteWithWrongChecksum", writeWith(0x810, 0x10, 1), "2 W 0810 bad-checksum"},
        {"WriteWithWrongLength", writeWith(0x810, 0x08, 0), "2 W 0810 malformed"},
        {"WritePastTheEnd", writeWith(0xFF8, 0x10, 0), "2 W 0FF8 malformed"},
        {"WriteBeyondMemory", writeWith(0x1000, 0x10, 0), "2 W 1000 malformed"},
        {"ReadWithWrongLength", {'R', 0x08, 0x10, 0x20}, "2 R 0810 malformed"},
        {"ReadPastTheEnd", {'R', 0x0F, 0xF1, 0x10}, "2 R 0FF1 malformed"},
    }),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(RadioEngineTest, ReadsTheLastBlockAndUnalignedAddresses) {
    const MemoryImage radio = patternedRadio();
    RadioEngine engine(radio);
    engine.feed(handshake());
    // 0xFF0 is the highest address where a full 16-byte block still fits.
    EXPECT_EQ(joined(engine.feed(readRequest(0xFF0)).replies), blockReply(radio, 0xFF0));
    // A read need not start on a row boundary: 0x123 returns 0x123 to 0x132.
    EXPECT_EQ(joined(engine.feed(readRequest(0x123)).replies), blockReply(radio, 0x123));
}

// ---- Identity and the unprogrammed radio ---------------------------------------------------

TEST(RadioEngineTest, IdentityFollowsTheMemoryUnlessOneIsSet) {
    RadioEngine engine;
    engine.feed(handshake());
    // The default memory answers as "OR VEL1" followed by the tail byte.
    const ByteVector orvelVhf{'O', 'R', ' ', 'V', 'E', 'L', '1', kIdentityTail};
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies), orvelVhf);

    // A write of the model row changes what the radio says it is.
    MemoryImage uhf = engine.memory();
    uhf.write(0xD06, '2');
    // The write goes through the session opened above. Because 0xD06 is inside row 0xD0, the
    // identity follows the stored memory.
    engine.feed(writeRequest(uhf, 0xD00));
    ByteVector orvelUhf = orvelVhf;
    orvelUhf[6] = '2';
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies), orvelUhf);

    // A set identity is eight bytes, and its last byte replaces kIdentityTail too.
    const Identity other{'X', 'Y', 'Z', 'Z', 'Y', '9', '3', 0xAB};
    engine.setIdentity(other);
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies),
              ByteVector(other.begin(), other.end()));
    // Reverts to memory, which still holds the '2' written above.
    engine.useMemoryIdentity();
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies), orvelUhf);
}

TEST(RadioEngineTest, UnprogrammedRadioIsErasedApartFromItsIdentityAndBand) {
    const MemoryImage memory = RadioEngine::defaultMemory();
    EXPECT_EQ(deriveBandLimits(memory), (BandLimits{134, 176}));
    EXPECT_EQ(memory.read(0xD07), 0x00);
    for (int a = 0; a < 4096; ++a) {
        // Identity bytes 0xD00 to 0xD0B and the two four-byte areas at 0x990 and 0xFDC are the
        // only bytes set; the band 134 to 176 is derived from them.
        const bool identityOrBand =
            (a >= 0xD00 && a <= 0xD0B) || (a >= 0x990 && a <= 0x993) || (a >= 0xFDC && a <= 0xFDF);
        if (!identityOrBand) {
            ASSERT_EQ(memory.read(a), 0xFF) << "address " << a;
        }
    }
    // Saved as a data file, it opens in the program with its band.
    const DataFileReadResult file = readDataFile(writeDataFile(memory));
    ASSERT_TRUE(std::holds_alternative<DataFile>(file));
    EXPECT_EQ(std::get<DataFile>(file).bandLimits, (BandLimits{134, 176}));
    EXPECT_EQ(std::get<DataFile>(file).image, memory);
}

// ---- Faults -------------------------------------------------------------------------------

// Two sessions. The second starts over in the middle (as a host does after a timeout), so its
// message numbers run past those of the first.
//   1: 1 PROGRAM, 2 IDENT, 3 ACK, 4 R 0D00, 5 ACK, 6 W 0810, 7 E
//   2: 1 PROGRAM, 2 IDENT, 3 ACK, 4 R 0D00, 5 PROGRAM, 6 IDENT, 7 ACK, 8 R 0D00, 9 E
Dialogue faultScript(const MemoryImage& radio) {
    // Script indices: session 1 runs from 0 to 6, with the write at 5 and the End at 6. Session 2
    // runs from 7 to 15, with its fresh start at 11 and "8 R 0D00" at 14.
    const MemoryImage host = hostImage(radio);
    return DialogueBuilder()
        .opening(radio)
        .read(radio, 0xD0)
        .write(host, 0x81)
        .end()
        .opening(radio)
        .add(readRequest(0xD00), blockReply(radio, 0xD00), "R 0D00")
        .opening(radio)
        .add(readRequest(0xD00), blockReply(radio, 0xD00), "R 0D00")
        .end()
        .build();
}

// None drops the reply entirely. InvertFirstExamined flips byte 4 of a 21-byte block, its first
// data byte, and byte 0 of any other reply. LoseLast drops the reply's last byte.
enum class Damage { None, InvertFirstExamined, LoseLast };

struct FaultCase {
    const char* name;
    FaultPlan plan;
    // Each reply from this index to the end of the script is expected to be empty; -1 means none.
    int silentFromIndex = -1; // index in the script from which nothing is answered
    std::vector<std::pair<int, Damage>> damaged;
};

// Sets one optional field of FaultPlan through a pointer to member, leaving every other fault
// unset.
FaultPlan plan(std::optional<int> FaultPlan::*fault, int n) {
    FaultPlan p;
    p.*fault = n;
    return p;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, StrikesTheRightReplyOfTheRightSession) {
    const FaultCase& c = GetParam();
    const MemoryImage radio = patternedRadio();
    const Dialogue script = faultScript(radio);

    RadioEngine engine(radio);
    engine.setFaults(c.plan);
    for (int i = 0; i < static_cast<int>(script.size()); ++i) {
        // The expected reply starts as the script's reply and is then silenced or damaged as the
        // case says.
        ByteVector expected = script[static_cast<std::size_t>(i)].reply;
        if (c.silentFromIndex >= 0 && i >= c.silentFromIndex)
            expected.clear();
        for (const auto& [index, damage] : c.damaged) {
            if (index != i)
                continue;
            if (damage == Damage::None)
                expected.clear();
            else if (damage == Damage::InvertFirstExamined)
                expected[expected.size() == 21 ? 4 : 0] ^= 0xFF;
            else
                expected.pop_back();
        }
        EXPECT_EQ(joined(engine.feed(script[static_cast<std::size_t>(i)].request).replies),
                  expected)
            << "script index " << i << ": " << script[static_cast<std::size_t>(i)].logLine;
    }
    // Faults touch replies only: the write block was stored all the same.
    EXPECT_EQ(engine.memory().readBlock(0x81), hostImage(radio).readBlock(0x81));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::ValuesIn(std::vector<FaultCase>{
        {"NoFault", {}, -1, {}},
        // Silence lasts into the next session.
        {"SilentFrom4", plan(&FaultPlan::silentFrom, 4), 3, {}},
        {"SilentFrom1", plan(&FaultPlan::silentFrom, 1), 0, {}},
        // Once: the 4th message of the second session is answered.
        {"Drop4", plan(&FaultPlan::drop, 4), -1, {{3, Damage::None}}},
        // The host's fresh start in session 2 is message 5: the ACK of session 1 is hit.
        {"Drop5", plan(&FaultPlan::drop, 5), -1, {{4, Damage::None}}},
        {"CorruptIdentity", plan(&FaultPlan::corrupt, 2), -1, {{1, Damage::InvertFirstExamined}}},
        {"CorruptAck", plan(&FaultPlan::corrupt, 3), -1, {{2, Damage::InvertFirstExamined}}},
        {"CorruptBlock", plan(&FaultPlan::corrupt, 4), -1, {{3, Damage::InvertFirstExamined}}},
        {"CorruptWriteAck", plan(&FaultPlan::corrupt, 6), -1, {{5, Damage::InvertFirstExamined}}},
        // Aimed at the End, which has no reply: spent there, not carried into session 2.
        {"CorruptTheEnd", plan(&FaultPlan::corrupt, 7), -1, {}},
        // Message 8 exists only in session 2, after its fresh start.
        {"CorruptMessage8", plan(&FaultPlan::corrupt, 8), -1, {{14, Damage::InvertFirstExamined}}},
        {"ShortBlock", plan(&FaultPlan::shortReply, 4), -1, {{3, Damage::LoseLast}}},
        {"ShortIdentity", plan(&FaultPlan::shortReply, 2), -1, {{1, Damage::LoseLast}}},
        {"ShortHandshakeAck", plan(&FaultPlan::shortReply, 1), -1, {{0, Damage::LoseLast}}},
    }),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(RadioEngineTest, HangUpStopsEverythingFromItsMessageOn) {
    const MemoryImage radio = patternedRadio();
    const Dialogue script = faultScript(radio);
    RadioEngine engine(radio);
    // Message number 6, the write block at script index 5.
    engine.setFaults(plan(&FaultPlan::hangUpAt, 6)); // the write block of session 1

    for (int i = 0; i < 5; ++i) {
        const FeedResult result = engine.feed(script[static_cast<std::size_t>(i)].request);
        EXPECT_EQ(joined(result.replies), script[static_cast<std::size_t>(i)].reply);
        EXPECT_FALSE(result.hungUp);
    }
    const FeedResult atHangUp = engine.feed(script[5].request);
    EXPECT_TRUE(atHangUp.hungUp);
    EXPECT_TRUE(atHangUp.replies.empty());
    EXPECT_TRUE(engine.hungUp());
    // The write that triggered the hang-up is neither acknowledged nor stored.
    EXPECT_EQ(engine.memory(), radio); // the write was not carried out
    for (std::size_t i = 6; i < script.size(); ++i)
        EXPECT_TRUE(engine.feed(script[i].request).replies.empty()) << i;
    // Later requests add no log entries, so the hang-up line stays last.
    EXPECT_EQ(engine.requests().back().text(), "6 W 0810 hang-up");
}

TEST(RadioEngineTest, HangUpReportedInTheFeedThatCarriesIt) {
    RadioEngine engine;
    engine.setFaults(plan(&FaultPlan::hangUpAt, 2));
    ByteVector stream = handshake();
    stream.push_back(kIdentityRequest);
    stream.push_back(kAck);
    // The identity request carries the hang-up, and the ACK after it in the same feed gets
    // nothing.
    const FeedResult result = engine.feed(stream);
    EXPECT_TRUE(result.hungUp);
    EXPECT_EQ(joined(result.replies), ByteVector{kAck}); // answered before the hang-up
}

TEST(RadioEngineTest, StrayByteArrivesAheadOfEveryHandshakeAck) {
    RadioEngine engine;
    FaultPlan faults;
    faults.strayBeforeHandshakeAck = true;
    engine.setFaults(faults);

    // Two separate replies: the stray byte at once, then the ACK after kStrayGap.
    const std::vector<Reply> expected{{{kStrayByte}, 0us}, {{kAck}, kStrayGap}};
    EXPECT_EQ(engine.feed(handshake()).replies, expected);
    EXPECT_EQ(joined(engine.feed(ByteVector{kIdentityRequest}).replies),
              identityOf(engine.memory()));
    // Also on a second handshake, sent without an End, not only the first of a session.
    EXPECT_EQ(engine.feed(handshake()).replies, expected); // the host starting over
}

TEST(RadioEngineTest, AMisstoredRowIsAcknowledgedButStoredWithItsFirstByteInverted) {
    const MemoryImage host = patternedRadio();
    RadioEngine engine;
    FaultPlan faults;
    faults.misstoredRow = 0x81;
    engine.setFaults(faults);
    engine.feed(handshake());

    // Every row is acknowledged, including the misstored one.
    for (const int row : {0x80, 0x81, 0x82})
        EXPECT_EQ(joined(engine.feed(writeRequest(host, row * 16)).replies), ByteVector{kAck});
    // Only address 0x810, the first byte of row 0x81, differs from what the host sent; its
    // neighbouring rows are stored intact.
    for (int address = 0x800; address < 0x830; ++address)
        EXPECT_EQ(engine.memory().read(address), address == 0x810
                                                     ? static_cast<Byte>(host.read(address) ^ 0xFF)
                                                     : host.read(address))
            << std::hex << address;
    // What it stores wrongly it reads back as stored.
    EXPECT_EQ(joined(engine.feed(readRequest(0x810)).replies), blockReply(engine.memory(), 0x810));
}

TEST(RadioEngineTest, LogNamesStatusAndFault) {
    const MemoryImage radio = patternedRadio();
    RadioEngine engine(radio);
    FaultPlan faults;
    faults.drop = 3;
    faults.shortReply = 4;
    engine.setFaults(faults);
    // The noise before the handshake is logged but gets no message number.
    engine.feed(ByteVector{0xAA});
    engine.feed(handshake());
    ByteVector badWrite = writeRequest(hostImage(radio), 0x20);
    // Flipping the checksum's lowest bit makes it wrong, so the write is refused.
    badWrite.back() ^= 1;
    engine.feed(badWrite);
    engine.feed(ByteVector{kAck});
    engine.feed(readRequest(0xABC));
    engine.feed(ByteVector{kEnd});
    // Drop and shortReply count messages within the session: 3 is the ACK and 4 is the read. Each
    // log line names the fault that hit it.
    EXPECT_EQ(logLines(engine),
              (std::vector<std::string>{"- ignored AA", "1 PROGRAM", "2 W 0020 bad-checksum",
                                        "3 ACK dropped", "4 R 0ABC short", "5 E"}));
}

// ---- Pacing -------------------------------------------------------------------------------

TEST(RadioEngineTest, PacedRepliesTakeTheTimeOfRequestAndReplyAt9600Baud) {
    // 10 bits at 9600 baud take 1041.67 µs, given here as 1042. 96 bytes are 960 bits, exactly 100
    // ms.
    EXPECT_EQ(lineTime(1), 1042us); // 10 bits at 9600 baud
    EXPECT_EQ(lineTime(96), 100000us);

    RadioEngine engine;
    engine.setPacing(true);
    // The delay covers the request and the reply together: 7 handshake bytes plus 1 ACK.
    EXPECT_EQ(engine.feed(handshake()).replies.at(0).delay, lineTime(7 + 1));
    EXPECT_EQ(engine.feed(ByteVector{kIdentityRequest}).replies.at(0).delay, lineTime(1 + 8));
    EXPECT_EQ(engine.feed(readRequest(0)).replies.at(0).delay, lineTime(4 + 21));
    // The write's 21 bytes plus a one-byte ACK.
    EXPECT_EQ(engine.feed(writeRequest(engine.memory(), 0)).replies.at(0).delay, lineTime(21 + 1));

    FaultPlan faults;
    faults.strayBeforeHandshakeAck = true;
    engine.setFaults(faults);
    const std::vector<Reply> stray = engine.feed(handshake()).replies;
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].delay, lineTime(7 + 1));
    // The stray byte's delay carries the request time. The ACK then waits kStrayGap plus its own
    // byte.
    EXPECT_EQ(stray[1].delay, kStrayGap + lineTime(1));

    engine.setPacing(false);
    // With pacing off, replies carry no delay.
    EXPECT_EQ(engine.feed(readRequest(0)).replies.at(0).delay, 0us);
}

} // namespace
} // namespace orvel::radiosim
