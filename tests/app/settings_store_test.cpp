#include "file_io.h"
#include "settings_store.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel {
namespace {

using orvel::test_files::createFile;
using orvel::test_files::fileContents;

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

// The recent files and the window's place come back as they were saved, and a geometry made of
// arbitrary bytes never makes the store look damaged.
TEST(SettingsStore, RecentFilesAndWindowGeometrySurviveARestart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BackUp.conf");
    StoredSettings values;
    values.recentFiles = {"/tmp/a b.dat", "/home/ü/c,d.dat",
                          decodeFileName("/tmp/caf\xE9 \xFF.dat")}; // not UTF-8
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

} // namespace
} // namespace orvel
