// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drop-down list every window uses. Beside what a QComboBox shows, it tells a screen
// reader its value: its accessible description follows its current text (Orca speaks the
// description of the control that takes the focus and of a focused control whose description
// changes), and its accessible name is its own name or its label's, not its value. Qt names a
// list by its value on Linux, so that a list without a label (an editor of a grid) could not be
// told apart from its neighbours.

#include <QComboBox>

namespace orvel {

class SpokenList : public QComboBox {
    Q_OBJECT
  public:
    explicit SpokenList(QWidget* parent = nullptr);
};

} // namespace orvel
