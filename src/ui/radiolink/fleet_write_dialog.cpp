// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiolink/fleet_write_dialog.h"

#include "commands/backup_commands.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "prompter.h"
#include "radio_transport.h"
#include "radiolink/vfo_write_check.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace orvel {

namespace {

// Grid column order. The column after VerifiedColumn holds each row's Next button, so that column
// exists even when verifying is off.
enum Column { PortColumn, StateColumn, RadioColumn, WrittenColumn, FailedColumn, VerifiedColumn };

// Rounds to the nearest whole percent: 1 of 3 gives 33.33, shown as 33. A maximum of zero or less
// gives 0 rather than dividing by zero.
int percent(int value, int maximum) {
    return maximum > 0 ? static_cast<int>(std::lround(100.0 * value / maximum)) : 0;
}

// The model name and variant the radio sent (its 8th byte is not used); a byte that is no
// printable character shows as a dot, so that a garbled identity still lines up.
QString identityText(const std::vector<Byte>& identity) {
    QString text;
    // Stops at the seventh byte or at the end of a shorter identity, so a short reply gives fewer
    // characters.
    for (std::size_t i = 0; i < identity.size() && i < 7; ++i)
        text += identity[i] >= 0x20 && identity[i] < 0x7F ? QChar(identity[i]) : QChar(u'.');
    return text;
}

// Why a radio was not written, in words for its row.
QString failureText(const ExchangeEnding& ending) {
    using Kind = ExchangeEnding::Kind;
    // Only WrongModel, CannotOpen and PortLost get their own wording; every other kind falls
    // through to the ending's problem text.
    switch (ending.kind) {
    case Kind::WrongModel:
        return localText(Text::ModelTypeIsWrong);
    case Kind::CannotOpen:
        return localText(Text::CannotOpenPort) + u' ' + ending.linkError;
    case Kind::PortLost:
        return ending.problem + QStringLiteral("; ") + ending.linkError;
    case Kind::Completed:
    case Kind::NotAccepted:
    case Kind::Stalled:
    case Kind::GaveUp:
        break;
    }
    return ending.problem;
}

// Checks run from the outcome down: a failed write, then a plain write without verifying, then a
// read-back that did not complete, then differences. readBack is dereferenced once the write
// succeeded with verify on, so it must hold a value then.
QString doneText(const RadioWriteResult& radio, bool verify) {
    if (!radio.written())
        return localText(Text::FleetFailed).arg(failureText(radio.write));
    if (!verify)
        return localText(Text::FleetDoneWritten);
    if (!radio.readBack->completed())
        return localText(Text::FleetDoneNotReadBack).arg(failureText(*radio.readBack));
    if (!radio.differences.empty())
        return localText(Text::FleetDoneDiffers).arg(radio.differences.size());
    return localText(Text::FleetDoneVerified);
}

} // namespace

