// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"
#include "settings_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace orvel {
namespace {

using orvel::test_files::createFile;
using orvel::test_files::FailIfStuck;
using orvel::test_files::fileContents;

// What is at path, not following a link: its type and, for a link, where it leads.
std::pair<mode_t, QByteArray> whatIsAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, {}};
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return {info.st_mode & S_IFMT, length < 0 ? QByteArray() : QByteArray(target, length)};
}

StoredSettings someSettings() {
    StoredSettings values;
    values.comPort = 3;
    values.recentFiles = {"/tmp/a.dat"};
    return values;
}

// A settings file as the program writes it: every setting, the first name spelled as a new
// store has it, a geometry of arbitrary bytes; and the values it holds.
const QByteArray kWrittenFile = "[General]\n"
                                "ComPort=3\n"
                                "Language=1\n"
                                "LastModel2=2\n"
                                "Lastmodel=50\n"
                                "NameColumn=1\n"
                                "PortDevice=/dev/ttyUSB0\n"
                                "RecentFiles=/tmp/a b.dat, \"/home/\xc3\xbc/c,d.dat\"\n"
                                "VerifyAfterWriting=1\n"
                                "WindowGeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\n\\r\\x7f g)\n";
StoredSettings writtenValues() {
    StoredSettings values;
    values.lastModel = 50;
    values.lastModel2 = 2;
    values.comPort = 3;
    values.language = 1;
    values.portDevice = "/dev/ttyUSB0";
    values.nameColumn = true;
    values.verifyAfterWriting = true;
    values.recentFiles = {"/tmp/a b.dat", "/home/\u00fc/c,d.dat"};
    static constexpr char kGeometry[] = "\x01\xd9\xd0\xcb\0\n\r\x7f g";
    values.windowGeometry = QByteArray(kGeometry, sizeof kGeometry - 1);
    return values;
}

TEST(SettingsStore, AWrittenFileLoadsAndIsWrittenBackByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BackUp.conf");
    createFile(path, kWrittenFile);
    SettingsStore store(path);
    const SettingsStore::Loaded loaded = store.load();
    EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join(' ').toStdString();
    EXPECT_FALSE(loaded.created);
    EXPECT_EQ(loaded.values, writtenValues());
    ASSERT_EQ(store.save(loaded.values), std::nullopt);
    EXPECT_EQ(fileContents(path), kWrittenFile);
}

// The first run writes the four numbers, nothing else. Saving every setting then writes the
// file above, and switching everything off again (an empty geometry too) leaves the first
// run's file.
TEST(SettingsStore, TheFirstRunAndLaterSavesWriteTheFileAsAlways) {
    const QByteArray created = "[General]\nComPort=1\nLanguage=0\nLastModel2=0\nLastmodel=49\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("BackUp.conf");
    SettingsStore store(path);
    const SettingsStore::Loaded loaded = store.load();
    EXPECT_TRUE(loaded.created);
    EXPECT_EQ(loaded.values, StoredSettings{});
    EXPECT_EQ(fileContents(path), created);

    ASSERT_EQ(store.save(writtenValues()), std::nullopt);
    EXPECT_EQ(fileContents(path), kWrittenFile);
    ASSERT_EQ(store.save(StoredSettings{}), std::nullopt);
    EXPECT_EQ(fileContents(path), created);
}

