#include "settings_store.h"

#include "file_io.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace orvel {

namespace {
struct StoredValue {
    const char* name;
    int StoredSettings::*field;
};
// The first value is created as "Lastmodel": names match without regard to case, and a store
// created by other copies of the program has it spelled that way.
constexpr StoredValue kValues[] = {{"LastModel", &StoredSettings::lastModel},
                                   {"LastModel2", &StoredSettings::lastModel2},
                                   {"ComPort", &StoredSettings::comPort},
                                   {"Language", &StoredSettings::language}};
constexpr const char* kCreatedFirstName = "Lastmodel";
constexpr const char* kPortDevice = "PortDevice";
constexpr const char* kNameColumn = "NameColumn";
constexpr const char* kVerifyAfterWriting = "VerifyAfterWriting";
constexpr const char* kRecentFiles = "RecentFiles";
constexpr const char* kWindowGeometry = "WindowGeometry";

#ifndef Q_OS_WIN
QString userSettingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/SoftWare/Hollen/Orvel/BackUp.conf");
}
#endif

// A settings file is a few short lines of text. Anything much larger, or with bytes that are
// not text (a file of NUL bytes after a crash), is set aside unread, so that it costs
// neither time nor memory and can still be looked at. The reason, when it was.
std::optional<QString> setAsideDamagedFile(const QString& path) {
    const ReadFileResult read = readWholeFile(path, SettingsStore::kMaxSettingsFileSize);
    QString why;
    if (std::holds_alternative<FileTooLarge>(read)) {
        why = QStringLiteral("it is larger than %1 KiB")
                  .arg(SettingsStore::kMaxSettingsFileSize / 1024);
    } else if (const auto* bytes = std::get_if<FileBytes>(&read)) {
        const bool binary = std::any_of(bytes->begin(), bytes->end(), [](std::uint8_t b) {
            return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
        });
        if (!binary)
            return std::nullopt;
        why = QStringLiteral("it holds bytes that are not text");
    } else {
        return std::nullopt; // missing or unreadable: QSettings reports what it must
    }
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        return QStringLiteral("The settings file %1 is damaged (%2) and could not be set aside; "
                              "the defaults are used.")
            .arg(path, why);
    return QStringLiteral("The settings file %1 was damaged (%2); it has been kept as %3 and the "
                          "defaults are used.")
        .arg(path, why, aside);
}
} // namespace

#ifdef Q_OS_WIN
SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(
          QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\Hollen\\Orvel\\BackUp"),
          QSettings::NativeFormat)) {}
#else
SettingsStore::SettingsStore() : SettingsStore(userSettingsFile()) {}
#endif

SettingsStore::SettingsStore(const QString& filePath)
    : damage_(setAsideDamagedFile(filePath)),
      settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::location() const {
    return settings_->fileName();
}

QString SettingsStore::findKey(const QString& name) const {
    const QStringList keys = settings_->childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

bool SettingsStore::loadSwitch(const char* name) const {
    const QString key = findKey(QLatin1String(name));
    return !key.isEmpty() && settings_->value(key).toInt() == 1;
}

void SettingsStore::saveSwitch(const char* name, bool on) {
    const QString key = findKey(QLatin1String(name));
    if (on)
        settings_->setValue(key.isEmpty() ? QLatin1String(name) : key, 1);
    else if (!key.isEmpty())
        settings_->remove(key);
}

SettingsStore::Loaded SettingsStore::load() {
    Loaded loaded;
    if (damage_)
        loaded.problems << *std::exchange(damage_, std::nullopt);
    settings_->sync();
    if (settings_->childKeys().isEmpty()) {
        loaded.created = true;
        const StoredSettings defaults;
        settings_->setValue(QLatin1String(kCreatedFirstName), defaults.lastModel);
        for (const StoredValue& entry : kValues)
            if (entry.field != &StoredSettings::lastModel)
                settings_->setValue(QLatin1String(entry.name), defaults.*entry.field);
        settings_->sync();
        return loaded;
    }
    for (const StoredValue& entry : kValues) {
        const QString key = findKey(QLatin1String(entry.name));
        if (key.isEmpty()) {
            loaded.problems << QStringLiteral("The setting \"%1\" is missing; the default is used.")
                                   .arg(QLatin1String(entry.name));
            continue;
        }
        bool ok = false;
        const int value = settings_->value(key).toString().trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 255) {
            loaded.problems << QStringLiteral("The setting \"%1\" holds \"%2\", which is not a "
                                              "number from 0 to 255; the default is used.")
                                   .arg(QLatin1String(entry.name),
                                        settings_->value(key).toString());
            continue;
        }
        loaded.values.*entry.field = value;
    }
    const QString portKey = findKey(QLatin1String(kPortDevice));
    if (!portKey.isEmpty())
        loaded.values.portDevice = settings_->value(portKey).toString();
    loaded.values.nameColumn = loadSwitch(kNameColumn);
    loaded.values.verifyAfterWriting = loadSwitch(kVerifyAfterWriting);
    loaded.values.recentFiles = settings_->value(QLatin1String(kRecentFiles)).toStringList();
    loaded.values.windowGeometry = settings_->value(QLatin1String(kWindowGeometry)).toByteArray();
    return loaded;
}

std::optional<QString> SettingsStore::save(const StoredSettings& values) {
    for (const StoredValue& entry : kValues) {
        QString key = findKey(QLatin1String(entry.name));
        if (key.isEmpty())
            key = QLatin1String(entry.name);
        settings_->setValue(key, values.*entry.field);
    }
    QString portKey = findKey(QLatin1String(kPortDevice));
    if (!values.portDevice.isEmpty())
        settings_->setValue(portKey.isEmpty() ? QLatin1String(kPortDevice) : portKey,
                            values.portDevice);
    else if (!portKey.isEmpty())
        settings_->remove(portKey);
    saveSwitch(kNameColumn, values.nameColumn);
    saveSwitch(kVerifyAfterWriting, values.verifyAfterWriting);
    if (values.recentFiles.isEmpty())
        settings_->remove(QLatin1String(kRecentFiles));
    else
        settings_->setValue(QLatin1String(kRecentFiles), values.recentFiles);
    if (!values.windowGeometry.isEmpty())
        settings_->setValue(QLatin1String(kWindowGeometry), values.windowGeometry);
    settings_->sync();
    switch (settings_->status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::AccessError:
        return QStringLiteral("The settings could not be written to %1.").arg(location());
    case QSettings::FormatError:
        return QStringLiteral("The settings file %1 is damaged.").arg(location());
    }
    return std::nullopt;
}

} // namespace orvel
