// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the clone exchange: a radio whose every reply comes from the input.
// A read runs first, then a write, each taking replies from where the other left off.
// Whatever the radio says, each exchange must end within a bounded number of events, call
// finished() once and nothing after it, and keep to the dialogue: a read changes only rows
// it asked for, a write never changes the image, sends only rows 0-128 and 145-253, each with
// its own bytes and checksum, and the End goes out only when the exchange completes. The
// sanitizers watch the memory.
//
// Input: one flags byte, then one record per message the exchange sends:
//   control byte: bit 7 set: the reply is as long as the radio would make it (1, 8 or 21);
//                 else bits 4-0 give its length (0-31);
//                 bits 6-5 choose when it arrives: after 1, 5, 30 or 600 ms
//   then the reply bytes (as many as the input still has).
// Once the input is used up the radio is silent.
// Flags: bit 0 the receive event fires on any byte; bit 1 it repeats at every tick; bit 2
// queued timeouts arrive late; bits 4-3 how many times the user answers Retry before Cancel;
// bits 6-5 the send timer's resolution: 16 ms (as on Windows), 1, 5 or 50 ms.
// FUZZ_CLONE_VERBOSE=1 in the environment prints how each exchange ended.

#include "image/band.h"
#include "radiolink/clone_exchange.h"
#include "simulated_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

using namespace orvel;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_clone_replies: %s\n", what);
    std::abort();
}

class ScriptedRadio {
  public:
    explicit ScriptedRadio(std::span<const Byte> input) : input_(input) {}

    std::vector<sim::Arrival> answer(std::span<const Byte> message) {
        if (input_.empty())
            return {};
        const Byte control = take();
        std::size_t length = control & 0x1F;
        if (control & 0x80)
            length = message.size() == 1 && message[0] == 0x02  ? 8
                     : message.size() == 4 && message[0] == 'R' ? 21
                                                                : 1;
        static constexpr int kDelays[] = {1, 5, 30, 600};
        std::vector<sim::Arrival> reply(1);
        reply[0].afterMs = kDelays[(control >> 5) & 3];
        const std::size_t taken = std::min(length, input_.size());
        reply[0].bytes.assign(input_.begin(), input_.begin() + static_cast<long>(taken));
        input_ = input_.subspan(taken);
        return reply;
    }

    std::span<const Byte> rest() const { return input_; }

  private:
    Byte take() {
        const Byte b = input_.front();
        input_ = input_.subspan(1);
        return b;
    }
    std::span<const Byte> input_;
};

// Every byte different, with this radio's identity; built once.
const MemoryImage& startingImage() {
    static const MemoryImage image = [] {
        MemoryImage built;
        for (int a = 0; a < static_cast<int>(kImageSize); ++a)
            built.write(a, static_cast<Byte>(a * 7 + (a >> 8)));
        const Byte identity[] = {'O', 'R', ' ', 'V', 'E', 'L', '2', 0x01};
        for (int i = 0; i < 8; ++i)
            built.write(ident::kModelName + i, identity[i]);
        return built;
    }();
    return image;
}

bool isEnd(const std::vector<Byte>& m) {
    return m.size() == 1 && m[0] == 'E';
}

