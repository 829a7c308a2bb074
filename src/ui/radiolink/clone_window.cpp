#include "clone_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

#include "clone_driver.h"
#include "prompter.h"

namespace orvel {

namespace {
constexpr int kTextRead = 1633, kTextWrite = 1634, kTextCompletion = 1604;
constexpr int kTextCheckConnection = 1607, kTextModelWrong = 1610;

QString percentText(int value, int maximum) {
    const int percent = maximum > 0 ? static_cast<int>(std::lround(100.0 * value / maximum)) : 0;
    return localText(kTextCompletion) + QStringLiteral(":  %1%").arg(percent);
}
} // namespace

CloneWindow::CloneWindow(CloneDirection direction, const MemoryImage& image,
                         RadioTransport& transport, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      driver_(new CloneDriver(direction, image, transport, this)), bar_(new QProgressBar),
      label_(new QLabel) {
    setObjectName(QStringLiteral("frmClone"));
    setModal(true);
    setWindowTitle(localText(direction == CloneDirection::Read ? kTextRead : kTextWrite));
    bar_->setObjectName(QStringLiteral("prgPercent"));
    bar_->setTextVisible(false);
    label_->setObjectName(QStringLiteral("lblPercent"));
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(label_);
    setMinimumWidth(360);
    showProgress(0, driver_->progressMaximum());

    driver_->setRetryPolicy([this, &prompter] {
        const Prompt question{localText(kTextCheckConnection), QStringLiteral("Error"),
                              PromptButtons::RetryCancel, PromptIcon::Critical,
                              PromptAnswer::Retry};
        return prompter.ask(question) == PromptAnswer::Retry ? RetryAnswer::Retry
                                                              : RetryAnswer::Cancel;
    });
    driver_->setModelMismatchHandler([&prompter] {
        prompter.ask({localText(kTextModelWrong), QStringLiteral("Warning"), PromptButtons::Ok,
                      PromptIcon::Critical, PromptAnswer::Ok});
    });
    connect(driver_, &CloneDriver::progress, this, &CloneWindow::showProgress);
    connect(driver_, &CloneDriver::finished, this, [this] { done(QDialog::Accepted); });
}

CloneWindow::~CloneWindow() = default;

std::optional<CloneOutcome> CloneWindow::run(QString* openError) {
    if (!driver_->start()) {
        if (openError)
            *openError = driver_->linkError();
        return std::nullopt;
    }
    exec();
    if (driver_->isRunning())
        driver_->cancel();
    return driver_->outcome();
}

const MemoryImage& CloneWindow::result() const { return driver_->result(); }

QString CloneWindow::linkError() const { return driver_->linkError(); }

void CloneWindow::reject() {
    if (!driver_->isRunning())
        QDialog::reject();
}

void CloneWindow::showProgress(int value, int maximum) {
    bar_->setMaximum(maximum);
    bar_->setValue(value);
    label_->setText(percentText(value, maximum));
}

} // namespace orvel
