// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VFO edit dialog (frmVfoEdit): every field of the VFO record on one form, including those
// the VFO panel does not show, written back as a whole record when OK is pressed.

#include "app_state.h"
#include "prompter.h"

#include <QDialog>
#include <memory>

namespace orvel {

class VfoEditDialog : public QDialog {
    Q_OBJECT
  public:
    // The dialog fills itself from the image's VFO record; only OK writes into it.
    VfoEditDialog(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~VfoEditDialog() override;

    void done(int result) override;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the dialog modally and returns whether OK stored the VFO. The caller then refreshes
// the main window from the image.
bool editVfo(QWidget* parent, AppState& state, Prompter& prompter);

} // namespace orvel
