// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_radio.h"

#include <algorithm>
#include <chrono>

namespace orvel::radiosim {

// Each answer in the log is filed under its exact request bytes, in log order, its parts becoming
// replies whose millisecond delays become microseconds; a request that occurs several times
// collects one entry per occurrence.
ReplayRadio::ReplayRadio(const std::vector<linklog::Exchange>& log) {
    for (const linklog::Answer& answer : linklog::radioAnswers(log)) {
        std::vector<Reply> replies;
        for (const linklog::Answer::Part& part : answer.parts)
            replies.push_back({part.bytes, std::chrono::milliseconds(part.afterMs)});
        answers_[answer.request].inOrder.push_back(std::move(replies));
    }
}

// Compares each logged request with the start of the buffer over their common length. A request
// the buffer holds whole is returned at once; since the map orders vectors lexicographically, a
// request that is a prefix of another is met first and wins. A request the buffer holds only the
// start of sets mayGrow: buffer "PROG" against "PROGRAM" gives nullptr with mayGrow true.
const std::vector<Byte>* ReplayRadio::requestAtStart(bool& mayGrow) const {
    mayGrow = false;
    for (const auto& [request, answers] : answers_) {
        const std::size_t common = std::min(request.size(), buffer_.size());
        if (!std::equal(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(common),
                        buffer_.begin()))
            continue;
        if (common == request.size())
            return &request;
        mayGrow = true;
    }
    return nullptr;
}

FeedResult ReplayRadio::feed(std::span<const Byte> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    FeedResult result;
    while (!buffer_.empty()) {
        bool mayGrow = false;
        const std::vector<Byte>* request = requestAtStart(mayGrow);
        if (request == nullptr) {
            // Bytes that can begin no request are discarded all together; bytes that may still
            // become a request wait for the next feed.
            if (!mayGrow)
                buffer_.clear();
            break;
        }
        Answers& answers = answers_.at(*request);
        buffer_.erase(buffer_.begin(),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(request->size()));
        // Once a request's logged answers are used up, its bytes are still consumed but nothing is
        // sent, just as for an answer the log shows as silence.
        if (answers.next < answers.inOrder.size()) {
            const std::vector<Reply>& replies = answers.inOrder[answers.next++];
            result.replies.insert(result.replies.end(), replies.begin(), replies.end());
        }
    }
    return result;
}

} // namespace orvel::radiosim
