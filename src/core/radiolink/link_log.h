// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link log: the dialogue of radio exchanges as text, a line per message, that a person
// can read and a program can replay. Each exchange starts with its header line and times its
// lines in seconds from its own start, to the millisecond:
//
//   # orvel link log: read on /dev/ttyUSB0
//   +0.000 > 50 52 4F 47 52 41 4D                     bytes sent to the radio
//   +0.021 < 06                                       bytes received from it
//   +0.545 ! no reply from the radio                  what happened
//   +0.545 ? Check Connection. Retry or Cancel? → Retry   a question and its answer
//   +9.876 = completed                                how the exchange ended
//
// Bytes are two hex digits each, separated by one blank. A file may hold several exchanges
// (a write and its read-back), each under its own header. Blank lines and other lines that
// start with '#' are ignored; a line ending in CR LF is read as ending in LF.

#include "image/memory_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvel::linklog {

enum class Mark {
    Sent,     // '>'
    Received, // '<'
    Event,    // '!'
    Question, // '?'
    End,      // '='
};

struct Entry {
    std::int64_t ms = 0; // since the exchange started
    Mark mark = Mark::Event;
    std::vector<Byte> bytes; // Sent, Received
    std::string text;        // Event, Question, End
    std::string answer;      // Question

    bool operator==(const Entry&) const = default;
};

struct Exchange {
    std::string title; // "read on /dev/ttyUSB0"
    std::vector<Entry> entries;

    bool operator==(const Exchange&) const = default;
};

// The latest time a line may carry: over 31 years, far beyond any exchange.
inline constexpr std::int64_t kMaxMs = 999'999'999'999;

// The line that starts an exchange, with its newline. Line breaks in title become blanks.
std::string headerLine(std::string_view title);
// The line of one entry, with its newline. Line breaks in its texts become blanks.
std::string entryLine(const Entry& entry);

struct ReadError {
    int line = 0; // from 1
    std::string reason;
};

// The exchanges of a link log. Refused: a file that does not start with a header, a line that
// is none of the kinds above, a time that goes back within an exchange.
std::variant<std::vector<Exchange>, ReadError> readLinkLog(std::string_view text);

// The radio's side of the logged exchanges: each request the radio received, in order, with
// the bytes that came back after it until the next request (none where it stayed silent),
// each timed from the line before it.
struct Answer {
    struct Part {
        std::int64_t afterMs = 0;
        std::vector<Byte> bytes;
        bool operator==(const Part&) const = default;
    };
    std::vector<Byte> request;
    std::vector<Part> parts;

    bool operator==(const Answer&) const = default;
};
std::vector<Answer> radioAnswers(const std::vector<Exchange>& exchanges);

} // namespace orvel::linklog
