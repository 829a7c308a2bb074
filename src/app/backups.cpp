// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups.h"

#include "datafile/container.h"
#include "image/band.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

namespace orvel {

namespace {
const QString kPrefix = QStringLiteral("read-");
const QString kWritePrefix = QStringLiteral("write-");
const QString kSuffix = QStringLiteral(".dat");
const QString kRawSuffix = QStringLiteral(".bin");
} // namespace

QString backupFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvel/backups");
}

// The fixed-width digits make names sort in the order of their moments, which the pruning in
// saveNamedBackup relies on.
QString backupFileName(const QDateTime& when, bool raw) {
    return kPrefix + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
           (raw ? kRawSuffix : kSuffix);
}

bool isRawBackup(const QString& path) {
    return path.endsWith(kRawSuffix);
}

namespace {

// Saves under name(moment, raw) in folder, a later millisecond when the name is taken, then
// removes the oldest of the backups that kept matches beyond kBackupsKept. Backup names start
// with a timestamp of one width after a fixed word: name order is age order.
std::variant<QString, FileError>
saveNamedBackup(const MemoryImage& image, const QString& folder, const QDateTime& when,
                const std::function<QString(const QDateTime&, bool)>& name,
                const QRegularExpression& kept) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return FileError{
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder))};
    // Raw when the band limits cannot be derived from the image; its exported bytes are then
    // written instead of a data file.
    const bool raw = !deriveBandLimits(image);
    QDateTime moment = when;
    QString path = dir.filePath(name(moment, raw));
    // Each try asks name again with the moment one millisecond later, so a name taken at
    // 08:17:00.123 moves to …-124, then …-125, until a free one turns up.
    while (QFileInfo::exists(path)) {
        moment = moment.addMSecs(1);
        path = dir.filePath(name(moment, raw));
    }
    // The write comes before any pruning, so a failed write returns its error and leaves every
    // older backup in place.
    if (auto error = raw ? writeFileAtomically(path, image.exportBytes())
                         : writeFileAtomically(path, writeDataFile(image)))
        return *error;

    // The list is sorted by name and filtered to the names kept matches, so takeFirst removes the
    // oldest: with 52 matching files, the new one included, the first 2 go.
    QStringList backups = dir.entryList(QDir::Files, QDir::Name).filter(kept);
    while (backups.size() > kBackupsKept)
        dir.remove(backups.takeFirst());
    return path;
}

// Letters, digits and the characters given; anything else is left out.
QString namePart(const QString& text, const QString& alsoKept = {}) {
    QString part;
    // The check below 0x80 drops non-ASCII letters and digits too, so "Bürger" gives "Brger".
    for (const QChar c : text)
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || alsoKept.contains(c))
            part += c;
    return part;
}

} // namespace

QString portNamePart(const QString& port) {
    static const QRegularExpression separator(QStringLiteral(R"([/\\])"));
    const QStringList parts = port.split(separator, Qt::SkipEmptyParts);
    // An empty port, or one of separators only, gives an empty part.
    if (parts.isEmpty())
        return {};
    const QString device = namePart(parts.back(), QStringLiteral("._"));
    bool number = false;
    // The number test is on the last part as it stands: "/dev/pts/0" gives "pts-0", while "COM3"
    // is no number and stays "COM3".
    parts.back().toUInt(&number);
    if (number && parts.size() > 1)
        return namePart(parts.at(parts.size() - 2), QStringLiteral("._")) + u'-' + device;
    return device;
}

std::variant<QString, FileError> saveBackup(const MemoryImage& image, const QString& folder,
                                            const QDateTime& when) {
    // The pattern matches only read backups, so write backups are neither counted nor removed
    // here.
    static const QRegularExpression readBackup(
        QStringLiteral(R"(^read-\d{8}-\d{6}-\d{3}\.(dat|bin)$)"));
    return saveNamedBackup(image, folder, when, backupFileName, readBackup);
}

QString writeBackupFileName(const QDateTime& when, const QString& port, const MemoryImage& image,
                            bool raw) {
    QString identity;
    // One character per byte, from the model name's first address to the variant's, both included;
    // namePart then keeps only its ASCII letters and digits.
    for (Address a = ident::kModelName; a <= ident::kModelVariant; ++a)
        identity += QChar(image.read(a));
    return kWritePrefix + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-' +
           portNamePart(port) + u'-' + namePart(identity) + (raw ? kRawSuffix : kSuffix);
}

std::variant<QString, FileError> saveWriteBackup(const MemoryImage& image, const QString& port,
                                                 const QString& folder, const QDateTime& when) {
    // The .* takes any port and identity part, empty ones included.
    static const QRegularExpression writeBackup(
        QStringLiteral(R"(^write-\d{8}-\d{6}-\d{3}-.*\.(dat|bin)$)"));
    return saveNamedBackup(
        image, folder, when,
        [&](const QDateTime& moment, bool raw) {
            return writeBackupFileName(moment, port, image, raw);
        },
        writeBackup);
}

} // namespace orvel
