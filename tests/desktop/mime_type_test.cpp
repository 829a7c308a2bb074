// SPDX-License-Identifier: GPL-3.0-or-later
// The file type Orvel installs: the desktop's MIME database, built by update-mime-database
// from Orvel's rule alone, types every data file Orvel writes as Orvel's and no other binary
// that starts with zero bytes, whatever the file is called.

#include "datafile/container.h"
#include "image/band.h"
#include "image/default_image.h"
#include "image/memory_map.h"
#include "test_files.h"

#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace orvel {
namespace {

const std::string kOrvelType = "application/x-orvel-data";

QByteArray toQByteArray(std::span<const Byte> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

MemoryImage newImage(int bandIndex) {
    MemoryImage image;
    image.write(ident::kModelVariant, bandIndex == 0 ? ident::kVariantVhf : ident::kVariantUhf);
    image.write(ident::kBandIndex, Byte(bandIndex));
    buildDefaultImage(image, bandLimitsFromIndex(bandIndex));
    return image;
}

MemoryImage imageOf(const ImageBytes& bytes) {
    MemoryImage image;
    image.importBytes(bytes);
    return image;
}

// Images from unprogrammed to noise: a background byte with a share of random bytes, drawn
// from all values or from a few, spread out or in one stretch. They take from no pass at all
// (the container is stored as it is) to a dozen and more.
std::vector<MemoryImage> variedImages() {
    std::mt19937 random(4112);
    std::uniform_int_distribution<int> anyByte(0, 255), address(0, int(kImageSize) - 1);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::vector<MemoryImage> images;
    for (int i = 0; i < 300; ++i) {
        const Byte background = i % 3 == 0 ? 0xFF : i % 3 == 1 ? 0x00 : Byte(anyByte(random));
        const std::size_t kinds = i % 5 == 1 ? 256 : std::size_t(1 + i % 4);
        std::vector<Byte> alphabet(kinds);
        for (Byte& b : alphabet)
            b = Byte(anyByte(random));
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        const double density = share(random);
        int from = 0, to = int(kImageSize);
        if (i % 2) {
            from = address(random);
            to = std::uniform_int_distribution<int>(from, int(kImageSize))(random);
        }
        ImageBytes bytes;
        bytes.fill(background);
        for (int a = from; a < to; ++a)
            if (share(random) < density)
                bytes[std::size_t(a)] = alphabet[pick(random)];
        images.push_back(imageOf(bytes));
    }
    return images;
}

class MimeTypeTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Only the database built here; QMimeDatabase reads the folders once, on first use.
        dataDir = new QTemporaryDir;
        ASSERT_TRUE(dataDir->isValid());
        const QString mimeDir = dataDir->filePath(QStringLiteral("mime"));
        ASSERT_TRUE(QDir().mkpath(mimeDir + QStringLiteral("/packages")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEL_MIME_XML),
                                mimeDir + QStringLiteral("/packages/orvel.xml")));
        QProcess update;
        update.start(QStringLiteral(UPDATE_MIME_DATABASE), {mimeDir});
        ASSERT_TRUE(update.waitForFinished(60000));
        ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::exists(mimeDir + QStringLiteral("/mime.cache")));
        qputenv("XDG_DATA_HOME", dataDir->path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", dataDir->path().toLocal8Bit());
    }
    static void TearDownTestSuite() { delete dataDir; }

    // The type of a file with these contents, named as Orvel names its files.
    std::string typeOf(const QByteArray& contents) {
        const QString path = files.filePath(QStringLiteral("file.dat"));
        QFile::remove(path);
        test_files::createFile(path, contents);
        return QMimeDatabase().mimeTypeForFile(path).name().toStdString();
    }

    static inline QTemporaryDir* dataDir = nullptr;
    QTemporaryDir files;
};

TEST_F(MimeTypeTest, EveryDataFileOrvelWritesIsOrvels) {
    ASSERT_TRUE(QMimeDatabase().mimeTypeForName(QString::fromStdString(kOrvelType)).isValid());
    std::vector<MemoryImage> images = variedImages();
    for (int band = 0; band < 5; ++band)
        images.push_back(newImage(band));
    images.push_back(MemoryImage{}); // erased: all 0xFF
    ImageBytes zeros{};
    images.push_back(imageOf(zeros));
    std::set<Byte> passCounts;
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        const Bytes file = writeDataFile(images[i]);
        passCounts.insert(file.back());
        EXPECT_EQ(typeOf(toQByteArray(file)), kOrvelType);
    }
    // The images reach every kind of file: stored as it is, and from one pass to many.
    EXPECT_TRUE(passCounts.contains(0));
    EXPECT_TRUE(passCounts.contains(1));
    EXPECT_GE(*passCounts.rbegin(), 10);
}

TEST_F(MimeTypeTest, OtherBinariesThatStartWithZeroBytesAreNot) {
    const auto bytes = [](std::initializer_list<int> values, qsizetype size) {
        QByteArray data(size, '\0');
        int i = 0;
        for (const int v : values)
            data[i++] = char(v);
        return data;
    };
    const auto at = [](QByteArray data, qsizetype offset, const QByteArray& part) {
        data.replace(offset, part.size(), part);
        return data;
    };
    struct Case {
        const char* name;
        QByteArray contents;
    };
    MemoryImage tuned = newImage(2); // the VFO (block 0) on 438.5 MHz with a 7.6 MHz offset
    tuned.writeBlock(
        0, {0x00, 0x00, 0x85, 0x43, 0x00, 0x00, 0x76, 0x00, 0, 0, 0, 0, 0x02, 0x00, 0xFF, 0xFF});
    const Case cases[] = {
        {"raw image of a new radio", toQByteArray(newImage(0).exportBytes())},
        {"raw image with a tuned VFO", toQByteArray(tuned.exportBytes())},
        {"4096 zero bytes", QByteArray(4096, '\0')},
        {"4113 zero bytes", QByteArray(4113, '\0')},
        {"ISO 9660 image", at(QByteArray(40960, '\0'), 32768,
                              "\x01"
                              "CD001\x01")},
        {"ext2 file system", at(QByteArray(8192, '\0'), 1080, "\x53\xEF")},
        {"TrueType font, 11 tables", bytes({0, 1, 0, 0, 0, 11, 0, 0x80, 0, 3, 0, 0x30}, 2048)},
        {"TrueType font, 16 tables", bytes({0, 1, 0, 0, 0, 16, 1, 0, 0, 4, 0, 0}, 2048)},
        {"Windows icon", bytes({0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0}, 1150)},
        {"MP4 video", at(bytes({0, 0, 0, 0x20}, 4096), 4, "ftypisom")},
        {"WebAssembly module", bytes({0, 'a', 's', 'm', 1, 0, 0, 0}, 512)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.contents.front(), '\0');
        EXPECT_NE(typeOf(c.contents), kOrvelType);
    }
}

} // namespace
} // namespace orvel
