#include "qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orvel {

namespace {
const QString kFilter = QStringLiteral("KVD Data Files (*.dat)");
} // namespace

std::optional<QString> QtFileDialogs::openDataFile(QWidget* parent) {
    QFileDialog dialog(parent, QString(), lastFolder_, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtFileDialogs::saveDataFile(QWidget* parent, const QString& preset) {
    const QFileInfo presetInfo(preset);
    const QString folder = presetInfo.isAbsolute() ? presetInfo.absolutePath() : lastFolder_;
    QFileDialog dialog(parent, QString(), folder, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.selectFile(presetInfo.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

} // namespace orvel
