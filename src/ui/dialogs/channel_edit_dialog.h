// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel edit dialog (frmMrEdit): every field of one memory channel on one form, the name
// included, written back into the image as a whole record when OK is pressed.

#include "app_state.h"
#include "prompter.h"

#include <QDialog>
#include <memory>

namespace orvel {

class ChannelEditDialog : public QDialog {
    Q_OBJECT
  public:
    // channel: 1-128. The dialog fills itself from the image; only OK writes into it.
    ChannelEditDialog(AppState& state, Prompter& prompter, int channel, QWidget* parent = nullptr);
    ~ChannelEditDialog() override;

    void done(int result) override;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the dialog modally for the channel (1 when outside 1-128) and returns whether OK
// stored it. The caller then shows the channel's grid row again from the image.
bool editChannel(QWidget* parent, AppState& state, Prompter& prompter, int channel);

} // namespace orvel