FleetWriteDialog::FleetWriteDialog(const MemoryImage& image, std::vector<FleetPort> ports,
                                   Clock& clock, Prompter& prompter, FileDialogs& fileDialogs,
                                   bool verify, QWidget* parent)
    : QDialog(parent), image_(image), clock_(clock), prompter_(prompter), fileDialogs_(fileDialogs),
      verify_(verify), writtenLabel_(new QLabel), failedLabel_(new QLabel),
      verifiedLabel_(new QLabel), textsLabel_(new QLabel),
      textsButton_(new QPushButton(localText(Text::MenuEachRadioTexts))),
      next_(new QPushButton(localText(Text::NextButton))) {
    setObjectName(QStringLiteral("frmFleet"));
    setWindowTitle(localText(Text::WriteToSeveralRadios));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(localText(Text::FleetChoosePorts));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    const Text headings[]{Text::FleetPortHeading, Text::FleetStateHeading, Text::FleetRadioHeading,
                          Text::WrittenCount,     Text::FailedCount,       Text::VerifiedCount};
    // With verifying off, the Verified heading is skipped and that column stays empty.
    for (int column = 0; column < int(std::size(headings)); ++column) {
        if (column == VerifiedColumn && !verify_)
            continue;
        // The counts' headings are the totals' labels without the number ("Written:").
        const QString text = localText(headings[column]).remove(QStringLiteral("%1")).trimmed();
        // The text is HTML-escaped because the label renders the <b> markup as rich text.
        grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped())), 0,
                        column);
    }
    grid->setColumnStretch(StateColumn, 1);
    // rows_ is sized once, before any row is filled, and never resized afterwards. addRow fills
    // each element in place, and every connection reaches its row by index.
    rows_.resize(ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i)
        addRow(i, std::move(ports[i]), grid);
    auto* scroll = new QScrollArea;
    scroll->setWidget(table);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the rows' controls, not to the frame
    layout->addWidget(scroll, 1);

    auto* texts = new QHBoxLayout;
    textsButton_->setObjectName(QStringLiteral("cmdEachTexts"));
    textsButton_->setAutoDefault(false);
    textsLabel_->setObjectName(QStringLiteral("lblEachTexts"));
    textsLabel_->setText(localText(Text::NoRadioTextsList));
    // The button's accessible description mirrors the label; chooseTexts updates both together.
    textsButton_->setAccessibleDescription(textsLabel_->text());
    texts->addWidget(textsButton_);
    texts->addWidget(textsLabel_, 1);
    layout->addLayout(texts);
    connect(textsButton_, &QPushButton::clicked, this, &FleetWriteDialog::chooseTexts);

    writtenLabel_->setObjectName(QStringLiteral("lblWritten"));
    failedLabel_->setObjectName(QStringLiteral("lblFailed"));
    verifiedLabel_->setObjectName(QStringLiteral("lblVerified"));
    verifiedLabel_->setVisible(verify_);
    auto* totals = new QHBoxLayout;
    for (QLabel* label : {writtenLabel_, failedLabel_, verifiedLabel_})
        totals->addWidget(label);
    totals->addStretch();
    layout->addLayout(totals);
    if (verify_) {
        auto* covers = new QLabel(localText(Text::WriteLeavesRadioSettings));
        covers->setObjectName(QStringLiteral("lblVerifyCovers"));
        covers->setWordWrap(true);
        layout->addWidget(covers);
    }

    auto* buttons = new QDialogButtonBox;
    next_->setObjectName(QStringLiteral("cmdNext"));
    // Next is the default button, so Enter writes on every ticked port.
    next_->setDefault(true);
    next_->setAccessibleDescription(localText(Text::FleetChoosePorts));
    buttons->addButton(next_, QDialogButtonBox::ActionRole);
    QPushButton* stop =
        buttons->addButton(localText(Text::StopButton), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("cmdStop"));
    stop->setAutoDefault(false);
    connect(next_, &QPushButton::clicked, this, &FleetWriteDialog::writeAllIdle);
    // Stop, Esc and the close box all reach the overridden reject, which is stop().
    connect(buttons, &QDialogButtonBox::rejected, this, &FleetWriteDialog::reject);
    layout->addWidget(buttons);
    resize(760, 420);
    // Fills every row's counts and the totals with zeros before anything is written.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        showCounts(i);
}

FleetWriteDialog::~FleetWriteDialog() = default;

void FleetWriteDialog::addRow(std::size_t index, FleetPort port, QGridLayout* grid) {
    Row& row = rows_[index];
    const int line = int(index) + 1;
    const QString number = QString::number(index);
    row.port = std::move(port);
    row.use = new QCheckBox(row.port.name);
    row.use->setObjectName(QStringLiteral("chkPort") + number);
    row.use->setChecked(row.port.ticked);
    row.state = new QLabel;
    row.state->setObjectName(QStringLiteral("lblPortState") + number);
    row.radio = new QLabel;
    row.radio->setObjectName(QStringLiteral("lblPortRadio") + number);
    row.written = new QLabel;
    row.written->setObjectName(QStringLiteral("lblPortWritten") + number);
    row.failed = new QLabel;
    row.failed->setObjectName(QStringLiteral("lblPortFailed") + number);
    row.verified = new QLabel;
    row.verified->setObjectName(QStringLiteral("lblPortVerified") + number);
    row.verified->setVisible(verify_);
    row.next = new QPushButton(localText(Text::FleetNextOnPort));
    row.next->setObjectName(QStringLiteral("cmdPortNext") + number);
    row.next->setAutoDefault(false);
    // A screen reader says which port the button writes on; its description carries the row.
    row.next->setAccessibleName(row.port.name + QStringLiteral(": ") +
                                localText(Text::FleetNextOnPort));
    grid->addWidget(row.use, line, PortColumn);
    grid->addWidget(row.state, line, StateColumn);
    grid->addWidget(row.radio, line, RadioColumn);
    grid->addWidget(row.written, line, WrittenColumn);
    grid->addWidget(row.failed, line, FailedColumn);
    grid->addWidget(row.verified, line, VerifiedColumn);
    grid->addWidget(row.next, line, VerifiedColumn + 1);
    connect(row.next, &QPushButton::clicked, this, [this, index] { writeOn(index); });

    // Each row gets its own job, opening its link through the port's own source and sharing the
    // dialog's clock.
    row.job = std::make_unique<RadioWriteJob>(row.port.open, clock_);
    row.job->setVerify(verify_);
    // The retry question would hold up every port: a port that fails says why in its row, and
    // its Next starts again.
    row.job->setRetryPolicy([](const CloneDriver&) { return RetryAnswer::Cancel; });
    RadioWriteJob* job = row.job.get();
    connect(job, &RadioWriteJob::progress, this,
            [this, index](int value, int maximum) { showProgress(index, value, maximum); });
    // A new stage starts at 0/1, which shows as 0 %.
    connect(job, &RadioWriteJob::stageChanged, this, [this, index] { showProgress(index, 0, 1); });
    // The backup is of row.sent, the image this port was given with its texts. It is named by the
    // device, or by the shown name when the device is empty.
    connect(job, &RadioWriteJob::written, this, [this, index] {
        const Row& r = rows_[index];
        backupCompletedWrite(r.sent, r.port.device.isEmpty() ? r.port.name : r.port.device,
                             prompter_);
    });
    connect(job, &RadioWriteJob::finished, this, [this, index] { radioDone(index); });
    setState(index, localText(Text::FleetWaiting));
}

