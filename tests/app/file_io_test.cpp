// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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
using orvel::test_files::FailIfStuck;
using orvel::test_files::fileContents;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Where a symbolic link leads, or "" when path is not one.
QByteArray linkTarget(const QString& path) {
    char target[4096];
    const ssize_t length = ::readlink(native(path).constData(), target, sizeof target);
    return length < 0 ? QByteArray() : QByteArray(target, length);
}

void makeLink(const QByteArray& target, const QString& link) {
    ASSERT_EQ(::symlink(target.constData(), native(link).constData()), 0) << link.toStdString();
}

// A character device like /dev/null, made where only this test sees it (root only), so that a
// fault can replace nothing real. Empty when it cannot be made.
QString makeNullDevice(const QString& path) {
    return ::mknod(native(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? path : QString();
}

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
}

// A pipe without a writer would block a plain open for ever; an endless device would fill
// memory. Both are refused at once, as is anything else that is not a regular file.
TEST_F(FileIoTest, ReadsOnlyRegularFiles) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    for (const QString& other : {path("pipe"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(other.toStdString());
        const ReadFileResult result = readWholeFile(other);
        ASSERT_TRUE(std::holds_alternative<FileError>(result));
        EXPECT_TRUE(std::get<FileError>(result).reason.contains("not a regular file"));
    }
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

// A pipe or a device at the output path stays what it is; nothing is written next to it.
TEST_F(FileIoTest, NeverReplacesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    QStringList others{path("pipe")};
    if (!makeNullDevice(path("null")).isEmpty())
        others << path("null");
    for (const QString& other : others) {
        SCOPED_TRACE(other.toStdString());
        const auto error = writeFileAtomically(other, allByteValues());
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->reason.contains("not a regular file")) << error->reason.toStdString();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode));
    }
    EXPECT_EQ(entries(dir_.path()).size(), others.size());
}

// Bytes that are not UTF-8 survive the way through a QString, so that the file named is the
// file written.
TEST_F(FileIoTest, FileNamesKeepTheirBytes) {
    const QByteArray names[] = {"plain.dat",    "caf\xC3\xA9.dat",   "caf\xE9.dat",
                                "\xFF\xFE\x80", "\xC0\xAF overlong", "\xED\xA0\x80 surrogate",
                                "\xE4\xB8"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        struct stat info {};
        EXPECT_EQ(encodeFileName(decodeFileName(name)), name);
        const QByteArray native = QFile::encodeName(dir_.path()) + '/' + name;
        ASSERT_NE(::stat(native.constData(), &info), 0) << "a name met twice";
        const QString decoded = decodeFileName(native);
        ASSERT_FALSE(writeFileAtomically(decoded, FileBytes{1, 2, 3}));
        EXPECT_EQ(::stat(native.constData(), &info), 0) << "not written under its own name";
        const ReadFileResult read = readWholeFile(decoded);
        ASSERT_TRUE(std::holds_alternative<FileBytes>(read));
        EXPECT_EQ(std::get<FileBytes>(read), (FileBytes{1, 2, 3}));
        ::unlink(native.constData()); // the temporary folder's removal does not find it
    }
    EXPECT_TRUE(entries(dir_.path()).isEmpty());
}

