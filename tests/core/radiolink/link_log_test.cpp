// SPDX-License-Identifier: GPL-3.0-or-later
// The link log's lines: each kind written and read back, the answers a replay gives, and the
// files that are refused with the line at fault.

#include "radiolink/link_log.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace orvel::linklog {
namespace {

// Checks the link log text format. `entryLine` and `headerLine` write an entry or an exchange
// title as one line. `readLinkLog` parses text back into exchanges, or returns a `ReadError` that
// names the line at fault. `radioAnswers` pairs each sent request with the replies that followed
// it. `bytesEntry` and `textEntry` build the expected entries, and `readOk` unwraps a successful
// read. The table tests use `SCOPED_TRACE` so that a failing row names itself.
Entry bytesEntry(std::int64_t ms, Mark mark, std::vector<Byte> bytes) {
    Entry entry;
    entry.ms = ms;
    entry.mark = mark;
    entry.bytes = std::move(bytes);
    return entry;
}

Entry textEntry(std::int64_t ms, Mark mark, std::string text, std::string answer = {}) {
    Entry entry;
    entry.ms = ms;
    entry.mark = mark;
    entry.text = std::move(text);
    entry.answer = std::move(answer);
    return entry;
}

// When the read fails, the line and reason are reported as a test failure. An empty result is
// returned, so any size assertion that follows fails as well.
std::vector<Exchange> readOk(const std::string& text) {
    auto result = readLinkLog(text);
    if (const auto* error = std::get_if<ReadError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->reason;
        return {};
    }
    return std::get<std::vector<Exchange>>(result);
}

// Pairs an entry with the exact text line it must be written as, newline included.
struct LineCase {
    const char* name;
    Entry entry;
    const char* line;
};

// Times are written as seconds with exactly three decimals, so 12'366 ms becomes "+12.366" and 9
// ms becomes "+0.009". Bytes are written in upper-case hex, one blank apart. A question is
// followed by " → " and its answer.
TEST(LinkLogTest, EachKindOfLineIsWrittenAsShownAndReadBackTheSame) {
    const LineCase cases[] = {
        {"request", bytesEntry(0, Mark::Sent, {'P', 'R', 'O', 'G', 'R', 'A', 'M'}),
         "+0.000 > 50 52 4F 47 52 41 4D\n"},
        {"reply, hex in upper case", bytesEntry(12'366, Mark::Received, {0x57, 0x0D, 0xAB, 0xFF}),
         "+12.366 < 57 0D AB FF\n"},
        {"one byte, 9 ms", bytesEntry(9, Mark::Received, {0x06}), "+0.009 < 06\n"},
        {"event", textEntry(12'866, Mark::Event, "no reply from the radio"),
         "+12.866 ! no reply from the radio\n"},
        {"question and answer",
         textEntry(500, Mark::Question, "Check Connection. Retry or Cancel?", "Retry"),
         "+0.500 ? Check Connection. Retry or Cancel? → Retry\n"},
        {"end", textEntry(3'600'000, Mark::End, "link failed"), "+3600.000 = link failed\n"},
        {"the latest time", textEntry(kMaxMs, Mark::End, "completed"),
         "+999999999.999 = completed\n"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryLine(c.entry), c.line);
        // Each case must also read back as one exchange whose title comes from the header and
        // whose single entry equals the original.
        const std::vector<Exchange> read = readOk(headerLine("read on /dev/ttyUSB0") + c.line);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].title, "read on /dev/ttyUSB0");
        EXPECT_EQ(read[0].entries, std::vector<Entry>{c.entry});
    }
}

// The line break is replaced by a blank, so "+0.002 < 06" stays part of the event text instead of
// being read as a reply entry.
TEST(LinkLogTest, ALineBreakInATextCannotStartALineOfItsOwn) {
    const Entry entry = textEntry(1, Mark::Event, "lost (cable\n+0.002 < 06)");
    EXPECT_EQ(entryLine(entry), "+0.001 ! lost (cable +0.002 < 06)\n");
    EXPECT_EQ(headerLine("read on a\nb"), "# orvel link log: read on a b\n");
}

// CRLF endings are accepted, and blank lines are skipped. "#" lines that are not headers are also
// skipped. Each header opens a new exchange, and the last line needs no newline.
TEST(LinkLogTest, ExchangesCommentsBlankLinesAndCrLfAreRead) {
    const std::vector<Exchange> read = readOk("# orvel link log: write on COM3\r\n"
                                              "+0.000 > 45\r\n"
                                              "\n"
                                              "# a note someone added\n"
                                              "+0.020 = completed\n"
                                              "# orvel link log: read on COM3\n"
                                              "+0.000 > 02");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].title, "write on COM3");
    EXPECT_EQ(read[0].entries, (std::vector<Entry>{bytesEntry(0, Mark::Sent, {0x45}),
                                                   textEntry(20, Mark::End, "completed")}));
    EXPECT_EQ(read[1].entries, std::vector<Entry>{bytesEntry(0, Mark::Sent, {0x02})});
}