// A number that is missing, not a number or outside 0-255 is replaced by its default and
// named in a problem; the other numbers still count. A switch is on only when stored as 1.
TEST(SettingsStore, AValueThatDoesNotFitFallsBackToItsDefault) {
    struct Case {
        const char* line; // replaces the setting's line in a file that otherwise fits
        const char* name;
        int StoredSettings::*number; // or nullptr for a switch
        int expected;
        bool problem;
    };
    const Case cases[] = {
        {"Lastmodel=256", "LastModel", &StoredSettings::lastModel, 49, true},
        {"Lastmodel=-1", "LastModel", &StoredSettings::lastModel, 49, true},
        {"Lastmodel=", "LastModel", &StoredSettings::lastModel, 49, true},
        {"LastModel2=300", "LastModel2", &StoredSettings::lastModel2, 0, true},
        {"LastModel2=0x10", "LastModel2", &StoredSettings::lastModel2, 0, true},
        {"ComPort=two", "ComPort", &StoredSettings::comPort, 1, true},
        {"ComPort=2.5", "ComPort", &StoredSettings::comPort, 1, true},
        {"Language=1000", "Language", &StoredSettings::language, 0, true},
        {"", "Language", &StoredSettings::language, 0, true}, // missing
        {"ComPort=255", "ComPort", &StoredSettings::comPort, 255, false},
        {"ComPort=\" 7 \"", "ComPort", &StoredSettings::comPort, 7, false},
        {"Language=2", "Language", &StoredSettings::language, 2, false},
        {"comport=4", "ComPort", &StoredSettings::comPort, 4, false},
        {"NameColumn=2", "NameColumn", nullptr, 0, false},
        {"NameColumn=yes", "NameColumn", nullptr, 0, false},
        {"namecolumn=1", "NameColumn", nullptr, 1, false},
    };
    const QList<QByteArray> fitting = {"Lastmodel=50", "LastModel2=3", "ComPort=2", "Language=1",
                                       "NameColumn=1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QByteArray file = "[General]\n";
        for (const QByteArray& line : fitting)
            if (!line.toLower().startsWith(QByteArray(c.name).toLower() + '='))
                file += line + '\n';
        file += QByteArray(c.line) + '\n';
        QTemporaryDir dir;
        const QString path = dir.filePath("BackUp.conf");
        createFile(path, file);
        const SettingsStore::Loaded loaded = SettingsStore(path).load();

        StoredSettings expected;
        expected.lastModel = 50;
        expected.lastModel2 = 3;
        expected.comPort = 2;
        expected.language = 1;
        expected.nameColumn = true;
        if (c.number)
            expected.*c.number = c.expected;
        else
            expected.nameColumn = c.expected == 1;
        EXPECT_EQ(loaded.values, expected);
        if (c.problem) {
            ASSERT_EQ(loaded.problems.size(), 1);
            EXPECT_TRUE(loaded.problems.front().contains(QString("\"%1\"").arg(c.name)))
                << loaded.problems.front().toStdString();
        } else {
            EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join(' ').toStdString();
        }
    }
}

