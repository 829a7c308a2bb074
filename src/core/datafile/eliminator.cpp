// SPDX-License-Identifier: GPL-3.0-or-later
#include "eliminator.h"

#include <array>
#include <stdexcept>
#include <string>

namespace orvel {

namespace {

constexpr std::size_t kPassHeaderSize = 7; // L, b, n
constexpr std::size_t kCodesOffset = 7;
constexpr std::size_t kLengthFieldSize = 3; // L counts from here
constexpr std::size_t kMinBlockLength = 4;  // b and n, with no codes

constexpr Byte kRunBit = 0x80;
constexpr int kFlagPositions = 7;
constexpr int kLongestRun = 134; // 0xFF: literals only, no b after them

// Once this many copies of one value are removed, a pass is kept even when it makes the data
// longer: the next pass will usually win it back.
constexpr std::size_t kAlwaysKeepCount = 1100;

void putField24(Bytes& out, std::size_t value) {
    out.push_back(static_cast<Byte>(value >> 16));
    out.push_back(static_cast<Byte>(value >> 8));
    out.push_back(static_cast<Byte>(value));
}

std::size_t field24(std::span<const Byte> data, std::size_t offset) {
    return std::size_t{data[offset]} << 16 | std::size_t{data[offset + 1]} << 8 |
           std::size_t{data[offset + 2]};
}

void checkDataSize(std::size_t size) {
    if (size == 0 || size > kMaxExpandedPass)
        throw std::invalid_argument("eliminator data must hold 1 to 1 MiB bytes, got " +
                                    std::to_string(size));
}

} // namespace

EliminatorPassResult eliminatorPass(std::span<const Byte> input) {
    checkDataSize(input.size());

    std::array<std::size_t, 256> counts{};
    for (const Byte x : input)
        ++counts[x];
    Byte b = 0;
    std::size_t n = 0;
    for (std::size_t value = 0; value < counts.size(); ++value) {
        if (counts[value] >= n) { // >=: on a tie the higher value wins
            b = static_cast<Byte>(value);
            n = counts[value];
        }
    }

    Bytes codes;
    Bytes literals;
    literals.reserve(input.size() - n);
    // g counts the positions since the last code was written; f collects the flag bits of
    // the current group of seven. Once seven literals have gone by with no b, f stays 0 and g
    // keeps counting, turning the group into a run.
    int g = 0;
    Byte f = 0;
    std::size_t placed = 0;
    std::size_t j = 0;
    while (placed < n) {
        const Byte x = input[j];
        if (x == b) {
            if (g >= kFlagPositions) {
                codes.push_back(static_cast<Byte>(kRunBit + (g - kFlagPositions)));
                f = 0;
                g = -1;
            } else {
                f |= static_cast<Byte>(1 << (kFlagPositions - 1 - g));
            }
            ++placed;
        } else {
            literals.push_back(x);
        }
        ++j;
        ++g;
        if (g == kFlagPositions) {
            if (f != 0) {
                codes.push_back(f);
                f = 0;
                g = 0;
            }
        } else if (g == kLongestRun) {
            codes.push_back(0xFF);
            f = 0;
            g = 0;
        }
    }
    if (f != 0)
        codes.push_back(f);
    // The reader stops decoding at the last b, so whatever follows it needs no codes.
    literals.insert(literals.end(), input.begin() + static_cast<std::ptrdiff_t>(j), input.end());

    EliminatorPassResult result;
    result.eliminatedCount = n;
    Bytes& out = result.output;
    out.reserve(kPassHeaderSize + codes.size() + literals.size());
    putField24(out, kMinBlockLength + codes.size());
    out.push_back(b);
    putField24(out, n);
    out.insert(out.end(), codes.begin(), codes.end());
    out.insert(out.end(), literals.begin(), literals.end());
    return result;
}

std::optional<Bytes> eliminatorUnpass(std::span<const Byte> input) {
    if (input.size() < kPassHeaderSize)
        return std::nullopt;
    const std::size_t blockLength = field24(input, 0);
    if (blockLength < kMinBlockLength || blockLength > input.size() - kLengthFieldSize)
        return std::nullopt;
    const Byte b = input[3];
    const std::size_t n = field24(input, 4);
    const auto codes = input.subspan(kCodesOffset, blockLength - kMinBlockLength);
    const auto literals = input.subspan(kLengthFieldSize + blockLength);
    // Three bytes of n can claim 16 MiB from a seven-byte pass; refuse before allocating.
    if (n > kMaxExpandedPass || literals.size() > kMaxExpandedPass - n)
        return std::nullopt;

    Bytes out;
    out.reserve(n + literals.size());
    std::size_t placed = 0;
    std::size_t nextCode = 0;
    std::size_t nextLiteral = 0;
    const auto copyLiterals = [&](std::size_t count) {
        const auto from = literals.begin() + static_cast<std::ptrdiff_t>(nextLiteral);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(count));
        nextLiteral += count;
    };
    while (placed < n) {
        if (nextCode == codes.size())
            return std::nullopt;
        const Byte code = codes[nextCode++];
        if (code & kRunBit) {
            const std::size_t run = (code & 0x7F) + std::size_t{kFlagPositions};
            if (literals.size() - nextLiteral < run)
                return std::nullopt;
            copyLiterals(run);
            if (run < kLongestRun) {
                out.push_back(b);
                ++placed;
            }
        } else {
            // The last flag byte may be cut short: decoding ends with the n-th copy of b.
            for (int bit = kFlagPositions - 1; bit >= 0 && placed < n; --bit) {
                if ((code >> bit) & 1) {
                    out.push_back(b);
                    ++placed;
                } else {
                    if (nextLiteral == literals.size())
                        return std::nullopt;
                    copyLiterals(1);
                }
            }
        }
    }
    copyLiterals(literals.size() - nextLiteral);
    return out;
}

Bytes eliminatorCompress(std::span<const Byte> data) {
    checkDataSize(data.size());
    Bytes current(data.begin(), data.end());
    int passes = 0;
    // The pass count must fit its byte. A container settles after a handful of passes, so the
    // limit only matters for contrived data.
    while (passes < kMaxPasses) {
        EliminatorPassResult pass = eliminatorPass(current);
        const bool pays =
            pass.output.size() <= current.size() + 1 || pass.eliminatedCount >= kAlwaysKeepCount;
        // Data this large is never a container; stopping keeps every pass within what the
        // reader accepts.
        if (!pays || pass.output.size() > kMaxExpandedPass)
            break;
        current = std::move(pass.output);
        ++passes;
    }
    current.push_back(static_cast<Byte>(passes));
    return current;
}

std::optional<Bytes> eliminatorExpand(std::span<const Byte> file) {
    if (file.size() < 2)
        return std::nullopt;
    const int passes = file.back();
    Bytes current(file.begin(), file.end() - 1);
    for (int pass = 0; pass < passes; ++pass) {
        auto expanded = eliminatorUnpass(current);
        if (!expanded)
            return std::nullopt;
        current = std::move(*expanded);
    }
    return current;
}

} // namespace orvel
