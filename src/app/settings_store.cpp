#include "settings_store.h"

#include <QSettings>
#include <QStandardPaths>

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

std::unique_ptr<QSettings> openUserSettings() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\Hollen\\Orvel\\BackUp"),
        QSettings::NativeFormat);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/SoftWare/Hollen/Orvel/BackUp.conf"),
                                       QSettings::IniFormat);
#endif
}
} // namespace

SettingsStore::SettingsStore() : settings_(openUserSettings()) {}

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::location() const { return settings_->fileName(); }

QString SettingsStore::findKey(const QString& name) const {
    const QStringList keys = settings_->childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

SettingsStore::Loaded SettingsStore::load() {
    Loaded loaded;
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
    const QString nameKey = findKey(QLatin1String(kNameColumn));
    loaded.values.nameColumn = !nameKey.isEmpty() && settings_->value(nameKey).toInt() == 1;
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
    const QString nameKey = findKey(QLatin1String(kNameColumn));
    if (values.nameColumn)
        settings_->setValue(nameKey.isEmpty() ? QLatin1String(kNameColumn) : nameKey, 1);
    else if (!nameKey.isEmpty())
        settings_->remove(nameKey);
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
