// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/backup_commands.h"

#include "backups.h"
#include "prompter.h"

#include <QDir>
#include <QUrl>

namespace orvel {

namespace {

// A message with only an OK button; its answer is not used.
void tell(Prompter& prompter, const QString& text, PromptIcon icon) {
    prompter.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, icon, PromptAnswer::Ok});
}

// Only a FileError is reported, with the backup folder and the reason; the other alternative ends
// the matter silently.
void tellMissingBackup(const std::variant<QString, FileError>& saved, Text text,
                       Prompter& prompter) {
    if (const auto* error = std::get_if<FileError>(&saved))
        tell(prompter,
             localText(text) + QStringLiteral("\n\n") + QDir::toNativeSeparators(backupFolder()) +
                 QStringLiteral("\n") + error->reason,
             PromptIcon::Exclamation);
}

} // namespace

void openBackupsFolder(Prompter& prompter, const UrlOpener& openUrl) {
    const QString folder = backupFolder();
    // The folder is made first so the file manager has a folder to show.
    QDir().mkpath(folder);
    if (!openUrl(QUrl::fromLocalFile(folder)))
        tell(prompter,
             localText(Text::NoFolderViewer) + QStringLiteral("\n\n") +
                 QDir::toNativeSeparators(folder),
             PromptIcon::Information);
}

void backupCompletedRead(const MemoryImage& image, Prompter& prompter) {
    // The read backup and the write backup differ only in how they are saved and in the text of
    // the failure.
    tellMissingBackup(saveBackup(image), Text::NoReadBackup, prompter);
}

void backupCompletedWrite(const MemoryImage& image, const QString& port, Prompter& prompter) {
    tellMissingBackup(saveWriteBackup(image, port), Text::NoWriteBackup, prompter);
}

} // namespace orvel
