// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <variant>

namespace orvel {

namespace {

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

// A stored setting's field in StoredSettings; the field's type is the setting's type.
using SettingField =
    std::variant<int StoredSettings::*, bool StoredSettings::*, QString StoredSettings::*,
                 QStringList StoredSettings::*, QByteArray StoredSettings::*>;

// The values a number may hold; a number outside them is replaced by its default.
struct Range {
    int lowest;
    int highest;
};
constexpr Range kByte{0, 255};

// One row per stored setting: its stored name (found again without regard to case), its field
// and, for a number, its default and the values it may hold; every other setting is off or
// empty by default. A number is always stored; a switch is stored as 1 only while it is on,
// and text, file names and bytes only while they hold something.
struct Setting {
    const char* name;
    SettingField field;
    int defaultNumber = 0;
    Range allowed{};
};
constexpr Setting kSettings[] = {
    {"LastModel", &StoredSettings::lastModel, 49, kByte}, // the model variant character '1'
    {"LastModel2", &StoredSettings::lastModel2, 0, kByte},
    {"ComPort", &StoredSettings::comPort, 1, kByte},
    {"Language", &StoredSettings::language, 0, kByte},
    {"PortDevice", &StoredSettings::portDevice},
    {"NameColumn", &StoredSettings::nameColumn},
    {"VerifyAfterWriting", &StoredSettings::verifyAfterWriting},
    {"RecentFiles", &StoredSettings::recentFiles},
    {"WindowGeometry", &StoredSettings::windowGeometry},
};
// A store created by other copies of the program has its first value spelled this way; as
// names match without regard to case, a new store is created the same way.
constexpr const char* kCreatedFirstName = "Lastmodel";

// A setting's default.
int defaultValue(const Setting& setting, int StoredSettings::*) {
    return setting.defaultNumber;
}
template <typename Value> Value defaultValue(const Setting&, Value StoredSettings::*) {
    return Value{};
}

// What is stored for a value; nothing (an invalid QVariant) removes the setting.
QVariant storedForm(int number) {
    return number;
}
QVariant storedForm(bool on) {
    return on ? QVariant(1) : QVariant();
}
QVariant storedForm(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}
QVariant storedForm(const QStringList& names) {
    return names.isEmpty() ? QVariant() : storableFileNames(names);
}
QVariant storedForm(const QByteArray& bytes) {
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

// The value a stored one gives (an invalid QVariant: the setting is not there). A number must be
// there and among its allowed values, or it keeps its default: nothing, or why it did.
std::optional<QString> readStored(const Setting& setting, const QVariant& stored, int& number) {
    if (!stored.isValid())
        return QStringLiteral("The setting \"%1\" is missing; the default is used.")
            .arg(QLatin1String(setting.name));
    bool ok = false;
    const int value = stored.toString().trimmed().toInt(&ok);
    if (!ok || value < setting.allowed.lowest || value > setting.allowed.highest)
        return QStringLiteral("The setting \"%1\" holds \"%2\", which is not a number from %3 to "
                              "%4; the default is used.")
            .arg(QLatin1String(setting.name), stored.toString(),
                 QString::number(setting.allowed.lowest), QString::number(setting.allowed.highest));
    number = value;
    return std::nullopt;
}
std::optional<QString> readStored(const Setting&, const QVariant& stored, bool& on) {
    on = stored.toInt() == 1;
    return std::nullopt;
}
std::optional<QString> readStored(const Setting&, const QVariant& stored, QString& text) {
    text = stored.toString();
    return std::nullopt;
}
std::optional<QString> readStored(const Setting&, const QVariant& stored, QStringList& names) {
    names = storedFileNames(stored);
    return std::nullopt;
}
std::optional<QString> readStored(const Setting&, const QVariant& stored, QByteArray& bytes) {
    bytes = stored.toByteArray();
    return std::nullopt;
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
    problem_ = localText(Text::SettingsFileNotUsed).arg(path_, reason);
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
        return localText(Text::SettingsNotSaved).arg(path_, error->reason);
    return std::nullopt;
}

QString SettingsStore::findKey(const QString& name) const {
    const QStringList keys = settings_->childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return {};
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
        settings_->setValue(QLatin1String(kCreatedFirstName), loaded.values.lastModel);
        put(loaded.values);
        (void)writeBack(); // a store that cannot be written is reported when the window closes
        return loaded;
    }
    for (const Setting& setting : kSettings) {
        const QString key = findKey(QLatin1String(setting.name));
        const QVariant stored = key.isEmpty() ? QVariant() : settings_->value(key);
        std::visit(
            [&](auto field) {
                if (auto problem = readStored(setting, stored, loaded.values.*field))
                    loaded.problems << *problem;
            },
            setting.field);
    }
    return loaded;
}

void SettingsStore::put(const StoredSettings& values) {
    for (const Setting& setting : kSettings) {
        const QString key = findKey(QLatin1String(setting.name));
        const QVariant stored =
            std::visit([&](auto field) { return storedForm(values.*field); }, setting.field);
        if (stored.isValid())
            settings_->setValue(key.isEmpty() ? QLatin1String(setting.name) : key, stored);
        else if (!key.isEmpty())
            settings_->remove(key);
    }
}

std::optional<QString> SettingsStore::save(const StoredSettings& values) {
    if (!settings_)
        return localText(Text::SettingsNotSaved).arg(path_, *refused_);
    put(values);
    return writeBack();
}

StoredSettings::StoredSettings() {
    for (const Setting& setting : kSettings)
        std::visit([&](auto field) { this->*field = defaultValue(setting, field); }, setting.field);
}

} // namespace orvel
