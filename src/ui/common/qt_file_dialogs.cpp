#include "qt_file_dialogs.h"

#include "prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orvel {

namespace {
const QString kFilter = QStringLiteral("KVD Data Files (*.dat)");
constexpr int kExportListCaption = 1700, kImportListCaption = 1701, kListFilter = 1703;
constexpr int kExportPdfCaption = 1847, kPdfFilter = 1848;

// A menu item's text as a dialog's caption.
QString caption(int id) {
    return localText(id).remove(u'&').remove(QStringLiteral("…"));
}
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

std::optional<QString> QtFileDialogs::openChannelList(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(parent, caption(kImportListCaption),
                                                      lastListFolder_, localText(kListFilter));
    if (path.isEmpty())
        return std::nullopt;
    lastListFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtFileDialogs::saveChannelList(QWidget* parent, const QString& preset) {
    QString start = lastListFolder_;
    if (!preset.isEmpty()) {
        const QFileInfo presetInfo(preset);
        start = (lastListFolder_.isEmpty() ? presetInfo.absolutePath() : lastListFolder_) + u'/' +
                presetInfo.fileName();
    }
    const QString path = QFileDialog::getSaveFileName(parent, caption(kExportListCaption), start,
                                                      localText(kListFilter));
    if (path.isEmpty())
        return std::nullopt;
    lastListFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtFileDialogs::savePdf(QWidget* parent, const QString& preset) {
    const QString path = QFileDialog::getSaveFileName(parent, caption(kExportPdfCaption), preset,
                                                      localText(kPdfFilter));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace orvel
