// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio at the far end of a SimulatedLine: answers each message from its own memory as the
// real radio does, unless a fault is set for that message. Messages are counted from 0 over the
// whole session, retries included. With the messages of the dialogue, byte for byte.

#include "image/memory_image.h"
#include "patterned_memory.h"
#include "simulated_line.h"

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace orvel::sim {

using Bytes = std::vector<Byte>;

// Plays the radio on a simulated line. `answer` numbers each message and computes the proper reply
// from the radio's memory. That reply is returned `replyAfterMs` later, unless `faults` holds a
// fault for that number, in which case the fault builds the arrivals from the proper reply. A
// write with a correct checksum updates the memory and `rowsWritten`. A wrong sum is counted and
// answered with 0x15. End sets `ended` and gets no reply, as does any unknown message, which is
// counted. `readRequest` and `writeRequest` rebuild the host's requests so tests can compare the
// wire byte for byte.
inline const Bytes kProgram{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D};
inline const Bytes kAck{0x06};
inline const Bytes kIdentityRequest{0x02};
inline const Bytes kEnd{0x45};

// Row 5 becomes address 80, so the request is {'R', 0x00, 0x50, 0x10}. The trailing 0x10 is the
// row length of 16 bytes.
inline Bytes readRequest(int row) {
    const int address = row * 16;
    return {'R', static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF), 0x10};
}

// The request is 21 bytes: a 4-byte head, 16 data bytes, and the byte sum mod 256. For example,
// sixteen 0x20 bytes sum to 512, giving a checksum of 0x00.
inline Bytes writeRequest(int row, const MemoryImage& image) {
    const int address = row * 16;
    Bytes m{'W', static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF), 0x10};
    int sum = 0;
    for (int i = 0; i < 16; ++i) {
        m.push_back(image.read(address + i));
        sum += image.read(address + i);
    }
    m.push_back(static_cast<Byte>(sum % 256));
    return m;
}

using testing_support::patternedBytes;

class ScriptedRadio {
  public:
    using Fault = std::function<std::vector<Arrival>(Bytes proper)>;

    ImageBytes memory = patternedBytes(3);
    Bytes identity{'O', 'R', ' ', 'V', 'E', 'L', '2', 0x01};
    std::map<int, Fault> faults;
    int replyAfterMs = 1;
    // Block replies carry these around the data; the host is not meant to look at them.
    std::function<Bytes(int row)> blockHeader = [](int row) {
        // For rows below 4096 these two bytes are the high and low byte of the row's address: row
        // 5 gives 0x00, 0x50.
        return Bytes{'W', static_cast<Byte>(row >> 4), static_cast<Byte>(row << 4), 0x10};
    };
    std::function<Byte(int row)> blockTrailer = [](int) { return Byte{0x00}; };

    // Counts every message, retries included. The count before each increment is the key looked up
    // in `faults`.
    int received = 0;
    std::vector<int> rowsWritten;
    int badChecksums = 0;
    int unknownMessages = 0;
    bool ended = false;

    std::vector<Arrival> answer(std::span<const Byte> message) {
        const int index = received++;
        // The proper reply is computed even when a fault replaces it. A faulted write or End
        // therefore still changes `memory`, `rowsWritten` or `ended`.
        const Bytes proper = properReply(Bytes(message.begin(), message.end()));
        if (auto fault = faults.find(index); fault != faults.end())
            return fault->second(proper);
        if (proper.empty())
            return {};
        return {{proper, replyAfterMs}};
    }

  private:
    Bytes properReply(const Bytes& m) {
        if (m == kProgram || m == kAck)
            return kAck;
        if (m == kIdentityRequest)
            return identity;
        if (m == kEnd) {
            ended = true;
            return {};
        }
        // The reply is the header, then 16 bytes of memory, then the trailer: 22 bytes with the
        // default header and trailer.
        if (m.size() == 4 && m[0] == 'R' && m[3] == 0x10) {
            const int address = m[1] << 8 | m[2];
            Bytes reply = blockHeader(address / 16);
            reply.insert(reply.end(), memory.begin() + address, memory.begin() + address + 16);
            reply.push_back(blockTrailer(address / 16));
            return reply;
        }
        if (m.size() == 21 && m[0] == 'W' && m[3] == 0x10) {
            const int address = m[1] << 8 | m[2];
            int sum = 0;
            for (int i = 4; i < 20; ++i)
                sum += m[static_cast<std::size_t>(i)];
            if (sum % 256 != m[20]) {
                ++badChecksums;
                return {0x15};
            }
            std::copy(m.begin() + 4, m.begin() + 20, memory.begin() + address);
            rowsWritten.push_back(address / 16);
            return kAck;
        }
        ++unknownMessages;
        return {};
    }
};

inline ScriptedRadio::Fault silence() {
    return [](Bytes) { return std::vector<Arrival>{}; };
}
inline ScriptedRadio::Fault answerWith(Bytes reply, int afterMs = 1) {
    return [reply, afterMs](Bytes) { return std::vector<Arrival>{{reply, afterMs}}; };
}
// Drops `missing` bytes from the end of the proper reply, so a 22-byte block reply shortened by 2
// arrives as 20 bytes. `missing` must not exceed the reply's length.
inline ScriptedRadio::Fault shortBy(int missing, int afterMs = 1) {
    return [missing, afterMs](Bytes proper) {
        proper.resize(proper.size() - static_cast<std::size_t>(missing));
        return std::vector<Arrival>{{proper, afterMs}};
    };
}

} // namespace orvel::sim
