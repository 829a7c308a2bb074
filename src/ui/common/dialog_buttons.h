// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout the editing dialogs share: their content, and under it OK and Cancel side by side
// at the right; the dialog keeps the size the layout needs.

class QDialog;
class QPushButton;
class QWidget;

namespace orvel {

void layOutWithButtons(QDialog* dialog, QWidget* content, QPushButton* ok, QPushButton* cancel);

} // namespace orvel