// The line number is counted from 1. An empty text has no line at all and reports 0.
struct RefusedCase {
    const char* name;
    const char* text;
    int line;
};

// A time needs exactly three decimals and at most nine digits of seconds. A mark needs one blank
// after it. Bytes must come as full hex pairs with single blanks between them and none at the end.
// Text entries must not be empty, and a question needs an answer. Times must not go backwards.
TEST(LinkLogTest, WhatIsNoLinkLogIsRefusedAtItsLine) {
    const RefusedCase cases[] = {
        {"empty", "", 0},
        {"another file", "PK\x03\x04", 1},
        {"a line before the header", "+0.000 > 06\n# orvel link log: read on x\n", 1},
        {"no time", "# orvel link log: r\n> 06\n", 2},
        {"two decimals", "# orvel link log: r\n+0.00 > 06\n", 2},
        {"ten digits of seconds", "# orvel link log: r\n+1234567890.000 > 06\n", 2},
        {"unknown mark", "# orvel link log: r\n+0.000 * 06\n", 2},
        {"no blank after the mark", "# orvel link log: r\n+0.000 >06\n", 2},
        {"no bytes", "# orvel link log: r\n+0.000 > \n", 2},
        {"a lone digit", "# orvel link log: r\n+0.000 < 0\n", 2},
        {"not hex", "# orvel link log: r\n+0.000 < 0G\n", 2},
        {"two blanks", "# orvel link log: r\n+0.000 < 06  06\n", 2},
        {"a blank at the end", "# orvel link log: r\n+0.000 < 06 \n", 2},
        {"question without answer", "# orvel link log: r\n+0.000 ? Retry or Cancel?\n", 2},
        {"answer missing", "# orvel link log: r\n+0.000 ? Retry or Cancel? → \n", 2},
        {"empty event", "# orvel link log: r\n+0.000 ! \n", 2},
        {"time goes back", "# orvel link log: r\n+0.500 > 06\n+0.499 < 06\n", 3},
    };
    // Only the line and the fact that a reason is given are checked, not the wording of the
    // reason.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = readLinkLog(c.text);
        ASSERT_TRUE(std::holds_alternative<ReadError>(result));
        EXPECT_EQ(std::get<ReadError>(result).line, c.line);
        EXPECT_FALSE(std::get<ReadError>(result).reason.empty());
    }
}

TEST(LinkLogTest, EachRequestIsAnsweredByWhatCameAfterItTimedFromTheLineBefore) {
    const std::vector<Exchange> read =
        readOk("# orvel link log: read on x\n"
               "+0.000 < 00\n" // before any request: answers none
               "+0.000 > 50\n"
               "+0.003 < 00\n"
               "+0.053 < 06\n"
               "+0.060 > 02\n"
               "+0.560 ! no reply from the radio\n"
               "+0.560 ? Check Connection. Retry or Cancel? → Retry\n"
               "+0.561 > 50\n"
               "+0.570 < 06\n"
               "# orvel link log: read on x\n"
               "+0.000 > 45\n");
    using Part = Answer::Part;
    // The first request gets two replies: the first is timed from the request line before it
    // (0.003 − 0.000 → 3 ms), the second from that reply (0.053 − 0.003 → 50 ms). The reply before
    // any request is dropped. {0x02} gets nothing, because the event and question lines are not
    // replies. The second {0x50} is answered after 0.570 − 0.561 = 9 ms. A new header starts
    // afresh.
    const std::vector<Answer> expected{
        {{0x50}, {Part{3, {0x00}}, Part{50, {0x06}}}},
        {{0x02}, {}},
        {{0x50}, {Part{9, {0x06}}}},
        {{0x45}, {}},
    };
    EXPECT_EQ(radioAnswers(read), expected);
}

} // namespace
} // namespace orvel::linklog
