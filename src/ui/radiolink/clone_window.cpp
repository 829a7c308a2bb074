// SPDX-License-Identifier: GPL-3.0-or-later
#include "clone_window.h"

#include "clone_driver.h"
#include "exchange_questions.h"
#include "prompter.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvel {

namespace {

// Rounds to the nearest whole percent: 37 of 120 is 30.83, shown as 31%. A maximum of zero or less
// shows 0% rather than dividing by it.
QString percentText(int value, int maximum) {
    const int percent = maximum > 0 ? static_cast<int>(std::lround(100.0 * value / maximum)) : 0;
    return localText(Text::CompletionPercentage) + QStringLiteral(":  %1%").arg(percent);
}
} // namespace

// The driver is parented to the window and dies with it. The bar, label and button are reparented
// to the window by the layout.
CloneWindow::CloneWindow(CloneDirection direction, const MemoryImage& image,
                         RadioTransport& transport, Clock& clock, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      direction_(direction), prompter_(prompter),
      driver_(new CloneDriver(direction, image, transport, clock, this)), bar_(new QProgressBar),
      label_(new QLabel), cancel_(new QPushButton(localText(Text::Cancel))) {
    setObjectName(QStringLiteral("frmClone"));
    setModal(true);
    setWindowTitle(localText(direction == CloneDirection::Read ? Text::ReadDataFromRadio
                                                               : Text::WriteDataToRadio));
    bar_->setObjectName(QStringLiteral("prgPercent"));
    bar_->setTextVisible(false);
    bar_->setAccessibleName(windowTitle());
    label_->setObjectName(QStringLiteral("lblPercent"));
    label_->setAlignment(Qt::AlignCenter);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter from pressing Cancel as the default button.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &CloneWindow::cancelExchange);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(label_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
    // Shows 0% against the driver's maximum before the first progress signal arrives.
    showProgress(0, driver_->progressMaximum());

    askTheUserDuring(*driver_, prompter_, this);
    connect(driver_, &CloneDriver::progress, this, &CloneWindow::showProgress);
    // The window ends with Accepted whatever the outcome; run reads the outcome from the driver,
    // not from exec's result.
    connect(driver_, &CloneDriver::finished, this, [this] { done(QDialog::Accepted); });
}

CloneWindow::~CloneWindow() = default;

std::optional<CloneOutcome> CloneWindow::run(QString* openError) {
    // When the link cannot be opened, exec is never reached, so the window never appears.
    if (!driver_->start()) {
        if (openError)
            *openError = driver_->linkError();
        return std::nullopt;
    }
    exec();
    // If exec returned while the exchange still runs, it is cancelled here before its outcome is
    // read.
    if (driver_->isRunning())
        driver_->cancel();
    return driver_->outcome();
}

const MemoryImage& CloneWindow::result() const {
    return driver_->result();
}

QString CloneWindow::linkError() const {
    return driver_->linkError();
}

// While an exchange runs, the window stays open; the finished signal closes it once the cancel has
// taken effect. Otherwise it closes at once.
void CloneWindow::reject() {
    if (driver_->isRunning())
        cancelExchange(); // the window closes when the exchange has ended
    else
        QDialog::reject();
}

void CloneWindow::cancelExchange() {
    if (!driver_->isRunning())
        return;
    // A read stops without asking. For a write, stop is set inside the held call, and the default
    // No leaves the write running.
    if (direction_ == CloneDirection::Write) {
        bool stop = false;
        driver_->holdWhile([this, &stop] {
            stop = prompter_.ask({localText(Text::StopWritingQuestion), QStringLiteral("Orvel"),
                                  PromptButtons::YesNo, PromptIcon::Exclamation,
                                  PromptAnswer::No}) == PromptAnswer::Yes;
        });
        if (!stop)
            return;
    }
    driver_->cancel();
}

// The maximum is set first: QProgressBar ignores a value outside its current range, so a value
// above an old, smaller maximum would otherwise be lost.
void CloneWindow::showProgress(int value, int maximum) {
    bar_->setMaximum(maximum);
    bar_->setValue(value);
    label_->setText(percentText(value, maximum));
}

} // namespace orvel