void FleetWriteDialog::writeAllIdle() {
    // Ports that are ticked but still busy are left alone, because writeOn returns early for a
    // running job.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].use->isChecked())
            writeOn(i);
}

void FleetWriteDialog::writeOn(std::size_t index) {
    Row& row = rows_[index];
    // Once Stop has been confirmed, no new write starts on any port.
    if (stopping_ || row.job->isRunning())
        return;
    row.use->setChecked(true); // its own Next makes a port take part
    // With a list loaded, a port whose rows are all used does not fall back to the plain image; it
    // only says so.
    if (hasTexts_ && row.nextText >= row.texts.size()) {
        setState(index, localText(Text::FleetNoRowsLeft));
        return;
    }
    textsButton_->setEnabled(false); // the rows are counted from the list being used
    // Each row keeps its own copy of the image, so one port's texts never reach another port's
    // radio.
    row.sent = image_;
    // nextText advances with each write. For a port with two rows, the first write takes row 0,
    // the second takes row 1, and a third gets FleetNoRowsLeft.
    row.text = hasTexts_ ? row.texts[row.nextText++] : nullptr;
    if (row.text)
        csv::storeRadioTexts(row.sent, *row.text);
    row.job->start(row.sent);
}

void FleetWriteDialog::showProgress(std::size_t index, int value, int maximum) {
    const RadioWriteJob& job = *rows_[index].job;
    // Progress arriving after the job has ended is ignored, so it cannot overwrite the finished
    // text.
    if (!job.isRunning())
        return;
    const Text stage =
        job.stage() == RadioWriteJob::Stage::Writing ? Text::FleetWriting : Text::FleetReadingBack;
    setState(index, localText(stage).arg(percent(value, maximum)));
}

void FleetWriteDialog::radioDone(std::size_t index) {
    Row& row = rows_[index];
    const RadioWriteResult& radio = row.job->result();
    Counts& counts = row.counts;
    // Each finished write adds to written or failed, never both. A verified radio also adds to
    // verified.
    if (radio.written()) {
        ++counts.written;
        ++totals_.written;
    } else {
        ++counts.failed;
        ++totals_.failed;
    }
    if (radio.verified()) {
        ++counts.verified;
        ++totals_.verified;
    }
    // The identity is taken from the result, so the column shows the radio this row wrote last.
    row.radio->setText(identityText(radio.identity));
    QString state = doneText(radio, verify_);
    if (row.text)
        state += localText(Text::FleetListLine).arg(row.text->line);
    QStringList differences;
    for (const ImageDifference& difference : radio.differences)
        differences << QString::fromStdString(difference.text);
    // The tooltip lists one difference per line. An empty list clears the tooltip left by the
    // previous radio.
    row.state->setToolTip(differences.join(u'\n'));
    setState(index, state);
    showCounts(index);
    // The texts button comes back only when no port is busy. During a confirmed Stop, the dialog
    // closes when the last job finishes.
    if (!anyRunning()) {
        textsButton_->setEnabled(true);
        if (stopping_)
            QDialog::reject();
    }
}

void FleetWriteDialog::setState(std::size_t index, const QString& state) {
    Row& row = rows_[index];
    row.state->setText(state);
    // Keeps the row's Next description equal to its visible state, for screen readers.
    row.next->setAccessibleDescription(state);
}

