// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A radio that answers as a link log says the radio did: each request the host sends is
// looked up among the requests of the log, and its next answer in the log's order goes back,
// its pieces with the delays the log shows. A request answered by silence in the log, or sent
// more often than the log shows, gets no answer; so a command run against the replay ends
// as it did against the radio.
//
// Requests are told apart by their bytes as the log has them: bytes that begin none of them
// (a write of other data, noise) are dropped once no request can begin with them.

#include "radio_engine.h"
#include "radiolink/link_log.h"

#include <cstddef>
#include <map>
#include <vector>

namespace orvel::radiosim {

class ReplayRadio final : public RadioSide {
  public:
    explicit ReplayRadio(const std::vector<linklog::Exchange>& log);

    FeedResult feed(std::span<const Byte> bytes) override;
    std::vector<LoggedRequest> takeLogged(bool) override { return {}; }

  private:
    struct Answers {
        std::vector<std::vector<Reply>> inOrder;
        std::size_t next = 0;
    };
    // The request the buffer starts with; nothing, with whether one may still come.
    const std::vector<Byte>* requestAtStart(bool& mayGrow) const;

    std::map<std::vector<Byte>, Answers> answers_;
    std::vector<Byte> buffer_; // received, not yet a whole request
};

} // namespace orvel::radiosim
