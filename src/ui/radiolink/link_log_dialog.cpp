// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_log_dialog.h"

#include "common/dialog_buttons.h"
#include "file_dialogs.h"
#include "prompter.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orvel {

namespace {

// Edits a copy of the path. The shared log changes only when accept succeeds, so Cancel leaves it
// as it was.
class LinkLogDialog : public QDialog {
  public:
    LinkLogDialog(QWidget* parent, WindowLinkLog& log, Prompter& prompter, FileDialogs& dialogs)
        : QDialog(parent), log_(log), prompter_(prompter), dialogs_(dialogs), path_(log.path),
          keep_(new QCheckBox(localText(Text::LinkLogKeep))), file_(new QLabel),
          choose_(new QPushButton(localText(Text::LinkLogChoose))) {
        setObjectName(QStringLiteral("frmLinkLog"));
        setWindowTitle(localText(Text::LinkLogTitle));
        auto* explanation = new QLabel(localText(Text::LinkLogExplanation));
        explanation->setWordWrap(true);
        keep_->setObjectName(QStringLiteral("chkLinkLog"));
        // The box starts ticked only when a log file is currently open.
        keep_->setChecked(log.file != nullptr);
        file_->setObjectName(QStringLiteral("lblLinkLogFile"));
        file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        choose_->setObjectName(QStringLiteral("cmdChoose"));
        choose_->setAutoDefault(false);
        connect(choose_, &QPushButton::clicked, this, &LinkLogDialog::chooseFile);
        showPath();

        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(explanation, 0, 0, 1, 3);
        grid->addWidget(keep_, 1, 0, 1, 3);
        grid->addWidget(new QLabel(localText(Text::LinkLogFileLabel)), 2, 0);
        grid->addWidget(file_, 2, 1);
        grid->addWidget(choose_, 2, 2);
        grid->setColumnStretch(1, 1);
        auto* ok = new QPushButton(localText(Text::Ok));
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* cancel = new QPushButton(localText(Text::Cancel));
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        connect(ok, &QPushButton::clicked, this, &LinkLogDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &LinkLogDialog::reject);
        layOutWithButtons(this, content, ok, cancel);
        setMinimumWidth(420);
    }

    void accept() override {
        // With the box clear, the open file is released and the dialog closes, even when no file
        // was ever chosen.
        if (!keep_->isChecked()) {
            log_.file.reset();
            QDialog::accept();
            return;
        }
        // On is refused without a file; the message shows and the dialog stays open.
        if (path_.isEmpty()) {
            tell(localText(Text::LinkLogChooseFirst));
            return;
        }
        // The file is reopened only if none is open, a different path is open, or a file was just
        // chosen. Re-confirming the file already in use keeps the same open file.
        if (!log_.file || log_.file->path() != path_ || chosenNow_) {
            // A file just chosen was confirmed for replacing; one chosen before is added to.
            auto opened =
                LinkLogFile::open(path_, chosenNow_ ? WriteMode::FromTheStart : WriteMode::Append);
            if (const auto* error = std::get_if<FileError>(&opened)) {
                tell(localText(Text::LinkLogCannotWrite) + QStringLiteral("\n\n") +
                     QDir::toNativeSeparators(path_) + u'\n' + error->reason);
                return;
            }
            // On success the new file replaces the old shared pointer. The path is stored only
            // after that, so a failure changes neither.
            log_.file = std::get<std::shared_ptr<LinkLogFile>>(std::move(opened));
        }
        log_.path = path_;
        QDialog::accept();
    }

  private:
    void chooseFile() {
        // Without an earlier choice, the save dialog proposes orvel-link.log.
        const QString preset = path_.isEmpty() ? QStringLiteral("orvel-link.log") : path_;
        if (const std::optional<QString> chosen = dialogs_.saveLinkLog(this, preset)) {
            path_ = *chosen;
            chosenNow_ = true;
            // Choosing a file ticks the box, since choosing implies turning the log on.
            keep_->setChecked(true);
            showPath();
        }
    }

    void showPath() {
        file_->setText(path_.isEmpty() ? localText(Text::LinkLogNoFile)
                                       : QDir::toNativeSeparators(path_));
    }

    void tell(const QString& text) {
        prompter_.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                       PromptAnswer::Ok});
    }

    WindowLinkLog& log_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    QString path_;
    bool chosenNow_ = false;
    QCheckBox* keep_;
    QLabel* file_;
    QPushButton* choose_;
};

} // namespace

void keepLinkLog(QWidget* parent, WindowLinkLog& log, Prompter& prompter, FileDialogs& dialogs) {
    LinkLogDialog dialog(parent, log, prompter, dialogs);
    dialog.exec();
}

} // namespace orvel
