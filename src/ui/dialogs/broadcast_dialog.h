// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The broadcast-radio dialog (frmRadio): the frequencies of the radio's 25 broadcast (FM)
// presets in a two-column grid with an in-place editor, and the selected preset. It reads the
// table when it opens and writes it back only on OK.

#include "app_state.h"
#include "prompter.h"

#include <QDialog>
#include <memory>

class QTableWidget;

namespace orvel {

class SettingList;

class BroadcastDialog : public QDialog {
    Q_OBJECT
  public:
    BroadcastDialog(MemoryImage& image, Prompter& prompter, QWidget* parent = nullptr);
    ~BroadcastDialog() override;

    void accept() override; // OK: stores the selected channel and the table

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the dialog over parent on the state's image; true when OK stored the channels.
bool editBroadcastChannels(QWidget* parent, AppState& state, Prompter& prompter);

} // namespace orvel
