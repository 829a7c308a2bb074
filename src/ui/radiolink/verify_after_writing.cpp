// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiolink/verify_after_writing.h"

#include "compare/write_verification.h"
#include "mainwindow/channel_grid.h"
#include "prompter.h"
#include "radiolink/clone_window.h"

namespace orvel {

// A fresh CloneWindow reads into an empty image, so the bytes compared come only from the radio.
// On Completed, verifyWrite compares them with sent, and only in the rows the write sent.
std::optional<std::vector<ImageDifference>>
readBackDifferences(QWidget* parent, const MemoryImage& sent, RadioTransport& transport,
                    Clock& clock, Prompter& prompter, QString* reason) {
    CloneWindow window(CloneDirection::Read, MemoryImage(), transport, clock, prompter, parent);
    window.setWindowTitle(localText(Text::ReadingBack));
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    if (outcome == CloneOutcome::Completed)
        return verifyWrite(sent, window.result());
    // No outcome means the window could not run at all, and error holds why. Any other outcome
    // means the read stopped, and the link's own error is reported instead. reason may be null.
    if (reason)
        *reason = !outcome ? error : window.linkError();
    return std::nullopt;
}

void verifyAfterWriting(QWidget* parent, const MemoryImage& sent, RadioTransport& transport,
                        Clock& clock, Prompter& prompter, ChannelGrid& grid) {
    QString reason;
    const std::optional<std::vector<ImageDifference>> differences =
        readBackDifferences(parent, sent, transport, clock, prompter, &reason);
    if (!differences) {
        // The reason, when there is one, goes below the message after a blank line. An empty
        // reason adds nothing.
        prompter.ask({localText(Text::NotReadBack) +
                          (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                      PromptAnswer::Ok});
        return;
    }
    if (differences->empty()) {
        prompter.ask({localText(Text::WritingVerified) + QStringLiteral("\n\n") +
                          localText(Text::WriteLeavesRadioSettings),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Information,
                      PromptAnswer::Ok});
        return;
    }
    CompareDialog dialog(*differences, localText(Text::ReadBackName), parent);
    dialog.setWindowTitle(localText(Text::VerifyDiffers));
    // Picking a channel line in the dialog calls the grid's selectChannel, so the row it names is
    // selected while the dialog stays open.
    QObject::connect(&dialog, &CompareDialog::channelChosen, &grid, &ChannelGrid::selectChannel);
    dialog.exec();
}

} // namespace orvel
