// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list (or any control) that a mouse wheel passing over it must not change: it takes the
// focus only by click or Tab, and the wheel turns it only while it has the focus; otherwise
// the wheel goes on to the window around it.

class QWidget;

namespace orvel {

void ignoreWheelUnlessFocused(QWidget* control);

} // namespace orvel
