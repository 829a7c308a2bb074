// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box (frmAbout): the program's name, version, release date and rights line, in the
// current language.

#include <QDialog>

namespace orvel {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

// Opens a new About box over parent and returns when it is closed; each opening builds the
// box anew, so it shows the language of the moment.
void showAboutBox(QWidget* parent);

} // namespace orvel
