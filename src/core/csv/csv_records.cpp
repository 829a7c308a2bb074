// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/csv_records.h"

#include <algorithm>
#include <cstring>

namespace orvel::csv {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool blank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](std::string_view f) { return f.empty(); });
}

// The text is searched with memchr, which goes over it many bytes at a time, rather than by
// loops of our own over each character: in the fuzzer's build, with every byte read checked
// by the address sanitizer, a walk to each separator took longer than a search.

namespace {

// How often c occurs in text.
std::size_t countOf(std::string_view text, char c) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const void* hit = std::memchr(text.data() + at, c, text.size() - at);
        if (!hit)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
    }
    return count;
}

} // namespace

Separator detectDelimiter(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \r\n");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    const std::string_view first = text.substr(0, std::min(text.find('\r'), text.find('\n')));
    char best = ',';
    std::size_t most = countOf(first, ',');
    for (const char candidate : {';', '\t'}) {
        const std::size_t count = countOf(first, candidate);
        if (count > most) {
            best = candidate;
            most = count;
        }
    }
    return {best, most + 1};
}

NextOf::NextOf(std::string_view text, char c)
    : end_(text.data() + text.size()), c_(c), position_(search(text.data())) {}

const char* NextOf::from(const char* at) {
    if (position_ < at)
        position_ = search(at);
    return position_;
}

const char* NextOf::search(const char* at) const {
    if (at == end_)
        return end_;
    const void* hit = std::memchr(at, c_, static_cast<std::size_t>(end_ - at));
    return hit ? static_cast<const char*>(hit) : end_;
}

RecordReader::RecordReader(std::string_view text, char delimiter)
    : at_(text.data()), end_(text.data() + text.size()), delimiter_(delimiter),
      nextQuote_(text, '"'), nextReturn_(text, '\r'), nextNewline_(text, '\n'),
      nextDelimiter_(text, delimiter),
      lineEnd_(std::min(nextReturn_.from(at_), nextNewline_.from(at_))) {}

bool RecordReader::next(Record& record) {
    record.line = line_;
    record.fields.clear();
    if (at_ == end_)
        return false;
    for (;;) {
        record.fields.push_back(readField());
        if (at_ == end_)
            return true;
        // a delimiter, CR or LF: which one, the searches tell by position
        const char* const separator = at_++;
        if (separator != nextDelimiter_.from(separator)) { // a line end
            if (separator == nextReturn_.from(separator) && at_ != end_ &&
                at_ == nextNewline_.from(at_))
                ++at_;
            ++line_;
            return true;
        }
    }
}

// The field that starts here; leaves the reader at the separator or line end after it.
std::string_view RecordReader::readField() {
    const char* start = at_;
    while (start != end_ && isBlank(*start))
        ++start;
    if (start == end_ || start != nextQuote_.from(start)) { // not a quote
        const char* end = fieldEnd(start);
        const char* last = end;
        while (last != start && isBlank(last[-1]))
            --last;
        at_ = end;
        return {start, static_cast<std::size_t>(last - start)};
    }
    return readQuotedField(start);
}

// The quoted field whose opening quote is here.
std::string_view RecordReader::readQuotedField(const char* quoteAt) {
    clearField();
    at_ = quoteAt + 1;
    for (;;) {
        const char* quote = nextQuote_.from(at_);
        for (const char* n = nextNewline_.from(at_); n < quote; n = nextNewline_.from(n + 1))
            ++line_;
        append(at_, quote);
        if (quote == end_) { // no closing quote: the field runs to the end
            at_ = end_;
            break;
        }
        if (quote + 1 != end_ && quote[1] == '"') {
            append(quote, quote + 1);
            at_ = quote + 2;
            continue;
        }
        // Text after the closing quote is dropped; a quote after a blank quoted text
        // opens the field again.
        const char* end = fieldEnd(quote + 1);
        const char* reopening = nextQuote_.from(quote + 1);
        if (reopening < end && trim(field()).empty()) {
            clearField();
            at_ = reopening + 1;
            continue;
        }
        at_ = end;
        break;
    }
    return copied_ ? copies_.emplace_front(copy_) : field();
}

// Where an unquoted stretch from a position ends: the next separator or line end.
const char* RecordReader::fieldEnd(const char* from) {
    if (lineEnd_ < from)
        lineEnd_ = std::min(nextReturn_.from(from), nextNewline_.from(from));
    return std::min(nextDelimiter_.from(from), lineEnd_);
}

// The quoted field read so far: a stretch of the text while it is one, else its copy.
std::string_view RecordReader::field() const {
    if (copied_)
        return copy_;
    return {fieldBegin_, static_cast<std::size_t>(fieldEnd_ - fieldBegin_)};
}

void RecordReader::append(const char* from, const char* to) {
    if (from == to)
        return;
    if (!copied_ && fieldBegin_ == fieldEnd_) {
        fieldBegin_ = from;
        fieldEnd_ = to;
    } else if (!copied_ && fieldEnd_ == from) {
        fieldEnd_ = to;
    } else {
        if (!copied_)
            copy_.assign(field());
        copied_ = true;
        copy_.append(from, to);
    }
}

void RecordReader::clearField() {
    fieldBegin_ = fieldEnd_ = nullptr;
    copied_ = false;
    copy_.clear();
}

} // namespace orvel::csv
