// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/container.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace orvel {
namespace {

// Appends the parts in order, for example a container followed by its pass-count byte.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Stores value as a 3-byte big-endian field at offset. For example, 4106 (0x100A) becomes 00 10
// 0A. Bits above 24 are dropped by the casts.
Bytes withField24(Bytes data, std::size_t offset, std::size_t value) {
    data[offset] = static_cast<Byte>(value >> 16);
    data[offset + 1] = static_cast<Byte>(value >> 8);
    data[offset + 2] = static_cast<Byte>(value);
    return data;
}

// Mostly erased, a few programmed blocks, band edges 136-174 MHz.
MemoryImage sampleImage() {
    MemoryImage image;
    for (Address a = 0x010; a < 0x0A0; ++a)
        image.write(a, static_cast<Byte>(a * 37));
    image.write(0x5F3, 0x00);
    writeBandEdges(image, {136, 174});
    return image;
}

MemoryImage randomImage(std::mt19937& random) {
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    // erased is a percentage from 0 to 99. Each byte is 0xFF with that chance and uniform
    // otherwise, so images range from nearly random to nearly all 0xFF.
    const int erased = percent(random); // how much of the image is left at 0xFF
    ImageBytes bytes;
    for (Byte& x : bytes)
        x = percent(random) < erased ? Byte{0xFF} : static_cast<Byte>(anyByte(random));
    MemoryImage image;
    image.importBytes(bytes);
    std::uniform_int_distribution<int> mhz(0, 999);
    // Each edge is any decimal 0-999, in either order. The round trip asserts acceptance, so the
    // reader must not require lower < upper.
    writeBandEdges(image, {mhz(random), mhz(random)});
    return image;
}

// Returns a pointer into the variant, or null for an error. The result must outlive the pointer,
// hence the named result variables.
const DataFile* accepted(const DataFileReadResult& result) {
    return std::get_if<DataFile>(&result);
}

TEST(Container, SignatureFillerThenImage) {
    ImageBytes bytes;
    // i ^ (i >> 8) makes bytes 256 apart differ, so an image shifted by a whole block would not
    // compare equal.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<Byte>(i ^ (i >> 8));
    MemoryImage image;
    image.importBytes(bytes);

    // The container is six signature letters, ten 0xFF filler bytes, then the image, and
    // parseContainer recovers the same image.
    const Bytes container = buildContainer(image);
    ASSERT_EQ(container.size(), kContainerSize);
    EXPECT_EQ(Bytes(container.begin(), container.begin() + 16),
              (Bytes{'M', 'K', 'Z', 'R', 'D', 'A', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF}));
    EXPECT_EQ(Bytes(container.begin() + 16, container.end()), Bytes(bytes.begin(), bytes.end()));
    EXPECT_EQ(parseContainer(container), image);
}

// Worked through by hand, pass by pass: the first pass removes the 4106 0xFF bytes (filler and
// image), the next four squeeze the codes that leaves, and a sixth would add three bytes.
TEST(DataFileWrite, AnErasedImageCompressesToFortyOneBytes) {
    const Bytes expected{0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x0D, 0x66, 0x0D, 0x46, 0x42,
                         0x10, 0x07, 0x7F, 0x0C, 0x08, 0x1F, 0x7E, 0x11, 0x54, 0x08, 0x3F,
                         0x59, 0x02, 0x4A, 0x81, 0x78, 0x02, 0x50, 0xFF, 0x10, 0x0A, 0x01,
                         0x70, 0x4D, 0x4B, 0x5A, 0x52, 0x44, 0x41, 0x05};
    const Bytes file = writeDataFile(MemoryImage{});
    EXPECT_EQ(file, expected);

    // The last byte is the pass count (5 here). Dropping it leaves the outermost pass, and count -
    // 1 unpasses (four) reach the innermost pass. Its byte 3 is the removed value and bytes 4-6
    // the 24-bit count: 00 10 0A is 4106.
    Bytes innermost(file.begin(), file.end() - 1);
    for (int pass = 1; pass < file.back(); ++pass)
        innermost = eliminatorUnpass(innermost).value();
    EXPECT_EQ(innermost[3], 0xFF);
    EXPECT_EQ(innermost[4] << 16 | innermost[5] << 8 | innermost[6], 4106);
}

TEST(DataFile, RoundTripsImages) {
    // The fixed seed makes a failing random image reproducible, and SCOPED_TRACE(i) names it.
    std::mt19937 random(4112);
    std::vector<MemoryImage> images{sampleImage(), MemoryImage{}};
    writeBandEdges(images.back(), {400, 470});
    images.push_back(MemoryImage{});
    images.back().fill(0x00);
    writeBandEdges(images.back(), {134, 176});
    for (int i = 0; i < 30; ++i)
        images.push_back(randomImage(random));

    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        const DataFileReadResult result = readDataFile(writeDataFile(images[i]));
        const DataFile* file = accepted(result);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->image, images[i]);
        EXPECT_EQ(file->bandLimits, deriveBandLimits(images[i]));
    }
}

