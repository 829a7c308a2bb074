// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_file_dialogs.h"

#include "file_io.h"
#include "prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orvel {

namespace {
// The data-file filter is shared by the open and save dialogs.
const QString kFilter = QStringLiteral("KVD Data Files (*.dat)");

// A menu item's text as a dialog's caption.
QString caption(Text id) {
    // The mnemonic ampersand and the trailing ellipsis are dropped, so "E&xport…" becomes
    // "Export".
    return localText(id).remove(u'&').remove(QStringLiteral("…"));
}
} // namespace

std::optional<QString> QtFileDialogs::exactChoice(const QString& chosen, QString* folder) {
    const std::optional<QString> exact = exactFileName(chosen);
    // Nothing from exactFileName means the chosen name stands for several files; the error names
    // the path as Qt returned it, in native separators.
    if (!exact) {
        prompter_.ask(
            {localText(Text::NameStandsForSeveralFiles).arg(QDir::toNativeSeparators(chosen)),
             QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok});
        return std::nullopt;
    }
    // The folder is remembered only for a name that was accepted, so a refused choice does not
    // move where the next dialog starts.
    if (folder)
        *folder = QFileInfo(*exact).absolutePath();
    return exact;
}

std::optional<QString> QtFileDialogs::openDataFile(QWidget* parent) {
    QFileDialog dialog(parent, QString(), shownFileName(lastFolder_), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Not ExistingFile: Qt would report a name that is not UTF-8 as missing. A name that names
    // nothing is reported when it is read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // An accepted dialog with no selection is treated as cancelled, which also guards constFirst.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return exactChoice(dialog.selectedFiles().constFirst(), &lastFolder_);
}

std::optional<QString> QtFileDialogs::saveDataFile(QWidget* parent, const QString& preset) {
    const QFileInfo presetInfo(preset);
    // An absolute preset starts the dialog in its own folder; a relative one starts in the last
    // data folder and contributes only its file name.
    const QString folder = presetInfo.isAbsolute() ? presetInfo.absolutePath() : lastFolder_;
    QFileDialog dialog(parent, QString(), shownFileName(folder), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.selectFile(shownFileName(presetInfo.fileName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    const std::optional<QString> exact = exactChoice(chosen, &lastFolder_);
    // Qt asks before a file it sees is replaced; one whose name it could not use it never saw.
    if (exact && *exact != chosen && fileExists(*exact) &&
        prompter_.ask({localText(Text::ReplaceExistingFile).arg(QDir::toNativeSeparators(chosen)),
                       QStringLiteral("Orvel"), PromptButtons::YesNo, PromptIcon::Exclamation,
                       PromptAnswer::No}) != PromptAnswer::Yes)
        return std::nullopt;
    return exact;
}

std::optional<QString> QtFileDialogs::openChannelList(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, caption(Text::ImportChannels), lastListFolder_, localText(Text::ChannelListFilter));
    if (path.isEmpty())
        return std::nullopt;
    // Channel lists and text lists share lastListFolder_, so either dialog starts where the other
    // last chose.
    return exactChoice(path, &lastListFolder_);
}

std::optional<QString> QtFileDialogs::openRadioTextsList(QWidget* parent) {
    const QString path =
        QFileDialog::getOpenFileName(parent, caption(Text::MenuEachRadioTexts), lastListFolder_,
                                     localText(Text::RadioTextsFilter));
    if (path.isEmpty())
        return std::nullopt;
    return exactChoice(path, &lastListFolder_);
}

std::optional<QString> QtFileDialogs::saveChannelList(QWidget* parent, const QString& preset) {
    QString start = lastListFolder_;
    if (!preset.isEmpty()) {
        const QFileInfo presetInfo(preset);
        // The preset's folder is used only while no list folder is remembered. For preset
        // "/x/list.csv": "/x/list.csv" the first time, "/a/list.csv" once "/a" is remembered.
        start = (lastListFolder_.isEmpty() ? presetInfo.absolutePath() : lastListFolder_) + u'/' +
                presetInfo.fileName();
    }
    const QString path = QFileDialog::getSaveFileName(parent, caption(Text::ExportChannels), start,
                                                      localText(Text::ChannelListFilter));
    if (path.isEmpty())
        return std::nullopt;
    return exactChoice(path, &lastListFolder_);
}

std::optional<QString> QtFileDialogs::savePdf(QWidget* parent, const QString& preset) {
    const QString path = QFileDialog::getSaveFileName(parent, caption(Text::MenuExportPdf), preset,
                                                      localText(Text::PdfFilter));
    if (path.isEmpty())
        return std::nullopt;
    // No folder is remembered; the dialog starts at the preset each time.
    return exactChoice(path);
}

std::optional<QString> QtFileDialogs::saveLinkLog(QWidget* parent, const QString& preset) {
    const QString path = QFileDialog::getSaveFileName(parent, caption(Text::LinkLogTitle), preset,
                                                      localText(Text::LinkLogFilter));
    if (path.isEmpty())
        return std::nullopt;
    // Like savePdf, it starts at the preset and remembers no folder.
    return exactChoice(path);
}

} // namespace orvel
