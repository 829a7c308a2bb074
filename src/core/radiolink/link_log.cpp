// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_log.h"

#include <algorithm>
#include <optional>

namespace orvel::linklog {

namespace {

// Each line starting with this header opens a new exchange in readLinkLog. It is checked before
// comment lines are skipped, since it begins with '#' too.
constexpr std::string_view kHeader = "# orvel link log: ";
constexpr std::string_view kAnswerArrow = " → ";
constexpr int kMaxSecondDigits = 9; // kMaxMs / 1000

// The order must match Mark's values: markChar indexes this array by the enum value, and markOf
// turns a position back into a Mark.
constexpr char kMarks[] = {'>', '<', '!', '?', '='};

char markChar(Mark mark) {
    return kMarks[static_cast<int>(mark)];
}

std::optional<Mark> markOf(char c) {
    const auto* found = std::find(std::begin(kMarks), std::end(kMarks), c);
    if (found == std::end(kMarks))
        return std::nullopt;
    return static_cast<Mark>(found - std::begin(kMarks));
}

// A text on one line.
std::string oneLine(std::string_view text) {
    // Line breaks become blanks, so a text field cannot split an entry across lines that
    // readLinkLog reads one at a time.
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

// The time is clamped to 0..kMaxMs and the milliseconds are padded to three digits: 5 ms gives
// "+0.005", 12345 gives "+12.345".
std::string timeText(std::int64_t ms) {
    ms = std::clamp<std::int64_t>(ms, 0, kMaxMs);
    std::string millis = std::to_string(ms % 1000);
    millis.insert(0, 3 - millis.size(), '0');
    return '+' + std::to_string(ms / 1000) + '.' + millis;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "+S.mmm": the milliseconds, or nothing; line is left after it.
std::optional<std::int64_t> takeTime(std::string_view& line) {
    if (line.empty() || line.front() != '+')
        return std::nullopt;
    std::size_t i = 1;
    std::int64_t seconds = 0;
    // At most kMaxSecondDigits digits are taken, so the seconds cannot overflow. A further digit
    // then fails the '.' test below.
    while (i < line.size() && isDigit(line[i]) && i <= kMaxSecondDigits)
        seconds = seconds * 10 + (line[i++] - '0');
    // At least one second digit is needed, then '.' and three digits. A fourth millisecond digit
    // stays in the line and fails the mark test in readEntry.
    if (i == 1 || i + 4 > line.size() || line[i] != '.' || !isDigit(line[i + 1]) ||
        !isDigit(line[i + 2]) || !isDigit(line[i + 3]))
        return std::nullopt;
    const std::int64_t millis =
        (line[i + 1] - '0') * 100 + (line[i + 2] - '0') * 10 + (line[i + 3] - '0');
    line.remove_prefix(i + 4);
    return seconds * 1000 + millis;
}

// Takes digit pairs separated by exactly one blank, with no trailing blank, in either letter case:
// "0a FF" gives {0x0A, 0xFF}. Empty text fails, so a sent or received line needs at least one
// byte.
std::optional<std::vector<Byte>> hexBytes(std::string_view text) {
    std::vector<Byte> bytes;
    for (std::size_t i = 0;; i += 3) {
        if (i + 2 > text.size())
            return std::nullopt;
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<Byte>(high * 16 + low));
        if (i + 2 == text.size())
            return bytes;
        if (text[i + 2] != ' ')
            return std::nullopt;
    }
}

// One line of an exchange, or why it is none.
std::variant<Entry, std::string> readEntry(std::string_view line) {
    const std::optional<std::int64_t> ms = takeTime(line);
    if (!ms)
        return std::string("a line must start with its time, as +12.345");
    std::optional<Mark> mark;
    // The mark is one character between two blanks, as in "+1.250 < 06".
    if (line.size() >= 3 && line[0] == ' ' && line[2] == ' ')
        mark = markOf(line[1]);
    if (!mark)
        return std::string("the time must be followed by one of > < ! ? = between blanks");
    line.remove_prefix(3);
    Entry entry;
    entry.ms = *ms;
    entry.mark = *mark;
    switch (*mark) {
    case Mark::Sent:
    case Mark::Received: {
        std::optional<std::vector<Byte>> bytes = hexBytes(line);
        if (!bytes)
            return std::string("bytes must be two hex digits each, separated by one blank");
        entry.bytes = std::move(*bytes);
        break;
    }
    case Mark::Question: {
        // The last arrow splits the line, so the question text may itself hold arrows. The answer
        // must not be empty, although the question may be.
        const std::size_t arrow = line.rfind(kAnswerArrow);
        if (arrow == std::string_view::npos || arrow + kAnswerArrow.size() == line.size())
            return std::string("a question must be followed by → and its answer");
        entry.text = line.substr(0, arrow);
        entry.answer = line.substr(arrow + kAnswerArrow.size());
        break;
    }
    case Mark::Event:
    case Mark::End:
        if (line.empty())
            return std::string("the line says nothing after its mark");
        entry.text = line;
        break;
    }
    return entry;
}

} // namespace

std::string headerLine(std::string_view title) {
    return std::string(kHeader) + oneLine(title) + '\n';
}

std::string entryLine(const Entry& entry) {
    std::string line = timeText(entry.ms) + ' ' + markChar(entry.mark) + ' ';
    switch (entry.mark) {
    case Mark::Sent:
    case Mark::Received:
        for (std::size_t i = 0; i < entry.bytes.size(); ++i) {
            constexpr char kHex[] = "0123456789ABCDEF";
            if (i > 0)
                line += ' ';
            line += kHex[entry.bytes[i] >> 4];
            line += kHex[entry.bytes[i] & 0x0F];
        }
        break;
    case Mark::Question:
        line += oneLine(entry.text) + std::string(kAnswerArrow) + oneLine(entry.answer);
        break;
    case Mark::Event:
    case Mark::End:
        line += oneLine(entry.text);
        break;
    }
    return line + '\n';
}

// The line number counts from 1 and names the failing line. Within one exchange the times may
// repeat but never decrease; each header starts a fresh exchange.
std::variant<std::vector<Exchange>, ReadError> readLinkLog(std::string_view text) {
    std::vector<Exchange> exchanges;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        // A trailing '\r' is dropped, so logs with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with(kHeader)) {
            exchanges.emplace_back().title = line.substr(kHeader.size());
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (exchanges.empty())
            return ReadError{number, "not a link log: it must start with the line '" +
                                         std::string(kHeader) + "…'"};
        auto entry = readEntry(line);
        if (const auto* reason = std::get_if<std::string>(&entry))
            return ReadError{number, *reason};
        std::vector<Entry>& entries = exchanges.back().entries;
        if (!entries.empty() && std::get<Entry>(entry).ms < entries.back().ms)
            return ReadError{number, "the time goes back"};
        entries.push_back(std::move(std::get<Entry>(entry)));
    }
    // Empty text, or text with only blank and comment lines, ends here; number is then the count
    // of lines read.
    if (exchanges.empty())
        return ReadError{number,
                         "not a link log: no line starts with '" + std::string(kHeader) + "'"};
    return exchanges;
}

// Each sent entry opens an answer. The received entries after it become its parts, each with its
// delay from the previous sent or received entry. Example: > at +1.000, < at +1.250 and < at
// +1.300 give delays 250 and 50. Other marks change neither the answer nor the timing.
std::vector<Answer> radioAnswers(const std::vector<Exchange>& exchanges) {
    std::vector<Answer> answers;
    for (const Exchange& exchange : exchanges) {
        // The flag and previousMs reset for each exchange. Replies at the start of a later
        // exchange are therefore dropped, not added to the last answer of the one before.
        bool requestSeen = false; // what arrives before the first request answers nothing
        std::int64_t previousMs = 0;
        for (const Entry& entry : exchange.entries) {
            if (entry.mark == Mark::Sent) {
                answers.emplace_back().request = entry.bytes;
                requestSeen = true;
            } else if (entry.mark == Mark::Received && requestSeen) {
                answers.back().parts.push_back({entry.ms - previousMs, entry.bytes});
            } else {
                continue;
            }
            previousMs = entry.ms;
        }
    }
    return answers;
}

} // namespace orvel::linklog
