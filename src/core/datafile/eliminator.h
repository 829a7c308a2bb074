// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compression used by data files. A pass picks the most common byte value, removes every
// copy of it and records where the copies were as a short stream of flag and run codes. A file
// is its data after several passes, followed by one byte saying how many passes were applied.
//
// One pass, numbers big-endian:
//   0   3 bytes  L, the length of the block that starts at offset 3
//   3   1 byte   b, the eliminated value
//   4   3 bytes  n, how many copies of b the input held
//   7   L-4      codes
//   3+L          the literals: every input byte other than b, in input order
//
// Codes, read in order until n copies of b are back in place:
//   0xxxxxxx  the next 7 positions, bit 6 first: 1 = b, 0 = the next literal
//   1mmmmmmm  (m + 7) literals, then one b, except at 0xFF: 134 literals and no b
// Whatever literals are left over then follow to the end.

#include "image/memory_image.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace orvel {

using Bytes = std::vector<Byte>;

// No pass, in either direction, handles more than this many bytes of uncompressed data. A
// container is 4112 bytes; the limit is there so that a hostile file cannot make the reader
// allocate or work without bound.
inline constexpr std::size_t kMaxExpandedPass = std::size_t{1} << 20;

// Writers never apply more passes than the trailing count byte can hold.
inline constexpr int kMaxPasses = 255;

struct EliminatorPassResult {
    Bytes output;
    std::size_t eliminatedCount = 0; // n
};

// One compression pass. The input must hold 1 .. kMaxExpandedPass bytes (std::invalid_argument
// otherwise). The output may be longer than the input; the caller decides whether to keep it.
EliminatorPassResult eliminatorPass(std::span<const Byte> input);

// Undoes one pass. Nothing when the input is malformed or would expand beyond
// kMaxExpandedPass bytes; the size is checked before anything is allocated.
std::optional<Bytes> eliminatorUnpass(std::span<const Byte> input);

// Compresses data into file form: as many passes as pay off, then the pass count byte.
// The data must hold 1 .. kMaxExpandedPass bytes (std::invalid_argument otherwise).
Bytes eliminatorCompress(std::span<const Byte> data);

// Reverses eliminatorCompress. Nothing when the file is malformed; a file of 0 or 1 bytes
// holds no data and is malformed too.
std::optional<Bytes> eliminatorExpand(std::span<const Byte> file);

} // namespace orvel
