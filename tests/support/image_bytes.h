// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run of an image's bytes, as the dialog tests put it there and compare it: as a list of ints,
// so that a failing QCOMPARE shows the numbers.

#include "image/memory_image.h"

#include <QList>
#include <vector>

namespace orvel::testing {

inline void writeBytes(MemoryImage& image, Address start, const std::vector<Byte>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image.write(start + Address(i), bytes[i]);
}

inline QList<int> bytesAt(const MemoryImage& image, Address start, int count) {
    QList<int> bytes;
    for (int i = 0; i < count; ++i)
        bytes << image.read(start + i);
    return bytes;
}

} // namespace orvel::testing
