// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/eliminator.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

// Every allocation in this test program goes through here, so a test can check that a
// refused input was refused before any large buffer was requested.
namespace {
// Holds the largest size requested since it was last set to 0.
std::atomic<std::size_t> largestAllocation{0};
} // namespace

// GCC cannot tell that these replacements pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    std::size_t seen = largestAllocation.load();
    // On failure, compare_exchange_weak reloads seen, so the loop ends once the stored maximum is
    // at least size. A larger value stored meanwhile by another thread is never lowered.
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, so a zero-size request asks for one byte and still gets a
    // non-null pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Both delete forms call free, since every block here came from malloc.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace orvel {
namespace {

// The worked example: 21 bytes, twelve of them 0xFF.
const Bytes kExampleInput{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0xFF,
                          0xFF, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0xFF};
// The header reads L = 7 (four plus three code bytes), the removed value 0xFF and n = 12. Code
// 0x7F covers the first seven 0xFF. Code 0x6C (bits 1101100) covers FF FF 41 FF FF 42 43. Code
// 0x01 covers six literals 44-49 and then the last 0xFF. The nine literals follow in order.
const Bytes kExamplePass{0x00, 0x00, 0x07, 0xFF, 0x00, 0x00, 0x0C, 0x7F, 0x6C, 0x01,
                         0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// count distinct literals (0x01, 0x02, ...), so that 0xFF wins every count tie.
Bytes literals(int count, int first = 1) {
    Bytes out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<Byte>(first + i));
    return out;
}

Bytes repeat(Byte value, std::size_t count) {
    return Bytes(count, value);
}

Bytes withField24(Bytes data, std::size_t offset, std::size_t value) {
    data[offset] = static_cast<Byte>(value >> 16);
    data[offset + 1] = static_cast<Byte>(value >> 8);
    data[offset + 2] = static_cast<Byte>(value);
    return data;
}

// Returns value as a standalone 3-byte big-endian field.
Bytes field24(std::size_t value) {
    return withField24({0, 0, 0}, 0, value);
}

TEST(EliminatorPass, WorkedExample) {
    const EliminatorPassResult pass = eliminatorPass(kExampleInput);
    EXPECT_EQ(pass.output, kExamplePass);
    EXPECT_EQ(pass.eliminatedCount, 12u);
    EXPECT_EQ(eliminatorUnpass(kExamplePass), kExampleInput);
}

struct CodeCase {
    const char* name;
    // codes is the code block expected between the header and the literals.
    Bytes input; // every case eliminates 0xFF
    Bytes codes;
};

// A flag byte has its top bit clear and marks seven positions, from bit 6 down, as b (1) or
// literal (0). The last flag byte stops at the last b. A run byte 0x80 + k means 7 + k literals
// then b, so 0xFE covers 133. 0xFF means 134 literals and no b, and the codes that follow carry
// on. Literals after the last b need no code.
TEST(EliminatorPass, FlagAndRunCodes) {
    const std::vector<CodeCase> cases{
        {"single b", {0xFF}, {0x40}},
        {"seven b fill one flag byte", repeat(0xFF, 7), {0x7F}},
        {"eighth b opens a new flag byte", repeat(0xFF, 8), {0x7F, 0x40}},
        {"six literals then b", concat({literals(6), {0xFF}}), {0x01}},
        {"seven literals then b", concat({literals(7), {0xFF}}), {0x80}},
        {"nine literals then b", concat({literals(9), {0xFF}}), {0x82}},
        {"133 literals then b", concat({literals(133), {0xFF}}), {0xFE}},
        {"134 literals then b", concat({literals(134), {0xFF}}), {0xFF, 0x40}},
        {"135 literals then b", concat({literals(135), {0xFF}}), {0xFF, 0x20}},
        {"141 literals then b", concat({literals(141), {0xFF}}), {0xFF, 0x80}},
        {"b after a run starts a fresh group",
         concat({literals(7), {0xFF}, literals(2, 0x10), {0xFF}}),
         {0x80, 0x10}},
        {"flag byte ends with the last b", {0xFF, 0x01, 0xFF, 0x02, 0x03}, {0x50}},
        {"literals after the last b need no codes", concat({{0xFF}, literals(20)}), {0x40}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t n = 0;
        Bytes rest;
        for (const Byte x : c.input) {
            if (x == 0xFF)
                ++n;
            else
                rest.push_back(x);
        }
        // The expected pass is L = 4 + codes, the removed value, n, the codes, and then the other
        // bytes in input order.
        const Bytes expected =
            concat({field24(4 + c.codes.size()), {0xFF}, field24(n), c.codes, rest});
        const EliminatorPassResult pass = eliminatorPass(c.input);
        EXPECT_EQ(pass.output, expected);
        EXPECT_EQ(pass.eliminatedCount, n);
        EXPECT_EQ(eliminatorUnpass(pass.output), c.input);
    }
}

// Byte 3 of a pass is the value removed. Frequency decides first: three 0x01 beat two 0xFF. On a
// tie the higher value wins in either order, as with 0xFF over 0x00 and 0x20 over 0x10.
TEST(EliminatorPass, MostCommonValueAndTheHigherValueOnTies) {
    const struct {
        Bytes input;
        Byte eliminated;
    } cases[]{
        {{0x00, 0xFF, 0x00, 0xFF}, 0xFF},
        {{0xFF, 0x00, 0xFF, 0x00}, 0xFF},
        {{0x10, 0x20, 0x10, 0x20, 0x05}, 0x20},
        {{0x01, 0x01, 0x01, 0xFF, 0xFF}, 0x01},
        {{0x00, 0x7F, 0x00}, 0x00},
    };
    for (const auto& c : cases) {
        const Bytes output = eliminatorPass(c.input).output;
        EXPECT_EQ(output[3], c.eliminated) << testing::PrintToString(c.input);
        EXPECT_EQ(eliminatorUnpass(output), c.input);
    }
}

TEST(EliminatorPass, RefusesEmptyInput) {
    // Both entry points throw std::invalid_argument for empty input, so a pass is never built over
    // nothing.
    EXPECT_THROW(eliminatorPass({}), std::invalid_argument);
    EXPECT_THROW(eliminatorCompress({}), std::invalid_argument);
}

// The cases show a pass kept when it adds at most one byte: seven 0xFF become 8 bytes with count
// 1. A pass adding two bytes is dropped. With no kept pass, the data is stored as it is, followed
// by count 0.
TEST(EliminatorCompress, KeepsPassesWhileTheyGrowTheDataByAtMostOneByte) {
    const struct {
        const char* name;
        Bytes data;
        Bytes file;
    } cases[]{
        {"worked example: one pass, the second would add four bytes", kExampleInput,
         concat({kExamplePass, {0x01}})},
        {"no pass pays", {'a', 'b', 'c'}, {'a', 'b', 'c', 0x00}},
        // 7 bytes -> 8: kept. The next pass would give 12 and is dropped.
        {"a pass adding one byte is kept",
         repeat(0xFF, 7),
         {0x00, 0x00, 0x05, 0xFF, 0x00, 0x00, 0x07, 0x7F, 0x01}},
        // 7 bytes -> 9: dropped.
        {"a pass adding two bytes is dropped", concat({repeat(0xFF, 6), {'a'}}),
         concat({repeat(0xFF, 6), {'a', 0x00}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = eliminatorCompress(c.data);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(eliminatorExpand(file), c.data);
    }
}

// Seven literals then b, over and over: each b costs a run code, so a pass adds seven bytes.
// It is kept anyway once the value occurs 1100 times.
TEST(EliminatorCompress, KeepsAGrowingPassThatRemoves1100Copies) {
    // Each group's 0xFF becomes one 0x80 run code, so the 7 extra bytes are the pass header. 1099
    // groups are stored uncompressed, and 1100 get at least one pass.
    const Bytes group = concat({literals(7, 0), {0xFF}});
    for (const std::size_t groups : {std::size_t{1099}, std::size_t{1100}}) {
        SCOPED_TRACE(groups);
        Bytes data;
        for (std::size_t i = 0; i < groups; ++i)
            data.insert(data.end(), group.begin(), group.end());
        ASSERT_EQ(eliminatorPass(data).output.size(), data.size() + 7);

        const Bytes file = eliminatorCompress(data);
        if (groups < 1100)
            EXPECT_EQ(file, concat({data, {0x00}}));
        else
            EXPECT_GE(file.back(), 1);
        EXPECT_EQ(eliminatorExpand(file), data);
    }
}

TEST(EliminatorCompress, RoundTripsRandomData) {
    // The fixed seed keeps failures reproducible, and 0x5A is the value made dominant.
    std::mt19937 random(20240611);
    // How often the dominant value appears, in percent: from none (long literal runs, runs of
    // 134) to almost everywhere (full flag bytes).
    for (const int dominance : {0, 1, 5, 30, 60, 90, 99}) {
        for (int round = 0; round < 40; ++round) {
            // Sizes start at 1, since empty input throws.
            const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 1500)(random);
            std::uniform_int_distribution<int> anyByte(0, 255);
            std::uniform_int_distribution<int> percent(0, 99);
            Bytes data(size);
            for (Byte& x : data)
                x = percent(random) < dominance ? Byte{0x5A} : static_cast<Byte>(anyByte(random));
            SCOPED_TRACE(testing::Message() << "dominance " << dominance << ", size " << size);

            EXPECT_EQ(eliminatorUnpass(eliminatorPass(data).output), data);
            EXPECT_EQ(eliminatorExpand(eliminatorCompress(data)), data);
        }
    }
}

TEST(EliminatorUnpass, RejectsMalformedPasses) {
    // The example pass has flag codes only; this one has a run code.
    const Bytes runPass = eliminatorPass(concat({literals(9), {0xFF}})).output;
    // Nine literals then b give run code 0x82, the first code after the 7-byte header.
    ASSERT_EQ(runPass[7], 0x82);
    Bytes shortLiterals = kExamplePass;
    shortLiterals.pop_back();
    Bytes shortRun = runPass;
    shortRun.pop_back();

    // Each case must give std::nullopt. The header fields may lie about the code block or the
    // count: the example's codes place 12 b, so n = 13 fails. The data may also end before the
    // codes are satisfied, with one literal removed.
    const struct {
        const char* name;
        Bytes pass;
    } cases[]{
        {"empty", {}},
        {"shorter than the header", Bytes(kExamplePass.begin(), kExamplePass.begin() + 6)},
        {"L below 4", withField24(kExamplePass, 0, 3)},
        {"L of 0", withField24(kExamplePass, 0, 0)},
        {"code block one byte past the end", withField24(kExamplePass, 0, 17)},
        {"code block far past the end", withField24(kExamplePass, 0, 0xFFFFFF)},
        {"n one more than the codes place", withField24(kExamplePass, 4, 13)},
        {"no codes but n > 0", withField24(Bytes{0, 0, 4, 0xFF, 0, 0, 0}, 4, 1)},
        {"literals run out inside a flag byte", shortLiterals},
        {"literals run out inside a run", shortRun},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eliminatorUnpass(c.pass), std::nullopt) << c.name;
}

TEST(EliminatorUnpass, ExpandsToAtMostOneMiB) {
    // n copies of 0xFF placed by full flag bytes, the last one cut short, then some literals.
    const auto pass = [](std::size_t n, std::size_t literalCount) {
        // n / 7 full flag bytes, plus one more 0x7F when n % 7 != 0. Only n b are placed, so that
        // last byte's extra bits go unused.
        Bytes codes(n / 7, 0x7F);
        if (n % 7 != 0)
            codes.push_back(0x7F);
        return concat(
            {field24(4 + codes.size()), {0xFF}, field24(n), codes, repeat(0x00, literalCount)});
    };
    const auto limit = kMaxExpandedPass;

    // limit - 1 b and one literal expand to exactly kMaxExpandedPass bytes and are accepted. One
    // more literal, or limit + 1 b, is refused.
    const auto atLimit = eliminatorUnpass(pass(limit - 1, 1));
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), limit);
    EXPECT_EQ(atLimit->back(), 0x00);

    EXPECT_EQ(eliminatorUnpass(pass(limit - 1, 2)), std::nullopt);
    EXPECT_EQ(eliminatorUnpass(pass(limit + 1, 0)), std::nullopt);
}

TEST(EliminatorUnpass, RefusesAHugeClaimBeforeAllocating) {
    // Ten bytes that claim 16 MiB of 0xFF.
    const Bytes pass{0x00, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x42};
    const Bytes file = concat({pass, {0x01}});
    // The reset comes after pass and file are built, so only allocations made by the two calls
    // below count. Under 1 KiB shows no buffer for the claimed n was requested.
    largestAllocation = 0;
    EXPECT_EQ(eliminatorUnpass(pass), std::nullopt);
    EXPECT_EQ(eliminatorExpand(file), std::nullopt);
    EXPECT_LT(largestAllocation.load(), std::size_t{1024});
}

TEST(EliminatorExpand, RejectsFilesThatDoNotDecode) {
    // One pass plus count 1 is the valid baseline. Each case below differs from it or is
    // degenerate.
    const Bytes exampleFile = concat({kExamplePass, {0x01}});
    ASSERT_EQ(eliminatorExpand(exampleFile), kExampleInput);

    const auto withCount = [&](Byte count) {
        Bytes file = exampleFile;
        file.back() = count;
        return file;
    };
    // Removes the final literal, just before the count byte.
    Bytes lastLiteralMissing = exampleFile;
    lastLiteralMissing.erase(lastLiteralMissing.end() - 2);
    const struct {
        const char* name;
        Bytes file;
    } cases[]{
        {"empty", {}},
        {"count byte only, 0", {0x00}},
        {"count byte only, 1", {0x01}},
        {"one pass too many", withCount(2)},
        {"255 passes", withCount(255)},
        {"pass missing its last byte", lastLiteralMissing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eliminatorExpand(c.file), std::nullopt) << c.name;
}

} // namespace
} // namespace orvel
