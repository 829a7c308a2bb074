// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The embedded-message dialog (frmEmbMsg): the 16-character message kept in the radio, in one
// text box. It reads the message when it opens and writes it back only on OK.

#include "app_state.h"

#include <QDialog>

namespace orvel {

class TextBox;

class EmbeddedMessageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit EmbeddedMessageDialog(MemoryImage& image, QWidget* parent = nullptr);

    void accept() override; // OK: stores the message left-aligned

  private:
    MemoryImage& image_;
    TextBox* text_;
    QString opened_; // the text shown at opening
};

// Opens the dialog over parent on the state's image; true when OK stored the message.
bool editEmbeddedMessage(QWidget* parent, AppState& state);

} // namespace orvel
