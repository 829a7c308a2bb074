// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups.h"
#include "datafile/container.h"
#include "image/default_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace orvel {
namespace {

// The 5 ms appears in file names as "-005"; the expected names below are built from this moment.
const QDateTime kNoon(QDate(2026, 12, 16), QTime(12, 0, 0, 5), Qt::UTC);

// A default image with one byte changed, so a file that came back as a plain default image would
// not compare equal.
MemoryImage sampleImage() {
    MemoryImage image;
    buildDefaultImage(image, {136, 174});
    image.write(0x010, 0x42);
    return image;
}

// The image of the data file at path; fails the test when it is none.
MemoryImage imageInDataFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const auto read = readDataFile(std::span(reinterpret_cast<const Byte*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size())));
    EXPECT_TRUE(std::holds_alternative<DataFile>(read)) << path.toStdString();
    // A failed read returns an empty image, so the caller's comparison fails as well.
    return std::holds_alternative<DataFile>(read) ? std::get<DataFile>(read).image : MemoryImage();
}

// Only .dat files, sorted by name; raw .bin backups are not listed.
QStringList datFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
}

TEST(Backups, SavesTheImageAsADataFileNamedByTheMomentInAFolderItCreates) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data/backups"));
    const auto saved = saveBackup(sampleImage(), folder, kNoon);
    ASSERT_TRUE(std::holds_alternative<QString>(saved));
    EXPECT_EQ(std::get<QString>(saved), folder + QStringLiteral("/read-20261216-120000-005.dat"));

    EXPECT_EQ(imageInDataFile(std::get<QString>(saved)), sampleImage());
}

// The second save at the same moment does not overwrite the first. Its name takes the next
// millisecond, 005 and then 006.
TEST(Backups, TwoReadsInTheSameMillisecondKeepBothBackups) {
    QTemporaryDir dir;
    saveBackup(sampleImage(), dir.path(), kNoon);
    MemoryImage other = sampleImage();
    other.write(0x020, 0x01);
    const auto second = saveBackup(other, dir.path(), kNoon);
    ASSERT_TRUE(std::holds_alternative<QString>(second));
    EXPECT_EQ(datFiles(dir.path()), (QStringList{QStringLiteral("read-20261216-120000-005.dat"),
                                                 QStringLiteral("read-20261216-120000-006.dat")}));
}