// Runs one exchange against the radio; returns the input it left.
std::span<const Byte> exchangeOnce(CloneDirection direction, Byte flags,
                                   std::span<const Byte> input) {
    const MemoryImage& before = startingImage();
    MemoryImage image = before;

    ScriptedRadio radio(input);
    sim::SimulatedLine line;
    line.keepTrace = false;
    line.responder = [&radio](std::span<const Byte> m) { return radio.answer(m); };
    line.eagerReceiveEvent = flags & 0x01;
    line.repeatedReceiveEvent = flags & 0x02;
    line.staleTimeoutEvents = flags & 0x04;
    const int retries = (flags >> 3) & 3;
    static constexpr int kResolutions[] = {16, 1, 5, 50};
    line.timerResolutionMs = kResolutions[(flags >> 5) & 3];
    int prompts = 0;
    line.prompt = [&prompts, retries] {
        return prompts++ < retries ? RetryAnswer::Retry : RetryAnswer::Cancel;
    };

    RadioExchange exchange(cloneProtocol(direction), image, line);
    line.attach(exchange);
    // An attempt is at most 516 requests; none waits longer than its 500 ms timeout plus the
    // 20 ms pause, and each stray byte before the handshake's acknowledgement (one per input
    // byte at most) restarts that wait.
    const long attempts = retries + 1;
    const long budget = attempts * 516 * 600 + static_cast<long>(input.size()) * 600 + 1000;
    if (!line.run(budget))
        fail("the exchange did not end");

    if (line.outcomes.size() != 1 || line.outcomes[0] != exchange.outcome())
        fail("finished() was not called exactly once with the outcome");
    if (!line.violations.empty())
        fail(line.violations.front().c_str());
    if (prompts > retries + 1)
        fail("asked more often than the user allowed");
    const CloneOutcome outcome = exchange.outcome();
    if ((outcome == CloneOutcome::Cancelled) != (prompts == retries + 1))
        fail("Cancelled without the user's Cancel, or the other way round");
    if ((outcome == CloneOutcome::Refused) != (line.modelMismatchReports == 1) ||
        line.modelMismatchReports > 1)
        fail("a refusal without the model report, or the other way round");
    if (outcome == CloneOutcome::Refused && direction == CloneDirection::Read)
        fail("a read was refused");
    const auto ends = std::count_if(line.sent.begin(), line.sent.end(), isEnd);
    if (outcome == CloneOutcome::Completed ? (ends != 1 || !isEnd(line.sent.back())) : ends != 0)
        fail("the End went out when it should not, or not last");
    if (line.portOpen)
        fail("the port was left open");

    std::vector<bool> requested(kBlockCount, false);
    for (const auto& m : line.sent) {
        const bool known = m.size() == 7 || (m.size() == 1 && (m[0] == 2 || m[0] == 6)) ||
                           isEnd(m) || ((m.size() == 4 || m.size() == 21) && m[3] == 0x10);
        if (!known)
            fail("a message that is not part of the dialogue");
        if (m.size() == 4) {
            if (m[0] != 'R' || direction != CloneDirection::Read || (m[2] & 0x0F) != 0)
                fail("a malformed read request");
            requested[static_cast<std::size_t>((m[1] << 8 | m[2]) / 16)] = true;
        }
        if (m.size() == 21) {
            const int row = (m[1] << 8 | m[2]) / 16;
            if (m[0] != 'W' || direction != CloneDirection::Write || (m[2] & 0x0F) != 0 ||
                (row > 128 && row < 145) || row > 253)
                fail("a write request for a row that is never written");
            unsigned sum = 0;
            for (int i = 0; i < 16; ++i) {
                if (m[static_cast<std::size_t>(4 + i)] !=
                    image.exportBytes()[static_cast<std::size_t>(row * 16 + i)])
                    fail("a written row differs from the image");
                sum += m[static_cast<std::size_t>(4 + i)];
            }
            if (m[20] != static_cast<Byte>(sum))
                fail("a wrong checksum");
        }
    }
    if (direction == CloneDirection::Write && image != before)
        fail("a write changed the image");
    const bool changed = image != before;
    for (int row = 0; row < kBlockCount && changed; ++row) {
        if (!requested[static_cast<std::size_t>(row)] &&
            image.readBlock(row) != before.readBlock(row))
            fail("a read changed a row it never asked for");
    }
    if (std::getenv("FUZZ_CLONE_VERBOSE") != nullptr) {
        static const char* const kOutcomes[] = {"running", "completed", "refused", "cancelled"};
        std::fprintf(stderr, "%s: %s after %zu messages, %d prompts, %ld events\n",
                     direction == CloneDirection::Read ? "read" : "write",
                     kOutcomes[static_cast<int>(outcome)], line.sent.size(), prompts, line.events);
    }
    if (outcome == CloneOutcome::Completed) {
        const auto program = std::find_if(line.sent.rbegin(), line.sent.rend(),
                                          [](const auto& m) { return m.size() == 7; });
        const auto lastAttempt = program - line.sent.rbegin() + 1;
        if (lastAttempt != (direction == CloneDirection::Read ? 516 : 242))
            fail("completed without the whole dialogue");
    }
    return radio.rest();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span<const orvel::Byte> input(data, size);
    const orvel::Byte flags = input[0];
    const auto rest = exchangeOnce(orvel::CloneDirection::Read, flags, input.subspan(1));
    exchangeOnce(orvel::CloneDirection::Write, flags, rest);
    return 0;
}