// The cases cover three accepted forms: a normal compressed file, an uncompressed container with
// pass count 0, and a container whose filler bytes 6-15 are not 0xFF. The last shows the filler is
// not checked. eliminatorCompress adds the count byte itself.
TEST(DataFileRead, AcceptsEveryValidForm) {
    const MemoryImage image = sampleImage();
    Bytes otherFiller = buildContainer(image);
    for (std::size_t i = 6; i < 16; ++i)
        otherFiller[i] = static_cast<Byte>(i);
    const struct {
        const char* name;
        Bytes file;
    } cases[]{
        {"compressed", writeDataFile(image)},
        {"uncompressed, pass count 0", concat({buildContainer(image), {0x00}})},
        {"filler bytes not 0xFF", eliminatorCompress(otherFiller)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileReadResult result = readDataFile(c.file);
        const DataFile* file = accepted(result);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->image, image);
        EXPECT_EQ(file->bandLimits, (BandLimits{136, 174}));
    }
}

TEST(DataFileRead, RejectsAnythingElse) {
    const MemoryImage image = sampleImage();
    const Bytes container = buildContainer(image);
    const Bytes file = writeDataFile(image);
    // The unedited file must be accepted, so each refusal below comes from its edit alone.
    ASSERT_NE(accepted(readDataFile(file)), nullptr);

    const auto edited = [&](const std::function<void(Bytes&)>& edit) {
        Bytes out = file;
        edit(out);
        return out;
    };
    const auto withCount = [&](int count) {
        return edited([&](Bytes& f) { f.back() = static_cast<Byte>(count); });
    };
    // The outermost pass is the file less its count byte, so its fields lead the file.
    const auto outerField = [&](std::size_t offset, std::size_t value) {
        return concat(
            {withField24(Bytes(file.begin(), file.end() - 1), offset, value), {file.back()}});
    };
    // The code block ends at byte 3 + L, so L = outerLength - 2 puts that end one byte past the
    // pass.
    const std::size_t outerLength = file.size() - 1;
    const std::size_t outerN = file[4] << 16 | file[5] << 8 | file[6];
    // One signature letter in lower case, in an otherwise valid uncompressed file.
    const auto signatureChanged = [&](std::size_t at) {
        Bytes c = container;
        // XOR 0x20 switches an ASCII letter's case, so 'M' becomes 'm'.
        c[at] ^= 0x20;
        return concat({c, {0x00}});
    };
    // The image is changed and then compressed normally, so only the band-edge check in
    // readDataFile can refuse it.
    const auto imageWith = [&](Address address, Byte value) {
        MemoryImage changed = image;
        changed.write(address, value);
        return writeDataFile(changed);
    };

    // Only an empty file gives Empty. Every truncation, bad header field, wrong pass count,
    // altered signature, wrong container size and non-decimal band digit gives NotADataFile.
    const struct {
        const char* name;
        Bytes file;
        DataFileError error;
    } cases[]{
        {"empty", {}, DataFileError::Empty},
        {"single byte 0x00", {0x00}, DataFileError::NotADataFile},
        {"single byte 0x01", {0x01}, DataFileError::NotADataFile},
        {"last data byte missing", edited([](Bytes& f) { f.erase(f.end() - 2); }),
         DataFileError::NotADataFile},
        {"only the first half",
         edited([](Bytes& f) { f.erase(f.begin() + f.size() / 2, f.end() - 1); }),
         DataFileError::NotADataFile},
        {"L one past the end", outerField(0, outerLength - 2), DataFileError::NotADataFile},
        {"L below 4", outerField(0, 3), DataFileError::NotADataFile},
        {"n one too large", outerField(4, outerN + 1), DataFileError::NotADataFile},
        {"n far too large", outerField(4, 0xFFFFFF), DataFileError::NotADataFile},
        {"one pass too many", withCount(file.back() + 1), DataFileError::NotADataFile},
        {"one pass too few", withCount(file.back() - 1), DataFileError::NotADataFile},
        {"no passes", withCount(0), DataFileError::NotADataFile},
        {"255 passes", withCount(255), DataFileError::NotADataFile},
        {"signature M", signatureChanged(0), DataFileError::NotADataFile},
        {"signature K", signatureChanged(1), DataFileError::NotADataFile},
        {"signature Z", signatureChanged(2), DataFileError::NotADataFile},
        {"signature R", signatureChanged(3), DataFileError::NotADataFile},
        {"signature D", signatureChanged(4), DataFileError::NotADataFile},
        {"signature A", signatureChanged(5), DataFileError::NotADataFile},
        {"container + one byte", eliminatorCompress(concat({container, {0xFF}})),
         DataFileError::NotADataFile},
        {"container + one byte, uncompressed", concat({container, {0xFF, 0x00}}),
         DataFileError::NotADataFile},
        {"container less one byte",
         eliminatorCompress(Bytes(container.begin(), container.end() - 1)),
         DataFileError::NotADataFile},
        {"lower edge hundreds digit 0xA", imageWith(0xD08, 0xA3), DataFileError::NotADataFile},
        {"lower edge units digit 0xF", imageWith(0xD09, 0xF0), DataFileError::NotADataFile},
        {"upper edge tens digit 0xB", imageWith(0xD0A, 0x1B), DataFileError::NotADataFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileReadResult result = readDataFile(c.file);
        if (const auto* error = std::get_if<DataFileError>(&result))
            EXPECT_EQ(*error, c.error);
        else
            ADD_FAILURE() << "accepted";
    }
}

} // namespace
} // namespace orvel
