// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings that outlive a run: the last model variant and band index, the
// serial port and the language (and the port chosen beyond COM1-COM4). On Windows they are the
// registry values under HKEY_CURRENT_USER\SoftWare\Hollen\Orvel\BackUp; elsewhere the same value
// names in the file SoftWare/Hollen/Orvel/BackUp.conf of the user's configuration folder
// ($XDG_CONFIG_HOME, usually ~/.config).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;
class QTemporaryDir;

namespace orvel {

// The stored settings; each is a row of the table in settings_store.cpp, which gives its
// stored name, its default and the values it may hold.
struct StoredSettings {
    StoredSettings(); // the defaults
    int lastModel;    // "LastModel": the model variant character, '1' (49) by default
    int lastModel2;   // "LastModel2": the band index, 0 by default
    int comPort;      // "ComPort": 1 by default
    int language;     // "Language": 0 (English) by default, 1 for Chinese
    // "PortDevice": as AppState::portDevice.
    QString portDevice;
    // "NameColumn": 1 when the channel grid shows its Name column (stored only then).
    bool nameColumn;
    // "VerifyAfterWriting": 1 when Program > Verify After Writing is on (stored only then).
    bool verifyAfterWriting;
    // "RecentFiles": the data files opened or saved last, newest first.
    QStringList recentFiles;
    // "WindowGeometry": the window's size and place (QWidget::saveGeometry).
    QByteArray windowGeometry;
    bool operator==(const StoredSettings&) const = default;
};

class SettingsStore {
  public:
    // The user's own store; a path gives a settings file there instead (for tests). The file
    // is read and written only as a regular file, never waiting for it: anything else there (a
    // pipe, a device, a folder, a link to one of these) is left alone, load() says so, the
    // defaults are used and save() writes nothing. A settings file that no program writes
    // (larger than kMaxSettingsFileSize, or holding bytes that are not text) is set aside as
    // "<file>.damaged" before it is read, and load() says so.
    SettingsStore();
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    static constexpr qint64 kMaxSettingsFileSize = 64 * 1024;

    struct Loaded {
        StoredSettings values;
        bool created = false; // the store did not exist and now holds the defaults
        // Numbers that were missing or not among their allowed values, each replaced by its
        // default, a damaged store set aside and a settings file that is not used.
        QStringList problems;
    };
    Loaded load();

    // Nothing on success, else the reason the values could not be written.
    std::optional<QString> save(const StoredSettings& values);

    // Where the settings live, for the documentation and messages.
    QString location() const;

  private:
    QString path_;                   // the settings file; empty for the registry
    std::optional<QString> problem_; // for load() to report
    // Why the settings file is not used, when it is not; then there is no QSettings.
    std::optional<QString> refused_;
    // QSettings' private copy of the settings file: written back whole through file_io.
    std::unique_ptr<QTemporaryDir> copyFolder_;
    std::unique_ptr<QSettings> settings_;
    QString findKey(const QString& name) const;
    // Sets every value in QSettings' copy, not yet written back.
    void put(const StoredSettings& values);
    // The settings file is not used, for this reason: the defaults are, and nothing is saved.
    void refuse(const QString& reason);
    // Syncs QSettings and writes its copy over the settings file; nothing, or why not.
    std::optional<QString> writeBack();
};

} // namespace orvel
