// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiolink/fleet_write_dialog.h"

#include "commands/backup_commands.h"
#include "prompter.h"
#include "radio_transport.h"
#include "radiolink/clone_window.h"
#include "radiolink/verify_after_writing.h"
#include "radiolink/vfo_write_check.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

FleetWriteDialog::FleetWriteDialog(std::function<RadioResult()> writeOne, bool verify,
                                   QWidget* parent)
    : QDialog(parent), writeOne_(std::move(writeOne)), verify_(verify), writtenLabel_(new QLabel),
      failedLabel_(new QLabel), verifiedLabel_(new QLabel),
      next_(new QPushButton(localText(Text::NextButton))) {
    setObjectName(QStringLiteral("frmFleet"));
    setWindowTitle(localText(Text::WriteToSeveralRadios));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(localText(Text::ConnectNextRadio)));
    writtenLabel_->setObjectName(QStringLiteral("lblWritten"));
    failedLabel_->setObjectName(QStringLiteral("lblFailed"));
    verifiedLabel_->setObjectName(QStringLiteral("lblVerified"));
    verifiedLabel_->setVisible(verify_);
    for (QLabel* label : {writtenLabel_, failedLabel_, verifiedLabel_})
        layout->addWidget(label);
    auto* buttons = new QDialogButtonBox;
    next_->setObjectName(QStringLiteral("cmdNext"));
    next_->setDefault(true);
    buttons->addButton(next_, QDialogButtonBox::ActionRole);
    QPushButton* stop =
        buttons->addButton(localText(Text::StopButton), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("cmdStop"));
    connect(next_, &QPushButton::clicked, this, &FleetWriteDialog::writeNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showCounts();
}

void FleetWriteDialog::writeNext() {
    next_->setEnabled(false); // one radio at a time
    const RadioResult result = writeOne_();
    next_->setEnabled(true);
    if (result == RadioResult::Failed)
        ++failed_;
    else
        ++written_;
    if (result == RadioResult::Verified)
        ++verified_;
    showCounts();
}

void FleetWriteDialog::showCounts() {
    writtenLabel_->setText(localText(Text::WrittenCount).arg(written_));
    failedLabel_->setText(localText(Text::FailedCount).arg(failed_));
    verifiedLabel_->setText(localText(Text::VerifiedCount).arg(verified_));
}

void writeToSeveralRadios(QWidget* parent, const MemoryImage& image,
                          const std::function<std::unique_ptr<RadioTransport>()>& openRadio,
                          Clock& clock, Prompter& prompter, bool verify) {
    if (const std::optional<std::string> problem = vfoWriteProblem(image)) {
        prompter.ask({localText(Text::SettingIsIncorrect) + QStringLiteral("\n\n\"") +
                          QString::fromStdString(*problem) + QLatin1Char('"'),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                      PromptAnswer::Ok});
        return;
    }
    using RadioResult = FleetWriteDialog::RadioResult;
    const auto writeOne = [&]() -> RadioResult {
        const std::unique_ptr<RadioTransport> transport = openRadio();
        QString error;
        std::optional<CloneOutcome> outcome;
        {
            CloneWindow window(CloneDirection::Write, image, *transport, clock, prompter, parent);
            outcome = window.run(&error);
            if (outcome && !window.linkError().isEmpty())
                error = window.linkError();
        }
        if (!error.isEmpty() || !outcome)
            prompter.ask({localText(Text::CannotOpenPort) + QStringLiteral("\n\n") + error,
                          QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                          PromptAnswer::Ok});
        if (outcome != CloneOutcome::Completed)
            return RadioResult::Failed;
        backupCompletedWrite(image, transport->description(), prompter);
        if (!verify)
            return RadioResult::Written;
        const auto differences =
            readBackDifferences(parent, image, *transport, clock, prompter, nullptr);
        return differences && differences->empty() ? RadioResult::Verified : RadioResult::Written;
    };
    FleetWriteDialog dialog(writeOne, verify, parent);
    dialog.exec();
}

} // namespace orvel
