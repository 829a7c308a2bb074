#include "backups.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "datafile/container.h"

namespace orvel {

namespace {
const QString kPrefix = QStringLiteral("read-");
const QString kSuffix = QStringLiteral(".dat");
} // namespace

QString backupFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvel/backups");
}

QString backupFileName(const QDateTime& when) {
    return kPrefix + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + kSuffix;
}

std::variant<QString, FileError> saveBackup(const MemoryImage& image, const QString& folder,
                                            const QDateTime& when) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return FileError{QStringLiteral("cannot create the folder %1")
                             .arg(QDir::toNativeSeparators(folder))};
    QDateTime moment = when;
    QString path = dir.filePath(backupFileName(moment));
    while (QFileInfo::exists(path)) {
        moment = moment.addMSecs(1);
        path = dir.filePath(backupFileName(moment));
    }
    const Bytes bytes = writeDataFile(image);
    if (auto error = writeFileAtomically(path, bytes))
        return *error;

    // Backup names are timestamps of one width: name order is age order.
    static const QRegularExpression backupName(QStringLiteral(R"(^read-\d{8}-\d{6}-\d{3}\.dat$)"));
    QStringList backups = dir.entryList({kPrefix + u'*' + kSuffix}, QDir::Files, QDir::Name)
                              .filter(backupName);
    while (backups.size() > kBackupsKept)
        dir.remove(backups.takeFirst());
    return path;
}

} // namespace orvel
