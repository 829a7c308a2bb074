// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model information dialog (frmModelInfo): chooses which of the five model types the
// image describes and, while the Deviation menu is shown, custom band edges. OK rewrites the
// model and band bytes and rebuilds the image for a new type, or fits it to new edges.

#include "app_state.h"
#include "prompter.h"

#include <QDialog>
#include <memory>

namespace orvel {

class ModelInfoDialog : public QDialog {
    Q_OBJECT
  public:
    ModelInfoDialog(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~ModelInfoDialog() override;

    // OK: asks first; answered with Cancel, the dialog closes as rejected and nothing changes.
    void accept() override;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the dialog over parent. True when OK changed the image (a new default image for a
// new model type, or the image fitted to the edges of the same type); the band limits, the
// MaxOffset and the snapshot are then up to date and the main view must be refreshed from the
// image. Whatever the outcome, the state's file name becomes "Untitled".
bool editModelInfo(QWidget* parent, AppState& state, Prompter& prompter);

} // namespace orvel
