// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded_message_dialog.h"

#include "common/dialog_buttons.h"
#include "common/text_box.h"
#include "prompter.h"
#include "settings/embedded_message.h"
#include "settings_controls.h"

#include <QApplication>
#include <QPushButton>

namespace orvel {

EmbeddedMessageDialog::EmbeddedMessageDialog(MemoryImage& image, QWidget* parent)
    : QDialog(parent, settingsDialogFlags()), image_(image), text_(new TextBox(this)) {
    setObjectName(QStringLiteral("frmEmbMsg"));
    setWindowTitle(localText(Text::EmbeddedMessage));
    setWindowIcon(QApplication::windowIcon());

    text_->setObjectName(QStringLiteral("txtMsg"));
    text_->setAccessibleName(windowTitle()); // the dialog's one box has no label of its own
    text_->setEnterMovesOn(false);           // Enter is OK here
    // Only characters the message can store get in, however they arrive; control characters
    // (and their pictures) are never part of a message typed or pasted.
    text_->setFilter(
        [](QChar c) -> std::optional<QChar> {
            if (isEmbeddedMessageCharacter(c.unicode()))
                return c;
            return std::nullopt;
        },
        kEmbeddedMessageLength, InsertionFilter::Misfit::KeepWhatFits);
    text_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The stored bytes as they are, control characters as their pictures.
    text_->showText(shownStoredText(readEmbeddedMessage(image_)));
    opened_ = text_->text();
    text_->setMinimumWidth(
        text_->fontMetrics().horizontalAdvance(QString(kEmbeddedMessageLength, u'W')));

    auto* ok = new QPushButton(localText(Text::Ok), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(localText(Text::Cancel), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &EmbeddedMessageDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EmbeddedMessageDialog::reject);

    layOutWithButtons(this, text_, ok, cancel);

    QWidget::setTabOrder(text_, ok);
    QWidget::setTabOrder(ok, cancel);
    text_->setFocus(Qt::OtherFocusReason);
}

void EmbeddedMessageDialog::accept() {
    // Untouched, the message keeps its bytes as stored, gaps of 0xFF included.
    if (text_->text() != opened_)
        storeEmbeddedMessage(image_, storedTextOfShown(text_->text()));
    QDialog::accept();
}

bool editEmbeddedMessage(QWidget* parent, AppState& state) {
    EmbeddedMessageDialog dialog(state.image, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
