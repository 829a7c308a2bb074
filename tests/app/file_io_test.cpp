#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "test_files.h"
#include <sys/resource.h>

namespace orvel {
namespace {

FileBytes allByteValues() {
    FileBytes bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

QByteArray asQByteArray(const FileBytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

using orvel::test_files::createFile;
using orvel::test_files::fileContents;

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System);
}

class FileIoTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(FileIoTest, ReadsEveryByteOfAFile) {
    const FileBytes bytes = allByteValues();
    createFile(path("all.bin"), asQByteArray(bytes));
    createFile(path("empty.bin"), {});

    const ReadFileResult all = readWholeFile(path("all.bin"));
    ASSERT_TRUE(std::holds_alternative<FileBytes>(all));
    EXPECT_EQ(std::get<FileBytes>(all), bytes);

    const ReadFileResult empty = readWholeFile(path("empty.bin"));
    ASSERT_TRUE(std::holds_alternative<FileBytes>(empty));
    EXPECT_TRUE(std::get<FileBytes>(empty).empty());
}

TEST_F(FileIoTest, RefusesMoreThanTheLimitButTakesExactlyIt) {
    const FileBytes bytes = allByteValues(); // 768 bytes
    createFile(path("file.bin"), asQByteArray(bytes));

    const ReadFileResult exact = readWholeFile(path("file.bin"), bytes.size());
    ASSERT_TRUE(std::holds_alternative<FileBytes>(exact));
    EXPECT_EQ(std::get<FileBytes>(exact), bytes);

    EXPECT_TRUE(std::holds_alternative<FileTooLarge>(readWholeFile(path("file.bin"), 767)));
    // An endless device ends at the limit instead of filling memory.
    EXPECT_TRUE(std::holds_alternative<FileTooLarge>(readWholeFile("/dev/zero", 100'000)));
}

TEST_F(FileIoTest, ReportsWhyAFileCannotBeRead) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    struct Case {
        QString path;
        QString reason; // a part of the system's reason
    };
    const Case cases[] = {
        {path("missing.bin"), "No such file"},
        {path("no-dir/file.bin"), "No such file"},
        {path("folder"), "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ReadFileResult result = readWholeFile(c.path);
        ASSERT_TRUE(std::holds_alternative<FileError>(result));
        EXPECT_TRUE(std::get<FileError>(result).reason.contains(c.reason, Qt::CaseInsensitive))
            << std::get<FileError>(result).reason.toStdString();
    }
}

TEST_F(FileIoTest, WritesAndReplacesWholeFiles) {
    const FileBytes bytes = allByteValues();
    EXPECT_FALSE(writeFileAtomically(path("new.bin"), bytes));
    EXPECT_EQ(fileContents(path("new.bin")), asQByteArray(bytes));

    // A shorter file replaces a longer one completely: no tail of the old contents remains.
    const FileBytes shorter{0x00, 0xFF, 0x10};
    EXPECT_FALSE(writeFileAtomically(path("new.bin"), shorter));
    EXPECT_EQ(fileContents(path("new.bin")), asQByteArray(shorter));

    EXPECT_FALSE(writeFileAtomically(path("new.bin"), FileBytes{}));
    EXPECT_TRUE(QFileInfo::exists(path("new.bin")));
    EXPECT_EQ(fileContents(path("new.bin")), QByteArray());
    EXPECT_EQ(entries(dir_.path()), QStringList{"new.bin"});
}

TEST_F(FileIoTest, AFailedOpenLeavesNothingBehind) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    createFile(path("folder/inside.bin"), "kept");

    const auto missingDir = writeFileAtomically(path("no-dir/out.bin"), allByteValues());
    ASSERT_TRUE(missingDir);
    EXPECT_FALSE(missingDir->reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("no-dir")));

    const auto isDirectory = writeFileAtomically(path("folder"), allByteValues());
    ASSERT_TRUE(isDirectory);
    EXPECT_FALSE(isDirectory->reason.isEmpty());
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(fileContents(path("folder/inside.bin")), "kept");
    EXPECT_EQ(entries(dir_.path()), QStringList{"folder"});
}

// Makes every write past limit bytes of a file fail with EFBIG, as a full disk would fail it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(FileIoTest, AWriteFailingPartWayLeavesTheExistingFileAsItWas) {
    const QByteArray old = "the file as it was before";
    createFile(path("out.bin"), old);
    struct Case {
        rlim_t limit;
        std::size_t size;
    };
    // Small writes and writes larger than any buffer fail along different paths.
    const Case cases[] = {{64, 500}, {1'000, 100'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        std::optional<FileError> error;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.ok());
            error = writeFileAtomically(path("out.bin"), FileBytes(c.size, 0x5A));
        }
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->reason.contains("too large", Qt::CaseInsensitive))
            << error->reason.toStdString();
        EXPECT_EQ(fileContents(path("out.bin")), old);
        EXPECT_EQ(entries(dir_.path()), QStringList{"out.bin"}); // the temporary file is gone
    }
}

} // namespace
} // namespace orvel
