// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/compare_dialog.h"

#include "app_state.h"
#include "commands/backup_commands.h"
#include "datafile/container.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "image/band.h"
#include "mainwindow/channel_grid.h"
#include "prompter.h"
#include "radiolink/clone_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <variant>

namespace orvel {

namespace {

// The double-click handler emits channelChosen only when this role holds a number above 0, so
// lines that name no channel, including the "no differences" line, store 0 and do nothing when
// double-clicked.
constexpr int kChannelRole = Qt::UserRole; // the channel of a channel's line, else 0

// The other file's image as Open would take it, or nothing after saying why not.
std::optional<MemoryImage> readOtherFile(const QString& path, Prompter& prompter) {
    // A FileError is shown with its own reason, while an oversized file and bytes that do not
    // parse as a data file get the same critical "incorrect file type" prompt; after any of these
    // the caller gets nothing and stops.
    const ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read)) {
        prompter.ask({error->reason});
        return std::nullopt;
    }
    const Prompt rejected{localText(Text::IncorrectFileType), QStringLiteral("Error"),
                          PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok};
    if (std::holds_alternative<FileTooLarge>(read)) {
        prompter.ask(rejected);
        return std::nullopt;
    }
    // By this point the read is neither an error nor too large, so it is taken to hold the file's
    // bytes.
    DataFileReadResult file = readDataFile(std::get<FileBytes>(read));
    if (std::holds_alternative<DataFileError>(file)) {
        prompter.ask(rejected);
        return std::nullopt;
    }
    DataFile& accepted = std::get<DataFile>(file);
    // The model ident is normalised against the file's band limits before the image is returned,
    // so the comparison sees the image as Open would take it.
    normaliseModelIdent(accepted.image, accepted.bandLimits);
    return accepted.image;
}

} // namespace

// Each difference becomes one line carrying its channel; an empty list gets a single placeholder
// line instead, so row 0 always exists for setCurrentRow.
CompareDialog::CompareDialog(const std::vector<ImageDifference>& differences,
                             const QString& otherName, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(localText(Text::Compare));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(localText(Text::DifferencesTo).arg(otherName));
    caption->setObjectName(QStringLiteral("lblCompare"));
    layout->addWidget(caption);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("lstDifferences"));
    list_->setAccessibleName(caption->text()); // a list takes no name from a label
    for (const ImageDifference& difference : differences) {
        auto* item = new QListWidgetItem(QString::fromStdString(difference.text), list_);
        item->setData(kChannelRole, difference.channel);
    }
    if (differences.empty()) {
        auto* item = new QListWidgetItem(localText(Text::NoDifferences), list_);
        item->setData(kChannelRole, 0);
    }
    list_->setCurrentRow(0);
    layout->addWidget(list_, 1);
    // Only lines with a channel emit channelChosen; the signal leaves the dialog open, so several
    // channels can be visited in turn.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (const int channel = item->data(kChannelRole).toInt(); channel > 0)
            emit channelChosen(channel);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->setObjectName(QStringLiteral("cmdClose"));
    // Close is the only button and maps to reject, so exec always ends as rejected and neither
    // caller reads its result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

// A cancelled file dialog returns at once; a failed read returns after readOtherFile has reported
// it. Service depth is used only while the deviation menu is shown, and the caption names the file
// without its folder.
void compareWithFile(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                     Prompter& prompter, ChannelGrid& grid) {
    const std::optional<QString> path = fileDialogs.openDataFile(parent);
    if (!path)
        return;
    const std::optional<MemoryImage> other = readOtherFile(*path, prompter);
    if (!other)
        return;
    const CompareDepth depth =
        state.deviationMenuShown ? CompareDepth::Service : CompareDepth::User;
    CompareDialog dialog(compareImages(state.image, *other, depth),
                         QDir::toNativeSeparators(QFileInfo(*path).fileName()), parent);
    // The dialog lives on the stack, so this connection ends when the function returns.
    QObject::connect(&dialog, &CompareDialog::channelChosen, &grid, &ChannelGrid::selectChannel);
    dialog.exec();
}

void compareWithRadio(QWidget* parent, const AppState& state, RadioTransport& transport,
                      Clock& clock, Prompter& prompter, ChannelGrid& grid) {
    // The read starts from an empty image; run gives no outcome, with the reason in error, when
    // the link cannot start.
    CloneWindow window(CloneDirection::Read, MemoryImage(), transport, clock, prompter, parent);
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    // Either failure route uses the same message: with no outcome the text comes from error, and
    // with an outcome but a link error it comes from linkError.
    if (!outcome || !window.linkError().isEmpty()) {
        prompter.ask({localText(Text::CannotOpenPort) + QStringLiteral("\n\n") +
                          (outcome ? window.linkError() : error),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                      PromptAnswer::Ok});
        return;
    }
    if (*outcome != CloneOutcome::Completed)
        return; // cancelled at the retry question: nothing to compare
    // The backup is made before the band check, so even a memory that is not an Orvel's is saved.
    backupCompletedRead(window.result(), prompter);
    if (!radioMemoryBand(window.result())) {
        prompter.ask({localText(Text::NotAnOrvelMemory)});
        return;
    }
    const CompareDepth depth =
        state.deviationMenuShown ? CompareDepth::Service : CompareDepth::User;
    CompareDialog dialog(compareImages(state.image, window.result(), depth),
                         localText(Text::TheRadio), parent);
    QObject::connect(&dialog, &CompareDialog::channelChosen, &grid, &ChannelGrid::selectChannel);
    dialog.exec();
}

} // namespace orvel
