#include "settings_store.h"

#include "file_io.h"
#include "prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
constexpr int kSettingsFileNotUsed = 1920;
constexpr int kSettingsNotSaved = 1921;

#ifndef Q_OS_WIN
QString userSettingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/SoftWare/Hollen/Orvel/BackUp.conf");
}
#endif

// File names as stored: as text, as they always were, except a name whose bytes are not UTF-8,
// which is stored as its bytes (as text it would come back changed).
QVariant storableFileNames(const QStringList& names) {
    QVariantList items;
    bool allText = true;
    for (const QString& name : names) {
        const QByteArray bytes = encodeFileName(name);
        const bool text = QString::fromUtf8(bytes) == name;
        items << (text ? QVariant(name) : QVariant(bytes));
        allText = allText && text;
    }
    if (allText)
        return names;
    // QSettings writes a list of one as a serialised variant; a lone name is stored alone.
    return items.size() == 1 ? items.front() : QVariant(items);
}

QStringList storedFileNames(const QVariant& stored) {
    if (!stored.isValid())
        return {};
    const bool list =
        stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList;
    QStringList names;
    for (const QVariant& item : list ? stored.toList() : QVariantList{stored})
        names << (item.typeId() == QMetaType::QByteArray ? decodeFileName(item.toByteArray())
                                                         : item.toString());
    return names;
}

// The name of QSettings' own copy of the settings in its private folder.
const QString kCopyName = QStringLiteral("BackUp.conf");

// A settings file is a few short lines of text. Anything much larger, or with bytes that are
// not text (a file of NUL bytes after a crash), is set aside unread, so that it costs neither
// time nor memory and can still be looked at. Why it was, when it was.
std::optional<QString> damage(const ReadFileResult& read) {
    if (std::holds_alternative<FileTooLarge>(read))
        return QStringLiteral("it is larger than %1 KiB")
            .arg(SettingsStore::kMaxSettingsFileSize / 1024);
    const auto* bytes = std::get_if<FileBytes>(&read);
    if (bytes && std::any_of(bytes->begin(), bytes->end(), [](std::uint8_t b) {
            return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
        }))
        return QStringLiteral("it holds bytes that are not text");
    return std::nullopt;
}

QString setAside(const QString& path, const QString& why) {
    const QString aside = path + QStringLiteral(".damaged");
    if (::rename(encodeFileName(path).constData(), encodeFileName(aside).constData()) != 0)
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

SettingsStore::SettingsStore(const QString& filePath) : path_(filePath) {
    // The file is read and written only through file_io, which never waits for a pipe and
    // never replaces what is not a regular file; QSettings works on a private copy of it.
    const ReadFileResult read = readWholeFile(filePath, kMaxSettingsFileSize);
    const auto* unread = std::get_if<FileError>(&read);
    if (unread && fileExists(filePath)) {
        refuse(unread->reason);
        return;
    }
    copyFolder_ = std::make_unique<QTemporaryDir>();
    if (!copyFolder_->isValid()) {
        refuse(copyFolder_->errorString());
        return;
    }
    const QString copy = copyFolder_->filePath(kCopyName);
    if (const auto why = damage(read)) {
        problem_ = setAside(filePath, *why);
    } else if (const auto* bytes = std::get_if<FileBytes>(&read)) {
        // Without the copy the settings would seem missing, and the defaults replace them.
        if (const auto error = writeFileAtomically(copy, *bytes)) {
            refuse(error->reason);
            return;
        }
    }
    settings_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

void SettingsStore::refuse(const QString& reason) {
    refused_ = reason;
    problem_ = localText(kSettingsFileNotUsed).arg(path_, reason);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::location() const {
    return settings_ && path_.isEmpty() ? settings_->fileName() : path_;
}

std::optional<QString> SettingsStore::writeBack() {
    settings_->sync();
    switch (settings_->status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        return QStringLiteral("The settings could not be written to %1.").arg(location());
    case QSettings::FormatError:
        return QStringLiteral("The settings file %1 is damaged.").arg(location());
    }
    if (path_.isEmpty())
        return std::nullopt; // the registry
    // QSettings has written a few lines to its copy; they replace the settings file whole.
    const ReadFileResult copy = readWholeFile(copyFolder_->filePath(kCopyName));
    std::optional<FileError> error;
    if (const auto* bytes = std::get_if<FileBytes>(&copy)) {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        error = writeFileAtomically(path_, *bytes);
    } else if (const auto* unread = std::get_if<FileError>(&copy)) {
        error = *unread;
    } else {
        error = FileError{QStringLiteral("the settings grew too large")};
    }
    if (error)
        return localText(kSettingsNotSaved).arg(path_, error->reason);
    return std::nullopt;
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
    if (problem_)
        loaded.problems << *std::exchange(problem_, std::nullopt);
    if (!settings_)
        return loaded; // the defaults
    settings_->sync();
    if (settings_->childKeys().isEmpty()) {
        loaded.created = true;
        const StoredSettings defaults;
        settings_->setValue(QLatin1String(kCreatedFirstName), defaults.lastModel);
        for (const StoredValue& entry : kValues)
            if (entry.field != &StoredSettings::lastModel)
                settings_->setValue(QLatin1String(entry.name), defaults.*entry.field);
        (void)writeBack(); // a store that cannot be written is reported when the window closes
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
    loaded.values.recentFiles = storedFileNames(settings_->value(QLatin1String(kRecentFiles)));
    loaded.values.windowGeometry = settings_->value(QLatin1String(kWindowGeometry)).toByteArray();
    return loaded;
}

std::optional<QString> SettingsStore::save(const StoredSettings& values) {
    if (!settings_)
        return localText(kSettingsNotSaved).arg(path_, *refused_);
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
        settings_->setValue(QLatin1String(kRecentFiles), storableFileNames(values.recentFiles));
    if (!values.windowGeometry.isEmpty())
        settings_->setValue(QLatin1String(kWindowGeometry), values.windowGeometry);
    return writeBack();
}

} // namespace orvel