// Qt shows each byte of a name that is not UTF-8 as U+FFFD; the name Qt gives back is traced,
// folder by folder, to the one file it stands for, and refused when it stands for several.
TEST_F(FileIoTest, ANameAsQtShowsItLeadsBackToItsFile) {
    const QByteArray root = QFile::encodeName(dir_.path());
    const QByteArray folder = root + "/r\xE9seau";
    const QByteArray file = folder + "/caf\xE9 \xFF.dat";
    const QByteArray twins[] = {root + "/a\xFF.dat", root + "/a\xFE.dat"};
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    for (const QByteArray& made : {file, twins[0], twins[1]})
        ASSERT_FALSE(writeFileAtomically(decodeFileName(made), FileBytes{1}));

    const std::optional<QString> found = exactFileName(QFile::decodeName(file));
    ASSERT_TRUE(found);
    EXPECT_EQ(encodeFileName(*found), file);
    EXPECT_FALSE(exactFileName(QFile::decodeName(twins[0]))) << "two files show as a\uFFFD.dat";
    // A new name typed with U+FFFD in a folder found is kept as typed.
    const QString typed = QFile::decodeName(folder) + QStringLiteral("/new \uFFFD.dat");
    ASSERT_TRUE(exactFileName(typed));
    EXPECT_EQ(encodeFileName(*exactFileName(typed)), folder + "/new \xEF\xBF\xBD.dat");
    EXPECT_EQ(*exactFileName(QStringLiteral("/tmp/plain.dat")), QStringLiteral("/tmp/plain.dat"));

    for (const QByteArray& made : {file, twins[0], twins[1]})
        ::unlink(made.constData());
    ::rmdir(folder.constData());
}

// The temporary file's name must not be longer than the system allows when the file's own
// name is as long as allowed.
TEST_F(FileIoTest, AFileWithTheLongestNameCanBeSavedOver) {
    const QString name = path(QString(255, u'n'));
    createFile(name, "old");
    EXPECT_EQ(writeFileAtomically(name, FileBytes{7}), std::nullopt);
    EXPECT_EQ(fileContents(name), QByteArray(1, 7));
    const auto tooLong = writeFileAtomically(path(QString(256, u'n')), FileBytes{7});
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->reason.contains("too long")) << tooLong->reason.toStdString();
}

