// SPDX-License-Identifier: GPL-3.0-or-later
#include "container.h"

#include <algorithm>

namespace orvel {

namespace {
constexpr Byte kFiller = 0xFF;
} // namespace

Bytes buildContainer(const MemoryImage& image) {
    Bytes container;
    container.reserve(kContainerSize);
    container.insert(container.end(), kContainerSignature.begin(), kContainerSignature.end());
    // Bytes 6 to 15 become the 0xFF filler, so the image starts at offset 16.
    container.resize(kContainerImageOffset, kFiller);
    const ImageBytes& bytes = image.exportBytes();
    container.insert(container.end(), bytes.begin(), bytes.end());
    return container;
}

std::optional<MemoryImage> parseContainer(std::span<const Byte> container) {
    // Because the size must match exactly, the bytes copied from offset 16 to the end are exactly
    // the 4096 the header's layout gives the image.
    if (container.size() != kContainerSize ||
        !std::equal(kContainerSignature.begin(), kContainerSignature.end(), container.begin()))
        return std::nullopt;
    ImageBytes bytes;
    std::copy(container.begin() + kContainerImageOffset, container.end(), bytes.begin());
    MemoryImage image;
    image.importBytes(bytes);
    return image;
}

Bytes writeDataFile(const MemoryImage& image) {
    return eliminatorCompress(buildContainer(image));
}

DataFileReadResult readDataFile(std::span<const Byte> fileBytes) {
    if (fileBytes.empty())
        return DataFileError::Empty;
    // A failed expansion and a wrong container are reported alike as NotADataFile.
    const auto container = eliminatorExpand(fileBytes);
    if (!container)
        return DataFileError::NotADataFile;
    const auto image = parseContainer(*container);
    if (!image)
        return DataFileError::NotADataFile;
    // An image whose band edges are not decimal digits cannot be shown or edited.
    const auto limits = deriveBandLimits(*image);
    // Band edges are derived while reading, and a failure there also counts as NotADataFile.
    if (!limits)
        return DataFileError::NotADataFile;
    return DataFile{*image, *limits};
}

} // namespace orvel
