// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The .dat data file: the memory image in a small container, compressed by the eliminator.
//
// Container, 4112 bytes:
//   0    6 bytes     "MKZRDA"
//   6    10 bytes    0xFF (ignored when reading)
//   16   4096 bytes  the memory image in address order

#include "datafile/eliminator.h"
#include "image/band.h"
#include "image/memory_image.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

namespace orvel {

inline constexpr std::size_t kContainerSize = 4112;
inline constexpr std::size_t kContainerImageOffset = 16;
inline constexpr std::array<Byte, 6> kContainerSignature{'M', 'K', 'Z', 'R', 'D', 'A'};

Bytes buildContainer(const MemoryImage& image);

// The image held by a container; nothing unless it is exactly kContainerSize bytes and starts
// with the signature.
std::optional<MemoryImage> parseContainer(std::span<const Byte> container);

// The exact bytes a save writes.
Bytes writeDataFile(const MemoryImage& image);

enum class DataFileError {
    Empty,        // a 0-byte file: the window ignores it, the command line reports it
    NotADataFile, // anything else that does not decode to an image with readable band edges
};

struct DataFile {
    MemoryImage image;
    BandLimits bandLimits;
};

using DataFileReadResult = std::variant<DataFile, DataFileError>;

// Decodes a file's contents. Never reads outside fileBytes; however a file is crafted,
// decoding it takes no more than a copy of it and two 1 MiB buffers.
DataFileReadResult readDataFile(std::span<const Byte> fileBytes);

} // namespace orvel