// A save keeps the file's permissions and (where the process may: as root) its owner.
TEST_F(FileIoTest, ASaveKeepsOwnerAndPermissions) {
    const QByteArray native = QFile::encodeName(path("theirs.dat"));
    createFile(path("theirs.dat"), "old");
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(native.constData(), 4321, 4322), 0);
    }
    ASSERT_FALSE(writeFileAtomically(path("theirs.dat"), FileBytes{1}));
    struct stat info {};
    ASSERT_EQ(::stat(native.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }
    // A new file gets the permissions the umask allows, not the temporary file's 0600.
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(writeFileAtomically(path("new.dat"), FileBytes{1}));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(path("new.dat")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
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

// A link always stays a link: the file it leads to (through any chain of links, a relative
// target read from its own link's folder) is written, made when missing; when its folder is
// missing too (a stick that is not mounted), the write is refused naming that file.
TEST_F(FileIoTest, ALinkStaysALinkAndItsTargetIsWritten) {
    struct Link {
        const char* name;
        const char* target; // "DIR" stands for the test's folder
    };
    struct Case {
        const char* what;
        QStringList folders;
        std::vector<Link> links; // the first is the one written to
        const char* written;     // the file that gets the bytes, when the write goes ahead
        const char* refusal;     // a part of the reason, when refused
    };
    const Case cases[] = {
        {"to an existing file", {}, {{"radio.dat", "DIR/real.dat"}}, "real.dat", nullptr},
        {"relative, to a missing file in another folder",
         {"stick"},
         {{"radio.dat", "stick/real.dat"}},
         "stick/real.dat",
         nullptr},
        {"a chain, each link relative to its own folder",
         {"a/b"},
         {{"radio.dat", "a/first"}, {"a/first", "b/second"}, {"a/b/second", "../last.dat"}},
         "a/last.dat",
         nullptr},
        {"to a folder that is not there",
         {},
         {{"radio.dat", "DIR/unmounted/radio.dat"}},
         nullptr,
         "/unmounted/radio.dat: No such file or directory"},
        {"through a chain, to a folder that is not there",
         {},
         {{"radio.dat", "middle"}, {"middle", "gone/radio.dat"}},
         nullptr,
         "gone/radio.dat: No such file or directory"},
        {"in a loop", {}, {{"radio.dat", "other"}, {"other", "radio.dat"}}, nullptr, "links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
        createFile(at("real.dat"), "old");
        for (const QString& folder : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        for (const Link& link : c.links)
            makeLink(QByteArray(link.target).replace("DIR", native(dir.path())), at(link.name));
        const QByteArray linked = linkTarget(at("radio.dat"));
        const QStringList before = entries(dir.path());

        EXPECT_EQ(checkReplaceable(at("radio.dat")).has_value(), c.refusal != nullptr);
        const auto error = writeFileAtomically(at("radio.dat"), FileBytes{'n', 'e', 'w'});
        EXPECT_EQ(linkTarget(at("radio.dat")), linked) << "the link was replaced";
        EXPECT_EQ(entries(dir.path()), before);
        if (c.refusal) {
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->reason.contains(QString::fromUtf8(c.refusal)))
                << error->reason.toStdString();
        } else {
            ASSERT_FALSE(error) << error->reason.toStdString();
            EXPECT_EQ(fileContents(at(c.written)), "new");
        }
    }
}

bool unnamedFilesWork(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A save killed part-way (here by the file size limit's SIGXFSZ, in the middle of writing)
// leaves the old file as it was and nothing else behind.
TEST_F(FileIoTest, ASaveKilledPartWayLeavesNothingBehind) {
    if (!unnamedFilesWork(dir_.path()))
        GTEST_SKIP() << "the file system makes no unnamed files";
    createFile(path("radio.dat"), "the file as it was");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0}, small{1000, 1000};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)writeFileAtomically(path("radio.dat"), FileBytes(100'000, 0x5A));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(fileContents(path("radio.dat")), "the file as it was");
    EXPECT_EQ(entries(dir_.path()), QStringList{"radio.dat"});
}

// Temporary files that killed saves (or older versions) left are removed by the next save in
// their folder; a file of another name, one a save holds and one just made are left alone.
TEST_F(FileIoTest, ASaveRemovesTheTemporariesKilledSavesLeft) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("other"));
    const QStringList stale{".orvel-Ab12Cd", ".orvel-XXXXXX"};
    const QStringList kept{".orvel-held00", ".orvel-new000", ".orvel-notes.txt", ".orvel-abc",
                           "other/.orvel-Zz99Zz"};
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const QString& name : stale + kept) {
        createFile(path(name), "left");
        if (name != ".orvel-new000") {
            ASSERT_EQ(::utimensat(AT_FDCWD, native(path(name)).constData(), anHourAgo, 0), 0);
        }
    }
    const int held = ::open(native(path(".orvel-held00")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_FALSE(writeFileAtomically(path("radio.dat"), FileBytes{1}));
    ::close(held);
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_EQ(fileContents(path(name)), "left") << name.toStdString();
}

// A log is opened for writing from its start only when it is a regular file (or new); a pipe
// no one reads or a device is refused at once, never emptied or waited for.
TEST_F(FileIoTest, ALogIsOpenedOnlyAsARegularFile) {
    FailIfStuck deadline;
    createFile(path("old.log"), "yesterday's lines");
    makeLink("later.log", path("link.log"));
    ASSERT_EQ(::mkfifo(native(path("pipe")).constData(), 0600), 0);
    makeLink(native(path("pipe")), path("to-pipe"));
    QStringList refused{path("pipe"), path("to-pipe"), dir_.path()};
    if (!makeNullDevice(path("null")).isEmpty())
        refused << path("null");
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        const auto opened = openFileForWriting(name);
        ASSERT_TRUE(std::holds_alternative<FileError>(opened));
        EXPECT_FALSE(std::get<FileError>(opened).reason.isEmpty());
    }
    for (const QString& name : {path("old.log"), path("link.log")}) {
        SCOPED_TRACE(name.toStdString());
        const auto opened = openFileForWriting(name);
        ASSERT_TRUE(std::holds_alternative<int>(opened))
            << std::get<FileError>(opened).reason.toStdString();
        const int fd = std::get<int>(opened);
        EXPECT_EQ(::write(fd, "new", 3), 3);
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        ::close(fd);
        EXPECT_EQ(fileContents(name), "new");
    }
    EXPECT_EQ(linkTarget(path("link.log")), "later.log");
}

} // namespace
} // namespace orvel
