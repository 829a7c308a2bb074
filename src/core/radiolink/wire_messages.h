// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of the programming dialogue, shared by the clone and the tuning exchange.
// Host to radio: "PROGRAM", 02 (identity request), 06 (acknowledge), 'R' hi lo 10 (read a
// row), 'W' hi lo 10 <16 bytes> <sum of the 16 bytes mod 256> (write a row), 'E' (end).
// Radio to host: 06, an 8-byte identity, a 21-byte block whose bytes 5-20 are the row.

#include "image/band.h"
#include "image/memory_image.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace orvel::wire {

inline constexpr Byte kAck = 0x06;
inline constexpr Byte kIdentityRequest = 0x02;
inline constexpr Byte kReadBlockCommand = 'R';
inline constexpr Byte kWriteBlockCommand = 'W';
inline constexpr Byte kEndCommand = 'E';
inline constexpr std::array<Byte, 7> kHandshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};

inline constexpr int kAckReplyLength = 1;
inline constexpr int kIdentityReplyLength = 8;
inline constexpr int kBlockReplyLength = 21;
inline constexpr int kBlockReplyDataOffset = 4; // bytes 5-20 of the reply hold the row
// The model name and variant are compared; the identity's 8th byte is not used.
inline constexpr int kIdentityComparedLength = 7;
inline constexpr int kIdentityVariantIndex = 6; // the 7th byte: the model variant

inline std::vector<Byte> readBlockRequest(int row) {
    const Address address = blockAddress(row);
    return {kReadBlockCommand, static_cast<Byte>(address >> 8), static_cast<Byte>(address & 0xFF),
            static_cast<Byte>(kBlockSize)};
}

inline std::vector<Byte> writeBlockRequest(const MemoryImage& image, int row) {
    const std::vector<Byte> command = readBlockRequest(row);
    std::vector<Byte> request(command.size() + kBlockSize + 1); // the row and its sum
    std::copy(command.begin(), command.end(), request.begin());
    request[0] = kWriteBlockCommand;
    const Block bytes = image.readBlock(row);
    std::copy(bytes.begin(), bytes.end(), request.begin() + static_cast<long>(command.size()));
    unsigned sum = 0;
    for (const Byte b : bytes)
        sum += b;
    request.back() = static_cast<Byte>(sum & 0xFF);
    return request;
}

// Whether an identity reply names the image's model (bytes 0xD00-0xD06).
inline bool identityMatches(std::span<const Byte> reply, const MemoryImage& image) {
    for (int i = 0; i < kIdentityComparedLength; ++i)
        if (reply[static_cast<std::size_t>(i)] != image.read(ident::kModelName + i))
            return false;
    return true;
}

// The 16 data bytes of a block reply of kBlockReplyLength bytes.
inline Block rowOfBlockReply(std::span<const Byte> reply) {
    Block row;
    std::copy_n(reply.begin() + kBlockReplyDataOffset, kBlockSize, row.begin());
    return row;
}

} // namespace orvel::wire
