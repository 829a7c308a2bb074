// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls the channel and VFO edit dialogs share besides the kit's text boxes: their lists,
// and Enter moving the focus on as Tab does.

#include <initializer_list>

class QComboBox;
class QWidget;

namespace orvel {

// A drop-down list sized for short entries without measuring each one (the tone lists hold
// 265 of them), turned by the wheel only while it has the focus.
void setUpFieldList(QComboBox* list);

// Enter (either key) in control moves the focus to the next control in the focus order, as
// Tab does. Not for buttons: there Enter presses the button.
void makeEnterMoveOn(QWidget* control);

// Chains the fields, then OK and Cancel, in tab order; Enter moves on in every field.
void chainFields(std::initializer_list<QWidget*> fields, QWidget* okButton, QWidget* cancelButton);

} // namespace orvel
