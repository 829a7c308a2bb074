// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VFO panel at the top of the main window (frame fraVfo): receive frequency, step, offset,
// duplex and the two tones of the VFO record, each change written into the image at once.

#include "app_state.h"
#include "edit_history.h"
#include "prompter.h"

#include <QGroupBox>
#include <memory>

namespace orvel {

class VfoPanel : public QGroupBox {
    Q_OBJECT
  public:
    VfoPanel(AppState& state, Prompter& prompter, EditHistory& history, QWidget* parent = nullptr);
    ~VfoPanel() override;

    void applyLanguage();    // caption, labels, duplex texts, the "None" entries, "&More"
    void refreshFromImage(); // boxes and selectors from the image; selectors act as if chosen
    // Checks a frequency box whose typed value has not been checked yet (the box still has
    // the focus), so that the record holds what the box shows.
    void commitPendingEdit();

  signals:
    void moreRequested(); // "&More" (Command1) was clicked

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace orvel