// kBackupsKept + 2 backups are saved, from the latest minute down to kNoon. Minutes 0 and 1 are
// removed even though they were saved last. mine.dat and read-notes.dat do not match a backup name
// and stay, so kBackupsKept + 2 files remain.
TEST(Backups, KeepsTheMostRecentFiftyAndLeavesOtherFilesAlone) {
    QTemporaryDir dir;
    for (const char* other : {"mine.dat", "read-notes.dat"}) {
        QFile file(dir.filePath(QString::fromLatin1(other)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // saved out of order: the oldest moments go, not the first saved
    for (int i = kBackupsKept + 1; i >= 0; --i)
        ASSERT_TRUE(std::holds_alternative<QString>(
            saveBackup(sampleImage(), dir.path(), kNoon.addSecs(i * 60))));
    const QStringList files = datFiles(dir.path());
    EXPECT_EQ(files.size(), kBackupsKept + 2);
    EXPECT_TRUE(files.contains(QStringLiteral("mine.dat")));
    EXPECT_TRUE(files.contains(QStringLiteral("read-notes.dat")));
    EXPECT_FALSE(files.contains(backupFileName(kNoon)));
    EXPECT_FALSE(files.contains(backupFileName(kNoon.addSecs(60))));
    EXPECT_TRUE(files.contains(backupFileName(kNoon.addSecs(120))));
    EXPECT_TRUE(files.contains(backupFileName(kNoon.addSecs((kBackupsKept + 1) * 60))));
}

TEST(Backups, AFolderThatCannotBeCreatedIsReported) {
    QTemporaryDir dir;
    // A plain file sits where the folder must be created, so creating file/backups fails.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto saved =
        saveBackup(sampleImage(), dir.filePath(QStringLiteral("file/backups")), kNoon);
    ASSERT_TRUE(std::holds_alternative<FileError>(saved));
    EXPECT_FALSE(std::get<FileError>(saved).reason.isEmpty());
}

TEST(Backups, TheFolderIsInTheUsersDataFolder) {
    EXPECT_TRUE(backupFolder().endsWith(QStringLiteral("/Orvel/backups")));
    // The folder is not the bare path; it lies under a user data location.
    EXPECT_NE(backupFolder(), QStringLiteral("/Orvel/backups"));
}

// A data file with unreadable band edges opens nowhere: such a read is kept as raw bytes,
// and counts among the backups kept.
TEST(Backups, AReadWithUnreadableBandEdgesIsKeptAsTheRawBytes) {
    QTemporaryDir dir;
    MemoryImage unreadable = sampleImage();
    unreadable.write(0xD08, 0x1A);
    const auto saved = saveBackup(unreadable, dir.path(), kNoon);
    ASSERT_TRUE(std::holds_alternative<QString>(saved));
    const QString path = std::get<QString>(saved);
    // The raw file keeps the moment-based name, but ends in .bin.
    EXPECT_EQ(path, dir.filePath(QStringLiteral("read-20261216-120000-005.bin")));
    EXPECT_TRUE(isRawBackup(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ImageBytes& expected = unreadable.exportBytes();
    EXPECT_EQ(file.readAll(), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                         static_cast<qsizetype>(expected.size())));

    // kBackupsKept more saves at later seconds make 51 backups, so the raw one, which has the
    // earliest moment, is removed.
    for (int i = 1; i <= kBackupsKept; ++i)
        saveBackup(sampleImage(), dir.path(), kNoon.addSecs(i));
    EXPECT_FALSE(QFile::exists(path)); // the oldest of the 51
    // The same moment again with a readable image gives a .dat file, not a raw one.
    EXPECT_FALSE(isRawBackup(std::get<QString>(saveBackup(sampleImage(), dir.path(), kNoon))));
}

// Six name characters go at 0xD00 to 0xD05 and the variant byte at 0xD06. The expected names below
// show them as the model part of a write backup's name.
MemoryImage radioImage(Byte variant) {
    MemoryImage image = sampleImage();
    const char name[] = "OR VEL";
    for (int i = 0; i < 6; ++i)
        image.write(0xD00 + i, static_cast<Byte>(name[i]));
    image.write(0xD06, variant);
    return image;
}

TEST(Backups, AWriteIsKeptNamedByTheMomentThePortAndTheModel) {
    QTemporaryDir dir;
    // As the expected names show, a device path keeps only its last part ("ttyUSB0"), but a
    // /dev/pts path keeps "pts-" as well. Characters other than letters, digits and underscore are
    // dropped: "usb-FTDI_1:0 x" becomes "usbFTDI_10x". The model part drops the space from "OR
    // VEL" and adds the variant, which adds nothing for 0xFF.
    const struct {
        const char* port;
        Byte variant;
        const char* name;
    } cases[] = {
        {"/dev/ttyUSB0", '2', "write-20261216-120000-005-ttyUSB0-ORVEL2.dat"},
        {"COM3", '1', "write-20261216-120000-005-COM3-ORVEL1.dat"},
        {"/dev/serial/by-id/usb-FTDI_1:0 x", '2',
         "write-20261216-120000-005-usbFTDI_10x-ORVEL2.dat"},
        {"Virtual radio", 0xFF, "write-20261216-120000-005-Virtualradio-ORVEL.dat"},
        {"/dev/pts/0", '2', "write-20261216-120000-005-pts-0-ORVEL2.dat"},
        {"/dev/pts/12", '2', "write-20261216-120000-005-pts-12-ORVEL2.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        const MemoryImage image = radioImage(c.variant);
        const auto saved = saveWriteBackup(image, QString::fromLatin1(c.port), dir.path(), kNoon);
        ASSERT_TRUE(std::holds_alternative<QString>(saved));
        EXPECT_EQ(std::get<QString>(saved), dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(imageInDataFile(std::get<QString>(saved)), image);
    }
}

// Many writes in a row (a dealer's fleet) do not push the backups of reads out, nor the reverse.
TEST(Backups, ReadsAndWritesKeepTheirFiftyEach) {
    // One read at kNoon, then kBackupsKept + 1 writes a second apart. Only the first write goes,
    // and the read stays. Then kBackupsKept later reads push out the first read, which leaves
    // kBackupsKept of each kind.
    QTemporaryDir dir;
    const QString read = std::get<QString>(saveBackup(sampleImage(), dir.path(), kNoon));
    for (int i = 1; i <= kBackupsKept + 1; ++i)
        saveWriteBackup(radioImage('2'), QStringLiteral("COM1"), dir.path(), kNoon.addSecs(i));
    const QStringList files = datFiles(dir.path());
    EXPECT_EQ(files.size(), kBackupsKept + 1);
    EXPECT_TRUE(QFile::exists(read));
    EXPECT_FALSE(files.contains(
        writeBackupFileName(kNoon.addSecs(1), QStringLiteral("COM1"), radioImage('2'))));
    EXPECT_TRUE(files.contains(
        writeBackupFileName(kNoon.addSecs(2), QStringLiteral("COM1"), radioImage('2'))));
    for (int i = 1; i <= kBackupsKept; ++i)
        saveBackup(sampleImage(), dir.path(), kNoon.addSecs(i));
    EXPECT_FALSE(QFile::exists(read));
    EXPECT_EQ(datFiles(dir.path()).size(), 2 * kBackupsKept);
}

} // namespace
} // namespace orvel
