// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the link log reader (the file orvel-radiosim --replay takes): any text
// is read or refused with a line number inside it, and what is read writes out as lines that
// read back to the same lines; the answers a replay gives come only from received bytes.

#include "radiolink/link_log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace orvel::linklog;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_link_log: %s\n", what);
    std::abort();
}

std::string written(const std::vector<Exchange>& exchanges) {
    std::string text;
    for (const Exchange& exchange : exchanges) {
        text += headerLine(exchange.title);
        for (const Entry& entry : exchange.entries)
            text += entryLine(entry);
    }
    return text;
}

int lineCount(std::string_view text) {
    int lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = readLinkLog(text);
    if (const auto* error = std::get_if<ReadError>(&read)) {
        if (error->line < 0 || error->line > lineCount(text) || error->reason.empty())
            fail("a refusal names no line of the text");
        return 0;
    }
    const auto& exchanges = std::get<std::vector<Exchange>>(read);
    const std::string once = written(exchanges);
    const auto again = readLinkLog(once);
    if (!std::holds_alternative<std::vector<Exchange>>(again))
        fail("what was written cannot be read back");
    if (written(std::get<std::vector<Exchange>>(again)) != once)
        fail("written, read and written again, the lines change");
    std::size_t received = 0, answered = 0;
    for (const Exchange& exchange : exchanges)
        for (const Entry& entry : exchange.entries)
            received += entry.mark == Mark::Received ? entry.bytes.size() : 0;
    for (const Answer& answer : radioAnswers(exchanges))
        for (const Answer::Part& part : answer.parts) {
            if (part.afterMs < 0 || part.bytes.empty())
                fail("an answer comes before its request, or is empty");
            answered += part.bytes.size();
        }
    if (answered > received)
        fail("a replay answers with bytes the radio never sent");
    return 0;
}
