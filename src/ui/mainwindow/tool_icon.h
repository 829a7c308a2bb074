// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's icons: the desktop theme's where it has one, else the program's own drawings in
// 16 and 32 pixels (tool_pictures). Each drawing is made the first time a size that needs it is
// drawn, so the window makes only the size it shows; the icon looks as if it held both.

#include <QIcon>

namespace orvel {

QIcon toolIcon(const char* name);

// The program's own drawings of name, whatever the theme holds.
QIcon ownToolIcon(const QString& name);

} // namespace orvel
