// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memories in files, as the tests of orvel-cli and of the radio links keep them: raw images
// (what orvel-radiosim --image takes) and data files, in a temporary folder of the test's own.

#include "datafile/container.h"
#include "image/memory_image.h"
#include "test_files.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <span>

namespace orvel::testing_support {

inline QByteArray toQByteArray(std::span<const Byte> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The data file at path; nothing when it cannot be read or is no data file.
inline std::optional<DataFile> decodeDataFile(const QString& path) {
    const QByteArray bytes = test_files::fileContents(path);
    const auto result = readDataFile(
        std::span(reinterpret_cast<const Byte*>(bytes.constData()), std::size_t(bytes.size())));
    if (const auto* file = std::get_if<DataFile>(&result))
        return *file;
    return std::nullopt;
}

class MemoryFilesTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // image saved under name in the test's folder, as a raw image or a data file; its path.
    QString saveImage(const QString& name, const MemoryImage& image) {
        test_files::createFile(path(name), toQByteArray(image.exportBytes()));
        return path(name);
    }
    QString saveDataFile(const QString& name, const MemoryImage& image) {
        test_files::createFile(path(name), toQByteArray(writeDataFile(image)));
        return path(name);
    }

    QTemporaryDir dir_;
};

} // namespace orvel::testing_support