// A store that no program wrote is set aside unread, with the warning, and the defaults are
// used; the next start finds the new store.
TEST(SettingsStore, ADamagedOrHugeStoreIsSetAsideWithAWarning) {
    struct Case {
        const char* what;
        QByteArray contents;
        const char* reason;
    };
    const QByteArray huge =
        QByteArray("[General]\nComPort=2\n") + QByteArray(SettingsStore::kMaxSettingsFileSize, ';');
    const Case cases[] = {
        {"NUL bytes", QByteArray(4096, '\0'), "not text"},
        {"text with a NUL", QByteArray("[General]\nComPort=3\n\0\n", 22), "not text"},
        {"too large", huge, "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("BackUp.conf");
        createFile(path, c.contents);
        {
            SettingsStore store(path);
            const SettingsStore::Loaded loaded = store.load();
            EXPECT_EQ(loaded.values, StoredSettings{});
            ASSERT_EQ(loaded.problems.size(), 1);
            EXPECT_TRUE(loaded.problems.front().contains(c.reason))
                << loaded.problems.front().toStdString();
            EXPECT_TRUE(loaded.problems.front().contains(path + ".damaged"));
        }
        EXPECT_EQ(fileContents(path + ".damaged"), c.contents);
        SettingsStore again(path);
        EXPECT_TRUE(again.load().problems.isEmpty());
    }
}

TEST(SettingsStore, AStoreOfTextIsReadAsItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BackUp.conf");
    createFile(path, "[General]\nLastmodel=50\nLastModel2=3\nComPort=2\nLanguage=1\n");
    SettingsStore store(path);
    const SettingsStore::Loaded loaded = store.load();
    EXPECT_TRUE(loaded.problems.isEmpty());
    StoredSettings expected;
    expected.lastModel = 50;
    expected.lastModel2 = 3;
    expected.comPort = 2;
    expected.language = 1;
    EXPECT_EQ(loaded.values, expected);
    EXPECT_FALSE(QFile::exists(path + ".damaged"));
}

// The recent files and the window's place come back as they were saved (names whose bytes are
// not UTF-8 included, in a list or alone), and a geometry made of arbitrary bytes never makes
// the store look damaged.
TEST(SettingsStore, RecentFilesAndWindowGeometrySurviveARestart) {
    const QString notUtf8 = decodeFileName("/tmp/caf\xE9 \xFF.dat");
    const QStringList lists[] = {{"/tmp/a b.dat", "/home/ü/c,d.dat", notUtf8}, {notUtf8}};
    for (const QStringList& recentFiles : lists) {
        SCOPED_TRACE(recentFiles.join(' ').toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("BackUp.conf");
        StoredSettings values;
        values.recentFiles = recentFiles;
        static constexpr char kGeometry[] = "\x01\xd9\xd0\xcb\0\n\r\x7f geometry";
        values.windowGeometry = QByteArray(kGeometry, sizeof kGeometry - 1);
        {
            SettingsStore store(path);
            store.load();
            ASSERT_FALSE(store.save(values).has_value());
        }
        SettingsStore again(path);
        const SettingsStore::Loaded loaded = again.load();
        EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join(' ').toStdString();
        EXPECT_EQ(loaded.values, values);
    }
}

// Settings are read and written only as a regular file. A pipe no one writes to, a device
// behind a link, a folder: the window starts at once with the defaults and a warning, and
// closing it leaves what is there as it was.
TEST(SettingsStore, WhatIsNotARegularFileIsLeftAloneWithAWarning) {
    struct Case {
        const char* what;
        bool (*make)(const QString& path, const QString& folder); // false: cannot be made here
    };
    const Case cases[] = {
        {"a pipe no one writes to",
         [](const QString& path, const QString&) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a link to a pipe",
         [](const QString& path, const QString& folder) {
             const QByteArray pipe = QFile::encodeName(folder + "/pipe");
             return ::mkfifo(pipe.constData(), 0600) == 0 &&
                    ::symlink(pipe.constData(), QFile::encodeName(path).constData()) == 0;
         }},
        // A device like /dev/null, made where only this test sees it (root only), so that a
        // fault could replace nothing real.
        {"a link to a character device",
         [](const QString& path, const QString& folder) {
             const QByteArray device = QFile::encodeName(folder + "/null");
             return ::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                    ::symlink(device.constData(), QFile::encodeName(path).constData()) == 0;
         }},
        {"a folder", [](const QString& path, const QString&) { return QDir().mkdir(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("BackUp.conf");
        if (!c.make(path, dir.path())) {
            std::cout << "skipped (cannot be made here): " << c.what << '\n';
            continue;
        }
        const auto before = whatIsAt(path);
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
        {
            FailIfStuck deadline;
            SettingsStore store(path);
            const SettingsStore::Loaded loaded = store.load();
            EXPECT_EQ(loaded.values, StoredSettings{});
            ASSERT_EQ(loaded.problems.size(), 1);
            EXPECT_TRUE(loaded.problems.front().contains(path))
                << loaded.problems.front().toStdString();
            const std::optional<QString> saved = store.save(someSettings());
            ASSERT_TRUE(saved);
            EXPECT_TRUE(saved->contains(path)) << saved->toStdString();
        }
        EXPECT_EQ(whatIsAt(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), entries);
        if (QFile::exists(dir.filePath("null"))) {
            EXPECT_EQ(whatIsAt(dir.filePath("null")).first, mode_t{S_IFCHR});
        }
    }
    EXPECT_EQ(whatIsAt(QStringLiteral("/dev/null")).first, mode_t{S_IFCHR});
}

// On the first run the settings file and its folders are made; a link to the settings file
// stays a link, and one that leads into a folder that is not there is refused, naming where it
// leads.
TEST(SettingsStore, ASaveMakesTheFileAndKeepsALink) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath("config/SoftWare/Hollen/Orvel/BackUp.conf");
    {
        SettingsStore store(fresh);
        EXPECT_TRUE(store.load().created);
        EXPECT_EQ(store.save(someSettings()), std::nullopt);
    }
    EXPECT_EQ(SettingsStore(fresh).load().values, someSettings());

    const QString linked = dir.filePath("linked.conf");
    ASSERT_TRUE(QFile::link(fresh, linked));
    {
        SettingsStore store(linked);
        EXPECT_EQ(store.load().values, someSettings());
        EXPECT_EQ(store.save(StoredSettings{}), std::nullopt);
    }
    EXPECT_EQ(whatIsAt(linked).second, QFile::encodeName(fresh));
    EXPECT_EQ(SettingsStore(fresh).load().values, StoredSettings{});

    const QString nowhere = dir.filePath("nowhere.conf");
    ASSERT_TRUE(QFile::link(dir.filePath("unmounted/BackUp.conf"), nowhere));
    SettingsStore store(nowhere);
    EXPECT_TRUE(store.load().problems.isEmpty());
    const std::optional<QString> saved = store.save(someSettings());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->contains("unmounted/BackUp.conf: No such file")) << saved->toStdString();
    EXPECT_EQ(whatIsAt(nowhere).first, mode_t{S_IFLNK});
}

} // namespace
} // namespace orvel