void FleetWriteDialog::showCounts(std::size_t index) {
    const Row& row = rows_[index];
    row.written->setText(QString::number(row.counts.written));
    row.failed->setText(QString::number(row.counts.failed));
    row.verified->setText(QString::number(row.counts.verified));
    writtenLabel_->setText(localText(Text::WrittenCount).arg(totals_.written));
    failedLabel_->setText(localText(Text::FailedCount).arg(totals_.failed));
    verifiedLabel_->setText(localText(Text::VerifiedCount).arg(totals_.verified));
}

void FleetWriteDialog::chooseTexts() {
    const std::optional<QString> path = fileDialogs_.openRadioTextsList(this);
    if (!path)
        return;
    // 4 << 20 is 4,194,304 bytes, the largest list that will be read.
    constexpr std::size_t kMaxListSize = std::size_t{4} << 20;
    const ReadFileResult read = readWholeFile(*path, kMaxListSize);
    const auto tell = [this](const QString& text) {
        prompter_.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                       PromptAnswer::Ok});
    };
    const QString shownPath = QDir::toNativeSeparators(*path);
    if (const auto* error = std::get_if<FileError>(&read))
        return tell(shownPath + QStringLiteral("\n\n") + error->reason);
    const FileBytes& bytes = std::get<FileBytes>(read);
    // A row names its port as the port menu does: by device, or by the name the dialog shows.
    const csv::PortLookup portOf = [this](std::string_view port) -> std::optional<std::size_t> {
        const QString name = QString::fromUtf8(port.data(), qsizetype(port.size())).trimmed();
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!name.isEmpty() && (name == rows_[i].port.device || name == rows_[i].port.name))
                return i;
        return std::nullopt;
    };
    auto result = csv::readRadioTextsList(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), portOf);
    if (const auto* problem = std::get_if<csv::RadioTextsError>(&result))
        return tell(shownPath + QStringLiteral("\n\n") +
                    QString::fromStdString(csv::radioTextsErrorText(*problem)));
    // texts_ is replaced only here, and this button is disabled while any write runs. The per-row
    // pointers into texts_ are rebuilt right below, so none is used across a reload.
    texts_ = std::get<std::vector<csv::RadioTexts>>(std::move(result));
    hasTexts_ = true;
    for (Row& row : rows_) {
        row.texts.clear();
        row.nextText = 0;
    }
    for (const csv::RadioTexts& text : texts_) {
        // text.port is the row index returned by portOf, used directly to index rows_.
        rows_[text.port].texts.push_back(&text);
        rows_[text.port].use->setChecked(true); // the ports the list names take part
    }
    textsLabel_->setText(
        localText(Text::RadioTextsListRows).arg(QFileInfo(*path).fileName()).arg(texts_.size()));
    textsButton_->setAccessibleDescription(textsLabel_->text());
}

void FleetWriteDialog::reject() {
    stop();
}

void FleetWriteDialog::stop() {
    // A second Stop during a confirmed stop does nothing. With nothing running, the dialog closes
    // at once.
    if (stopping_)
        return;
    if (!anyRunning())
        return QDialog::reject();
    // No is the default answer, so a hasty Enter keeps the writes going.
    const Prompt question{localText(Text::StopWritingQuestion), QStringLiteral("Orvel"),
                          PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No};
    if (prompter_.ask(question) != PromptAnswer::Yes)
        return;
    stopping_ = true;
    // Every job is cancelled. radioDone closes the dialog when the last one reports finished.
    for (Row& row : rows_)
        row.job->cancel();
    if (!anyRunning()) // the radios ended while the question was open
        QDialog::reject();
}

bool FleetWriteDialog::anyRunning() const {
    for (const Row& row : rows_)
        if (row.job->isRunning())
            return true;
    return false;
}

void writeToSeveralRadios(QWidget* parent, const MemoryImage& image, std::vector<FleetPort> ports,
                          Clock& clock, Prompter& prompter, FileDialogs& fileDialogs, bool verify) {
    // A VFO problem stops the whole run before any port is shown, naming the faulty setting in
    // quotes.
    if (const std::optional<std::string> problem = vfoWriteProblem(image)) {
        prompter.ask({localText(Text::SettingIsIncorrect) + QStringLiteral("\n\n\"") +
                          QString::fromStdString(*problem) + QLatin1Char('"'),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                      PromptAnswer::Ok});
        return;
    }
    FleetWriteDialog dialog(image, std::move(ports), clock, prompter, fileDialogs, verify, parent);
    dialog.exec();
}

} // namespace orvel
