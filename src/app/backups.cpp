#include "backups.h"

#include "datafile/container.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvel {

namespace {
const QString kPrefix = QStringLiteral("read-");
const QString kSuffix = QStringLiteral(".dat");
const QString kRawSuffix = QStringLiteral(".bin");
} // namespace

QString backupFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvel/backups");
}

QString backupFileName(const QDateTime& when, bool raw) {
    return kPrefix + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
           (raw ? kRawSuffix : kSuffix);
}

bool isRawBackup(const QString& path) {
    return path.endsWith(kRawSuffix);
}

std::variant<QString, FileError> saveBackup(const MemoryImage& image, const QString& folder,
                                            const QDateTime& when) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return FileError{
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder))};
    const bool raw = !deriveBandLimits(image);
    QDateTime moment = when;
    QString path = dir.filePath(backupFileName(moment, raw));
    while (QFileInfo::exists(path)) {
        moment = moment.addMSecs(1);
        path = dir.filePath(backupFileName(moment, raw));
    }
    if (auto error = raw ? writeFileAtomically(path, image.exportBytes())
                         : writeFileAtomically(path, writeDataFile(image)))
        return *error;

    // Backup names are timestamps of one width: name order is age order.
    static const QRegularExpression backupName(
        QStringLiteral(R"(^read-\d{8}-\d{6}-\d{3}\.(dat|bin)$)"));
    QStringList backups =
        dir.entryList({kPrefix + u'*'}, QDir::Files, QDir::Name).filter(backupName);
    while (backups.size() > kBackupsKept)
        dir.remove(backups.takeFirst());
    return path;
}

} // namespace orvel
