// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of a link log: each request answered as the log shows, in the log's order.

#include "replay_radio.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace orvel::radiosim {
namespace {

using namespace std::chrono_literals;

ReplayRadio replayOf(const std::string& text) {
    const auto log = linklog::readLinkLog(text);
    EXPECT_TRUE(std::holds_alternative<std::vector<linklog::Exchange>>(log));
    return ReplayRadio(std::get<std::vector<linklog::Exchange>>(log));
}

std::vector<Reply> fed(ReplayRadio& radio, std::vector<Byte> bytes) {
    return radio.feed(bytes).replies;
}

// A handshake answered after a stray byte; an identity request answered only on the second
// attempt; the same request answered differently each time it comes.
const std::string kLog = "# orvel link log: read on x\n"
                         "+0.001 > 50 52 4F\n"
                         "+0.004 < 00\n"
                         "+0.054 < 06\n"
                         "+0.075 > 02\n"
                         "+0.575 ! no reply from the radio\n"
                         "+0.575 ? Check Connection. Retry or Cancel? → Retry\n"
                         "+0.576 > 50 52 4F\n"
                         "+0.577 < 06\n"
                         "+0.600 > 02\n"
                         "+0.610 < 11 22\n"
                         "+0.620 < 33\n";

TEST(ReplayRadioTest, EachRequestGetsItsNextAnswerWithTheLoggedDelaysAndSilenceWhereTheLogHasIt) {
    ReplayRadio radio = replayOf(kLog);
    EXPECT_EQ(fed(radio, {0x50, 0x52, 0x4F}), (std::vector<Reply>{{{0x00}, 3ms}, {{0x06}, 50ms}}));
    EXPECT_EQ(fed(radio, {0x02}), std::vector<Reply>{}); // silent, as it was
    EXPECT_EQ(fed(radio, {0x50, 0x52, 0x4F}), (std::vector<Reply>{{{0x06}, 1ms}}));
    EXPECT_EQ(fed(radio, {0x02}), (std::vector<Reply>{{{0x11, 0x22}, 10ms}, {{0x33}, 10ms}}));
    // More often than the log shows: silence.
    EXPECT_EQ(fed(radio, {0x02}), std::vector<Reply>{});
}

TEST(ReplayRadioTest, ARequestInPiecesIsAnsweredWhenWholeAndUnknownBytesAreDropped) {
    ReplayRadio radio = replayOf(kLog);
    EXPECT_EQ(fed(radio, {0x50}), std::vector<Reply>{});
    EXPECT_EQ(fed(radio, {0x52}), std::vector<Reply>{});
    EXPECT_EQ(fed(radio, {0x4F}).size(), 2u);
    // Bytes no request of the log starts with go; what follows them is taken afresh.
    EXPECT_EQ(fed(radio, {0x50, 0x99}), std::vector<Reply>{});
    EXPECT_EQ(fed(radio, {0x02}), std::vector<Reply>{}); // the first 02: silent
    EXPECT_EQ(fed(radio, {0x50, 0x52, 0x4F, 0x02}),      // two requests at once
              (std::vector<Reply>{{{0x06}, 1ms}, {{0x11, 0x22}, 10ms}, {{0x33}, 10ms}}));
}

} // namespace
} // namespace orvel::radiosim
